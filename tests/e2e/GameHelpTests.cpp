// The game-help screen through the real binary: the home start button opens it before level 1,
// its buttons turn the pages round both ends, and its close button leaves the board of level 1.
#include "support/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillfen::Test;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The pages shown, in order, from the screen's log lines.
std::vector<int> PagesShown(const std::string& err) {
    static const std::string kLine = "ZZ[GameHelpUI]: TurnToPage; index=";
    std::vector<int> pages;
    for (std::size_t at = err.find(kLine); at != std::string::npos; at = err.find(kLine, at + 1))
        pages.push_back(err[at + kLine.size()] - '0');
    return pages;
}

} // namespace

TEST(GameHelp, TheStartButtonOfLevelOneOpensTheHelpWhosePagesWrapAndWhichCloses) {
    TempDir data;
    const std::string script =
        "frames 300\n"
        "press HomeUI 0\n"
        "frames 10\n"
        "dump screens\n"
        "press GameHelpUI 1\n"   // before the first page: the last
        "wait 1\n"
        "press GameHelpUI 2\n"   // after the last: the first
        "press GameHelpUI 2\n"
        "press GameHelpUI 2\n"
        "wait 7\n"               // a whole loop of the page's clip
        "press GameHelpUI 2\n"
        "press GameHelpUI 0\n"
        "frames 3\n"
        "dump screens\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", "2026-12-23T10:00:00", "--script", "-"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string firstDump = run.out.substr(0, run.out.find("screen GlobalClickEffectUI", 1));
    EXPECT_TRUE(Has(firstDump, "screen GameHelpUI 18 open")) << run.out << run.err;
    const std::string lastDump = run.out.substr(run.out.rfind("screen GlobalClickEffectUI"));
    EXPECT_FALSE(Has(lastDump, "GameHelpUI")) << run.out;
    EXPECT_TRUE(Has(lastDump, "screen GameUI 11 open")) << "level 1 waits beneath the help\n" << run.out;

    EXPECT_EQ(PagesShown(run.err), (std::vector<int>{0, 3, 0, 1, 2, 3})) << run.err;
    EXPECT_FALSE(Has(run.err, "E animation ")) << "every clip loaded and played\n" << run.err;
    EXPECT_FALSE(Has(run.err, "ZZ[GameHelpUI]: template")) << run.err;
}
