/*
 * Runs the built program as a child process and checks it from outside, through its exit code, its
 * log on the error stream, its dumps on standard output and the JSON records it leaves on disk.
 * Tests that need input feed script text to the child through "--script -". Tests that start the
 * program twice share one TempDir between the runs, so the second run finds the records the first
 * one saved. Most runs pass --now, which pins the wall clock and makes dates and elapsed time
 * predictable.
 */
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

// The fixed arguments come first and those in more follow in the order given, so a test can append
// flag and value pairs as they are.
std::vector<std::string> Headless(const TempDir& data, std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--data-dir", data.Str()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Reads the file afresh on each call, so a value taken between two runs shows the state after the
// first one. Text that is not valid JSON makes parse throw, which gtest reports as a failure of
// the calling test.
nlohmann::json Record(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / key));
}

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

} // namespace

TEST(Boot, AFirstRunOnAnEmptyFolderBootsToHomeAndSavesItsRecords) {
    TempDir data;
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--frames", "600"}));
    // An assertion, not an expectation: after a failed boot there may be no record to parse below,
    // and the log is what explains the failure.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"[ZZ]LoginUI: OnUIStart", "[ZZ]LoginUI: StartLoadGame", "[ZZ]LoginUI: LoadGame",
                             "type=20002", "type=20005", "eventId=Login", "type=20003"})
        EXPECT_TRUE(Has(run.err, line)) << line << "\n" << run.err;
    // A clean first start reports no warning and no error at all.
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    // The newline put in front lets the search match the very first line too, while a "W " in the
    // middle of a line does not count.
    EXPECT_FALSE(Has("\n" + run.err, "\nW ")) << run.err;
    // Nothing was asked to be dumped, so standard output has to stay empty; log lines belong on
    // the error stream.
    EXPECT_TRUE(run.out.empty()) << run.out;

    const auto timer = Record(data, "TimerStorageData");
    EXPECT_EQ(timer["LoginCount"], 1);
    EXPECT_EQ(timer["TotalDays"], 1);
    // LastDay is the day of the year: 2026 is no leap year, so 23 December is 334 + 23 = 357.
    // Changing the --now date means changing this number.
    EXPECT_EQ(timer["LastDay"], 357);
    EXPECT_GT(timer["TotalTicks"].get<long long>(), 5 * 10'000'000LL);
    EXPECT_TRUE(fs::exists(data.Path() / "Save" / "user1" / "Setting"));
}

TEST(Boot, ASecondStartCountsASecondLoginAndTheTimeAway) {
    TempDir data;
    ASSERT_EQ(RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--frames", "600"})).exitCode, 0);
    const auto first = Record(data, "TimerStorageData");
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T11:00:00", "--frames", "600"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto second = Record(data, "TimerStorageData");
    EXPECT_EQ(second["LoginCount"], 2);
    // The time away runs from the last frame the first run saved to the login of the second,
    // a few frames after it started.
    const long long start = Quillfen::Engine::TicksFromDateTime({2026, 12, 23, 11, 0, 0});
    // If the first run last saved at 10:00:10, the time away must be at least 59 minutes 50
    // seconds, and less than one second more than that. The upper bound leaves room for the frames
    // before login.
    const long long away = second["OfflineTicks"].get<long long>();
    EXPECT_GE(away, start - first["LastTicks"].get<long long>());
    EXPECT_LT(away, start - first["LastTicks"].get<long long>() + Quillfen::Engine::TicksPerSecond);
    // The total carries on from the stored value instead of restarting with the process, so the
    // second run must end above the first.
    EXPECT_GT(second["TotalTicks"].get<long long>(), first["TotalTicks"].get<long long>());
}

TEST(Boot, DumpsShowTheHomeScreenAndTheStoredRecords) {
    TempDir data;
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--script", "-"}),
                           "frames 600\ndump screens\ndump store\nquit\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "LoginUI")) << run.out;
    // The store dump is the last line of output. Starting the search at size - 2 steps over the
    // final newline, so rfind finds the one that ends the line before, and + 1 lands on the first
    // character of the JSON.
    const std::string store = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    const auto envelope = nlohmann::json::parse(store);
    ASSERT_TRUE(envelope.contains("TimerStorageData")) << store;
    // Each record sits in the envelope as a string that itself holds JSON, hence the second parse.
    EXPECT_EQ(nlohmann::json::parse(envelope["TimerStorageData"].get<std::string>())["LoginCount"], 1);
}

TEST(Boot, DialogsOpenedThroughPressChangeTheScreensAndTheRecords) {
    TempDir data;
    // The script presses HomeUI in its first line without running frames itself, so it relies on
    // the 600 frames from --frames to have opened that screen.
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--frames", "600", "--script", "-"}),
                           "press HomeUI 1\nframes 10\ndump screens\ndump store\n"       // the settings dialog
                           "press SettingUI 1\nframes 1\n"                                 // music off
                           "press SettingUI 201\nframes 10\ndump screens\ndump store\n"  // the user agreement over it
                           "press AgreementUI 0\nframes 2\npress SettingUI 0\nframes 2\ndump screens\ndump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each screen dump ends at the store dump's line of JSON.
    const auto blocks = [&] {
        std::vector<std::string> out;
        std::string current;
        for (std::size_t at = 0, next; at < run.out.size(); at = next + 1) {
            next = run.out.find('\n', at);
            const std::string line = run.out.substr(at, next - at);
            // True only for a line that starts with a brace, which marks the store dump and closes
            // the block. The JSON line itself is dropped, so a block holds screen lines alone.
            if (line.rfind('{', 0) == 0) {
                out.push_back(current);
                current.clear();
            } else {
                current += line + "\n";
            }
        }
        return out;
    }();
    // Three "dump store" commands give three blocks. This must stop the test on a mismatch,
    // because the checks below index up to blocks[2].
    ASSERT_EQ(blocks.size(), 3u) << run.out;
    EXPECT_TRUE(Has(blocks[0], "screen SettingUI 13 open\n")) << blocks[0];
    EXPECT_TRUE(Has(blocks[1], "screen AgreementUI 8 open\n")) << blocks[1];
    EXPECT_FALSE(Has(blocks[2], "screen SettingUI 13 open")) << blocks[2];
    EXPECT_FALSE(Has(blocks[2], "screen AgreementUI 8 open")) << blocks[2];
    EXPECT_EQ(Record(data, "Setting")["IsMusicOn"], false);
}

TEST(Boot, LargeTextSwitchedOnInTheSettingsSurvivesARestart) {
    TempDir data;
    // Both runs use the same arguments and so the same data folder; the setting can reach the
    // second run only through the saved record.
    const std::vector<std::string> args = Headless(data, {"--now", "2026-12-23T10:00:00", "--script", "-"});
    auto first = RunQuillfen(args, "frames 60\npress HomeUI 1\nframes 10\npress SettingUI 4\nframes 2\n"
                                   "press SettingUI 0\nframes 2\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Record(data, "Setting")["TextSize"], 1);
    EXPECT_EQ(Record(data, "Setting")["IsMusicOn"], true);

    // The second run starts in large text: the board and the dialog are drawn so, and the dialog's
    // switch stands on, so that one press turns large text off again.
    const fs::path board = data.Path() / "board-large.png", dialog = data.Path() / "settings-large.png";
    // Without the window front-end the screenshot command fails the script, so the helper yields
    // an empty string and the line drops out of it.
    auto shot = [](const fs::path& png) { return QUILLFEN_WINDOW_BUILD ? "screenshot " + png.string() + "\n" : ""; };
    auto second = RunQuillfen(args, "frames 60\npress HomeUI 0\nframes 10\npress GameHelpUI 0\nframes 5\n" +
                                        shot(board) + "press GameUI 0\nframes 10\npress HomeUI 1\nframes 10\n" +
                                        shot(dialog) + "press SettingUI 4\nframes 2\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The fragment depends on the order of the fields in the logged JSON. It shows TextSize 1 at
    // load time, before the press further down sets it back to 0.
    EXPECT_TRUE(Has(second.err, R"(LoadData = {"IsMusicOn":true,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":0,)"))
        << second.err;
    EXPECT_EQ(Record(data, "Setting")["TextSize"], 0);
    if (QUILLFEN_WINDOW_BUILD) {
        EXPECT_GT(fs::file_size(board), 10'000u);
        EXPECT_GT(fs::file_size(dialog), 10'000u);
    }
}

struct BadScript {
    // The name becomes the test's suffix, so it must be unique and use only letters, digits and
    // underscores. The script goes to standard input, and error is a fragment expected in the log.
    std::string name, script, error;
};
// gtest finds this overload by argument lookup, so it has to stay in the same namespace as
// BadScript. Failures then show the script text.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.script; }
class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, ExitTwoWithAClearMessage) {
    TempDir data;
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--script", "-"}), GetParam().script);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(Has(run.err, GetParam().error)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(BadScript{"ScreenNotOpen", "frames 600\npress ResultUI 1\n", "script line 2: no open screen ResultUI (open: "},
                      BadScript{"ArgTheScreenLacks", "frames 600\npress HomeUI 9999\n",
                                "script line 2: HomeUI has no active button with arg 9999"},
                      BadScript{"UnknownCommand", "# start\nframes 10\nfly away\n", "script line 3: unknown command \"fly\""},
                      BadScript{"UnknownReplyHandler", "frames 10\nreply OnNothing {}\n",
                                "script line 2: KoSdkMgr has no reply handler OnNothing"},
                      BadScript{"FramesPastTheBound", "frames 9223372036854775807\n",
                                "script line 1: frames needs a count from 0 to 10000000"},
                      BadScript{"WaitPastTheBound", "frames 2\nwait 1e308\n", "script line 2: wait needs seconds from 0 to"},
                      BadScript{"ClockPastTheBound", "clock +1e308\n", "script line 1: clock needs seconds from 0 to"},
                      // A century a line is allowed, but never past the last date a clock can show.
                      BadScript{"ClockPastTheLastDate", [] {
                                    // Each line adds 36525 days, about 100 years. From the end of
                                    // 2026, 79 lines reach roughly 9926 and still fit; the 80th
                                    // would land near 10026, so it is the first to be refused.
                                    std::string lines;
                                    for (int i = 0; i < 80; ++i) lines += "clock +3155760000\n";
                                    return lines;
                                }(),
                                "script line 80: clock +3155760000.000000 would move the wall clock past 9999-12-31T23:59:59"}),
    [](const auto& test) { return test.param.name; });

TEST(Boot, TheClockCommandNeedsAFakeClock) {
    TempDir data;
    // The missing --now is the point here: the same command with a valid count is refused only
    // because the clock is real.
    auto run = RunQuillfen(Headless(data, {"--script", "-"}), "clock +60\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, "script line 1: clock needs --now")) << run.err;
}

TEST(Boot, AMissingScriptFileExitsTwo) {
    TempDir data;
    auto run = RunQuillfen(Headless(data, {"--script", (data.Path() / "none.txt").string()}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, "cannot read the script")) << run.err;
}

TEST(Boot, AScreenshotEitherWritesTheFrameOrSaysTheBuildHasNoFrontEnd) {
    TempDir data;
    const fs::path png = data.Path() / "shot.png";
    auto run = RunQuillfen(Headless(data, {"--now", "2026-12-23T10:00:00", "--script", "-"}),
                           "frames 600\nscreenshot " + png.string() + "\n");
    // Both kinds of build pass: one must leave the picture on disk, the other must exit with 2 and
    // name the script line.
    if (run.exitCode == 0) {
        EXPECT_TRUE(fs::exists(png));
    } else {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(Has(run.err, "script line 2: screenshot needs the window front-end")) << run.err;
    }
}

TEST(Boot, AStartThatDownloadsNothingNeverLoadsTheHttpLibrary) {
    TempDir data;
    // The dynamic loader names every library it opens; libcurl is opened at the first download only.
    auto run = RunProcess("/usr/bin/env", {"LD_DEBUG=files", QUILLFEN_BINARY, "--headless", "--data-dir", data.Str(),
                                           "--host", "local", "--frames", "600"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Guards the check below: if the loader printed nothing, the absence of libcurl would prove
    // nothing.
    EXPECT_TRUE(Has(run.err, "file=libSDL2")) << "the loader's lines are missing";
    EXPECT_FALSE(Has(run.err, "libcurl")) << run.err;
}
