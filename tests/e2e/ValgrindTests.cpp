// Whole games headless under valgrind's memcheck, without a host and with the local one: the boot,
// the help, level 1 won, the result screen, level 2 with wrong taps up to the replacement, quit,
// and a restart that finds the replaced board. Any memory error or definite leak fails (valgrind's
// own exit status). Only in a build without sanitizers, which cannot run under valgrind.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// valgrind's own lines ("==pid== ...") from a run's standard error.
std::string ValgrindReport(const std::string& err) {
    static const std::regex line("^==[0-9]+==.*$", std::regex::multiline);
    std::string report;
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it)
        report += it->str() + "\n";
    return report;
}

PipePlayer UnderValgrind(const TempDir& data, const std::string& host) {
    std::vector<std::string> args;
    std::istringstream options(QUILLFEN_VALGRIND_OPTIONS);
    for (std::string option; options >> option;) args.push_back(option);
    args.push_back(QUILLFEN_BINARY);
    for (const std::string& a : ScriptedRunArgs(data)) args.push_back(a);
    args.insert(args.end() - 2, {"--host", host});
    return PipePlayer(QUILLFEN_VALGRIND, args);
}

// Quits the run and expects valgrind to have found nothing.
void ExpectClean(PipePlayer& player, const std::string& what) {
    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << what << "\n" << ValgrindReport(end.err);
    EXPECT_EQ(ValgrindReport(end.err), "") << what;
}

class WholeGamesUnderValgrind : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeGamesUnderValgrind, TwoLevelsAReplacementAndARestartRunClean) {
    if (std::string(QUILLFEN_VALGRIND).empty()) GTEST_SKIP() << "a build with sanitizers, or no valgrind";
    TempDir data;
    std::string replaced;
    {
        PipePlayer player = UnderValgrind(data, GetParam());
        player.Send("frames 60\npress HomeUI 0\nframes 10\n");
        ASSERT_TRUE(Has(player.Screens(), "screen GameHelpUI 18 open"));
        player.Send("press GameHelpUI 2\nframes 5\npress GameHelpUI 0\nframes 5\n");
        ASSERT_EQ(player.Look().head.at("level"), "1");
        EXPECT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 10\n");
        ASSERT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));

        player.Send("press ResultUI 0\nframes 10\n");
        const Board two = player.Look();
        ASSERT_EQ(two.head.at("level"), "2");
        const int cell = std::stoi(two.Cursor());
        const int wrong = two.WrongCandidate(cell);
        ASSERT_GE(wrong, 0) << two.States();
        // The shipped tables offer the replacement at the fifth wrong tap.
        for (int i = 0; i < 5; ++i)
            player.Send("tap-candidate " + std::to_string(wrong) + "\ntap-cell " + std::to_string(cell) + "\n");
        player.Send("frames 5\n");
        ASSERT_TRUE(Has(player.Screens(), "screen QuestionReplaceUI 17 open"));
        player.Send("press QuestionReplaceUI 1\nframes 10\n");
        const Board alternative = player.Look();
        replaced = alternative.head.at("question");
        EXPECT_TRUE(replaced.starts_with("alt:")) << replaced;
        player.Send("tap-candidate " + std::to_string(alternative.RightCandidate(std::stoi(alternative.Cursor()))) + "\n");
        ExpectClean(player, "the first run");   // it quits
    }
    PipePlayer restart = UnderValgrind(data, GetParam());
    restart.Send("frames 60\npress HomeUI 0\nframes 10\n");
    const Board again = restart.Look();
    EXPECT_EQ(again.head.at("question"), replaced);
    EXPECT_EQ(again.Used().size(), 1u) << again.States();
    ExpectClean(restart, "the restart");
}

INSTANTIATE_TEST_SUITE_P(Hosts, WholeGamesUnderValgrind, ::testing::Values("none", "local"));

} // namespace
