/*
 * Feeds short scripts to ScriptDriver and checks which calls reach the target, what is written to
 * the output and how the run ends. The driver parses each line and calls a ScriptTarget; here that
 * is FakeTarget, which records calls as text instead of running a game. RunScript wires the two
 * together and returns the exit code, the output and the calls. Good lines and bad lines are
 * tables, so a new command or message is mostly covered by adding a row.
 */
#include "runner/ScriptDriver.h"
#include "runner/ScriptError.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

using namespace Quillfen::Runner;

namespace {

// Records every call as one line of text; "Press Missing …" fails as a game would.
class FakeTarget : public ScriptTarget {
public:
    // Holds the calls in the order they came. DumpScreens and DumpStore add nothing here, as their
    // answer goes to the output stream.
    std::vector<std::string> calls;

    void StepFrames(long count) override { calls.push_back("StepFrames " + std::to_string(count)); }
    void WaitGameSeconds(double s) override { calls.push_back("WaitGameSeconds " + Num(s)); }
    void AdvanceClock(double s) override { calls.push_back("AdvanceClock " + Num(s)); }
    void Press(const std::string& screen, int arg) override {
        // Thrown before the call is recorded, so a refused press leaves no entry. The driver turns
        // the exception into exit code 2 and puts the script line number in front of the message.
        if (screen == "Missing") throw ScriptError("no open screen Missing");
        calls.push_back("Press " + screen + " " + std::to_string(arg));
    }
    void Tap(const std::string& path) override { calls.push_back("Tap " + path); }
    void SendKey(Quillfen::Engine::Key key) override {
        // The driver has already parsed the name into a Key; turning it back into text checks the
        // round trip, for example "Shift+Tab" to Key to "Shift+Tab".
        calls.push_back("SendKey " + std::string(Quillfen::Engine::Keyboard::Name(key)));
    }
    void Reply(const std::string& handler, const std::string& json) override {
        // The brackets make stray spaces at either end of the JSON visible in a comparison.
        calls.push_back("Reply " + handler + " [" + json + "]");
    }
    void DumpScreens(std::ostream& out) override { out << "screen HomeUI 10 open\n"; }
    void DumpStore(std::ostream& out) override { out << "{}\n"; }
    void DumpNode(const std::string& path, std::ostream&) override { calls.push_back("DumpNode " + path); }
    void Screenshot(const std::string& path) override { calls.push_back("Screenshot " + path); }

private:
    static std::string Num(double s) {
        // Default stream formatting keeps six significant digits: 3600 prints as "3600", but
        // 3155760000 prints as "3.15576e+09", which is the text the table expects.
        std::ostringstream o;
        o << s;
        return o.str();
    }
};

// Counts flushes so a test can see that every answer leaves the process at once.
class CountingBuf : public std::stringbuf {
public:
    int syncs = 0;

protected:
    // Flushing an ostream ends up here through pubsync, so the count follows flushes and not
    // writes.
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// Owns copies of everything a test looks at, because the target, the driver and the streams end
// with RunScript.
struct ScriptRun {
    ScriptResult result;
    std::string out;
    std::vector<std::string> calls;
};

ScriptRun RunScript(const std::string& script) {
    // Declared before the driver, so it outlives the driver that uses it.
    FakeTarget target;
    ScriptDriver driver(target);
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRun run;
    run.result = driver.Run(in, out);
    run.out = out.str();
    run.calls = target.calls;
    return run;
}

struct CommandCase {
    // line is the script text, call the single entry expected in FakeTarget::calls.
    std::string name, line, call;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.line; }
class Commands : public ::testing::TestWithParam<CommandCase> {};

struct BadCase {
    // error needs to be only a part of the message, so a row can leave out the line number or the
    // end of the text.
    std::string name, script, error;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.script; }
class BadLines : public ::testing::TestWithParam<BadCase> {};

} // namespace

TEST_P(Commands, ReachTheGameWithTheirArguments) {
    ScriptRun run = RunScript(GetParam().line + "\n");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.error;
    // Asserted, not just expected, because the next line reads calls[0].
    ASSERT_EQ(run.calls.size(), 1u);
    EXPECT_EQ(run.calls[0], GetParam().call);
}

// Leading spaces and a trailing # comment are dropped, yet single spaces inside an object path
// survive. The JSON of reply is the exception and keeps its #. The bounds are inclusive: 10000000
// frames and 3155760000 seconds pass here, and one more of either is refused in the BadLines
// table.
INSTANTIATE_TEST_SUITE_P(
    Cases, Commands,
    ::testing::Values(CommandCase{"Frames", "frames 600", "StepFrames 600"},
                      CommandCase{"Wait", "wait 2.5", "WaitGameSeconds 2.5"},
                      CommandCase{"Clock", "clock +3600", "AdvanceClock 3600"},
                      CommandCase{"FramesAtTheBound", "frames 10000000", "StepFrames 10000000"},
                      CommandCase{"ClockAtTheBound", "clock +3155760000", "AdvanceClock 3.15576e+09"},
                      CommandCase{"Press", "press HomeUI 3", "Press HomeUI 3"},
                      CommandCase{"PressNegativeArg", "press HomeUI -1", "Press HomeUI -1"},
                      CommandCase{"Tap", "  tap Canvas/HomeUI/Start  # the start button", "Tap Canvas/HomeUI/Start"},
                      CommandCase{"TapWithSpaces", "tap UI Canvas/Layer1/HomeUI # spaces in names", "Tap UI Canvas/Layer1/HomeUI"},
                      CommandCase{"DumpNodeWithSpaces", "dump node UI Canvas/Layer1/HomeUI # a node", "DumpNode UI Canvas/Layer1/HomeUI"},
                      CommandCase{"ReplyKeepsSpacesAndHashes", "reply OnUserInfo {\"name\": \"a #1\"}",
                                  "Reply OnUserInfo [{\"name\": \"a #1\"}]"},
                      CommandCase{"Screenshot", "screenshot /tmp/a.png", "Screenshot /tmp/a.png"},
                      CommandCase{"KeyArrow", "key Left", "SendKey Left"},
                      CommandCase{"KeyShiftTab", "key Shift+Tab  # back", "SendKey Shift+Tab"},
                      CommandCase{"KeyDigit", "key 0", "SendKey 0"},
                      CommandCase{"KeyLetter", "key Q", "SendKey Q"},
                      CommandCase{"KeyReturn", "key Return", "SendKey Return"}),
    [](const auto& test) { return test.param.name; });

TEST_P(BadLines, StopTheRunWithExitTwoNamingTheLine) {
    ScriptRun run = RunScript(GetParam().script);
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_NE(run.result.error.find(GetParam().error), std::string::npos) << run.result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLines,
    ::testing::Values(BadCase{"UnknownCommand", "frames 1\njump 3\n", "script line 2: unknown command \"jump\""},
                      BadCase{"FramesNotANumber", "frames ten\n", "script line 1: frames needs a count"},
                      BadCase{"FramesNegative", "frames -1\n", "script line 1: frames needs a count"},
                      BadCase{"FramesTwoArgs", "frames 1 2\n", "script line 1: frames needs"},
                      BadCase{"WaitNegative", "# c\n\nwait -2\n", "script line 3: wait needs seconds"},
                      BadCase{"FramesPastTheBound", "frames 10000001\n", "script line 1: frames needs a count from 0 to 10000000"},
                      BadCase{"FramesPastLong", "frames 9223372036854775807\n", "frames needs a count from 0 to 10000000"},
                      // A wait may step at most as many frames as `frames` (at 1/60 s here).
                      BadCase{"WaitPastTheBound", "wait 166667\n", "script line 1: wait needs seconds from 0 to 166666.6667"},
                      BadCase{"WaitHuge", "wait 1e308\n", "wait needs seconds from 0 to"},
                      BadCase{"WaitInfinite", "wait inf\n", "wait needs seconds from 0 to"},
                      BadCase{"WaitNotANumber", "wait nan\n", "wait needs seconds from 0 to"},
                      BadCase{"ClockPastTheBound", "clock +3155760001\n", "script line 1: clock needs seconds from 0 to 3155760000"},
                      BadCase{"ClockHuge", "clock +1e308\n", "clock needs seconds from 0 to"},
                      BadCase{"ClockWithoutPlus", "clock 5\n", "script line 1: clock only moves forward"},
                      BadCase{"PressArgNotANumber", "press HomeUI start\n", "script line 1: press needs a whole number"},
                      BadCase{"DumpNodeWithoutPath", "dump node\n", "script line 1: dump node needs an object path"},
                      BadCase{"PressWithoutArg", "press HomeUI\n", "script line 1: press needs a screen class"},
                      BadCase{"ReplyWithoutJson", "reply OnUserInfo\n", "script line 1: reply needs a handler"},
                      BadCase{"DumpOfNothing", "dump\n", "script line 1: dump needs labels or node or screens or store"},
                      BadCase{"DumpOfSomethingElse", "dump cats\n", "dump needs labels or node or screens or store, not \"cats\""},
                      BadCase{"DumpLabelsWithArgs", "dump labels home\n", "script line 1: dump labels needs nothing"},
                      BadCase{"DumpLabelsWithoutADrawing", "dump labels\n", "script line 1: this target draws no labels"},
                      BadCase{"QuitWithArgs", "quit now\n", "script line 1: quit needs nothing"},
                      BadCase{"KeyWithoutName", "key\n", "script line 1: key needs a key name"},
                      BadCase{"KeyUnknown", "key Enter\n", "script line 1: key needs one of Left, Right, Up, Down, Tab, Shift+Tab"},
                      BadCase{"KeyLowercase", "key q\n", "not \"q\""},
                      BadCase{"KeyTwoNames", "key Shift Tab\n", "script line 1: key needs a key name"},
                      BadCase{"GameRefuses", "frames 1\npress Missing 2\n", "script line 2: no open screen Missing"}),
    [](const auto& test) { return test.param.name; });

TEST(ScriptDriver, AFailedLineStopsTheScriptThere) {
    ScriptRun run = RunScript("frames 1\nbogus\nframes 2\n");
    EXPECT_EQ(run.result.exitCode, 2);
    // The call made before the bad line stands; nothing is undone, and "frames 2" is not reached.
    EXPECT_EQ(run.calls, std::vector<std::string>{"StepFrames 1"});
}

TEST(ScriptDriver, QuitEndsTheRunWithZeroAndReadsNoFurther) {
    // The last line would end the run with exit code 2 if it were read, so exit code 0 shows that
    // reading stopped at quit.
    ScriptRun run = RunScript("frames 1\nquit\nbogus\n");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.error;
    EXPECT_EQ(run.calls, std::vector<std::string>{"StepFrames 1"});
}

TEST(ScriptDriver, AGameThatQuitBeforeTheScriptRunsNoLine) {
    // A stop signal during the boot, for example: the run ends before the first line.
    class QuitTarget : public FakeTarget {
    public:
        // The driver has to ask this before it takes the first line, since "frames 1" would
        // otherwise be recorded.
        bool QuitRequested() const override { return true; }
    } target;
    ScriptDriver driver(target);
    std::istringstream in("frames 1\nbogus\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out).exitCode, 0);
    EXPECT_TRUE(target.calls.empty());
}

TEST(ScriptDriver, DumpsAnswerOnTheOutputInScriptOrder) {
    // Also covers a Windows line ending and several spaces between the two words of a command.
    ScriptRun run = RunScript("dump screens\r\ndump store\ndump   screens\n");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.error;
    EXPECT_EQ(run.out, "screen HomeUI 10 open\n{}\nscreen HomeUI 10 open\n");
}

TEST(ScriptDriver, FlushesTheOutputAfterEveryLine) {
    FakeTarget target;
    ScriptDriver driver(target);
    std::istringstream in("dump store\nframes 1\ndump screens\n");
    CountingBuf buf;
    std::ostream out(&buf);
    driver.Run(in, out);
    // Three script lines need at least three flushes, including "frames 1", which writes nothing
    // itself. Extra flushes are allowed.
    EXPECT_GE(buf.syncs, 3);
}

// "dump board" has to win over the built-in dump, which would reject "board" as an unknown thing
// to dump. Both words belong to the command name, so args is empty and the handler prints 0. The
// second line shows that the built-in dump store still works beside the added command.
TEST(ScriptDriver, AddedTwoWordCommandsAreMatchedBeforeTheFirstWord) {
    FakeTarget target;
    ScriptDriver driver(target);
    driver.AddCommand("dump board", [](const ScriptLine& line, std::ostream& out) {
        out << "board args=" << line.args.size() << "\n";
    });
    std::istringstream in("dump board\ndump store\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out).exitCode, 0);
    EXPECT_EQ(out.str(), "board args=0\n{}\n");
}
