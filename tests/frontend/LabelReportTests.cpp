// The labels of the frame on screen and the slips of their layout (`dump labels`): the report
// finds each kind of slip in a made scene, and the game's home, board and power dialog, played to
// through the real binary, show none in either text size.
#include "FrontendTest.h"

#include "engine/WallClock.h"
#include "frontend/LabelReport.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <sstream>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

std::string Report() {
    std::ostringstream out;
    EXPECT_EQ(Frontend::LabelReport::Write(out), "");
    return out.str();
}

class LabelReportTest : public FrontendTest {};

TEST_F(LabelReportTest, FindsATextOutsideItsBoxOneFillingItsButtonAndTwoCoveringEachOther) {
    LoadInline(R"({"name":"Left","rect":{"pos":[0,300],"size":[200,60]},"components":[{"type":"Label","text":"一二","fontSize":40}]},
                  {"name":"Right","rect":{"pos":[40,300],"size":[200,60]},"components":[{"type":"Label","text":"三四","fontSize":40}]},
                  {"name":"Narrow","rect":{"pos":[0,0],"size":[100,60]},
                   "components":[{"type":"Label","text":"一二三四五六","fontSize":40,"wrap":false}]},
                  {"name":"Button","rect":{"pos":[0,-300],"size":[100,60]},
                   "components":[{"type":"Image","color":"#884422","raycast":true},{"type":"Button","arg":1}],
                   "children":[{"name":"Text","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                                "components":[{"type":"Label","text":"设置","fontSize":40}]}]},
                  {"name":"Roomy","rect":{"pos":[0,-420],"size":[200,60]},
                   "components":[{"type":"Image","color":"#884422","raycast":true},{"type":"Button","arg":2}],
                   "children":[{"name":"Text","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                                "components":[{"type":"Label","text":"设置","fontSize":30}]}]},
                  {"name":"Under","rect":{"pos":[0,-550],"size":[200,60]},"components":[{"type":"Label","text":"一二","fontSize":40}]},
                  {"name":"Panel","rect":{"pos":[0,-550],"size":[400,100]},"components":[{"type":"Image","color":"#FFFFFF"}]},
                  {"name":"Over","rect":{"pos":[30,-550],"size":[200,60]},"components":[{"type":"Label","text":"三四","fontSize":40}]})");
    const std::string report = Report();
    EXPECT_TRUE(Has(report, R"(overlap "UIRoot/Left" "UIRoot/Right")")) << report;
    EXPECT_TRUE(Has(report, R"(outside "UIRoot/Narrow")")) << report;
    EXPECT_TRUE(Has(report, R"(edge "UIRoot/Button/Text")")) << report;
    // The panel drawn between them hides the lower label where they meet; the roomy button keeps
    // its text clear of its ends.
    EXPECT_TRUE(Has(report, "labels 7 outside 1 edge 1 overlap 1\n")) << report;
    EXPECT_TRUE(Has(report, R"(label "UIRoot/Narrow" box 325.0 637.0 100.0 60.0 text )")) << report;
}

TEST_F(LabelReportTest, ALabelMaskedAwayOrWithoutTextIsNotTold) {
    LoadInline(R"({"name":"Gone","rect":{"pos":[0,0],"size":[200,60]},"components":[{"type":"Label","text":"一二","fontSize":40,"color":"#00000000"}]},
                  {"name":"Empty","rect":{"pos":[0,0],"size":[200,60]},"components":[{"type":"Label","text":"","fontSize":40}]},
                  {"name":"Shown","rect":{"pos":[0,0],"size":[200,60]},"components":[{"type":"Label","text":"三四","fontSize":40}]})");
    const std::string report = Report();
    EXPECT_FALSE(Has(report, "Gone")) << report;
    EXPECT_FALSE(Has(report, "Empty")) << report;
    EXPECT_TRUE(Has(report, "labels 1 outside 0 edge 0 overlap 0\n")) << report;
}

// ---- through the real binary ------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    int level;
    int power;             // stored power; below a level's cost the start button opens the power dialog
    const char* host;      // without a host every home button shows, the withdrawal too
    const char* script;    // from the start to the screen
    const char* answers = "{}";     // the level's board
    const char* upgrade = nullptr;  // the Upgrade record, when one is stored
    const char* stats = nullptr;    // the Stats record, when one is stored
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

// Twelve timed wins of up to three minutes: the chart's axis up to 200 with its labels.
const char* kTwelveWins = R"({"BoardsWon":12,"HintsUsed":3,"WrongPlacements":7,"RecentSeconds":{"1":35,"2":190,"3":64,)"
                          R"("4":12,"5":88,"6":140,"7":45,"8":77,"9":101,"10":23,"11":66,"12":150},"RecentLevels":{"1":1,)"
                          R"("2":2,"3":3,"4":4,"5":5,"6":6,"7":7,"8":8,"9":9,"10":10,"11":11,"12":12}})";

// The tracks at level 10, whose win takes the first beauty step: three cards to turn.
const char* kBeforeABeautyStep = R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1,"3":1},"SpeicalUnlockDict":{},)"
                                 R"("BeautyUnlockDict":{},"CurrentBeautyId":0})";

class ShownScreenLabels : public ::testing::TestWithParam<std::tuple<ScreenCase, int>> {};

TEST_P(ShownScreenLabels, NoTextLeavesItsBoxFillsItsButtonOrCoversAnother) {
    const auto& [screen, textSize] = GetParam();
    TempDir data;
    StoreMission(data, screen.level, 0, screen.answers);
    const long long now = Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    // Power below the most it recovers to, so that the countdown shows.
    WriteFile(RecordPath(data, "Power"), "{\"Num\":" + std::to_string(screen.power) +
                                             ",\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    WriteFile(RecordPath(data, "Setting"), R"({"IsMusicOn":true,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":)" +
                                               std::to_string(textSize) + "}");
    if (screen.upgrade) WriteFile(RecordPath(data, "Upgrade"), screen.upgrade);
    if (screen.stats) WriteFile(RecordPath(data, "Stats"), screen.stats);
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.end() - 2, {"--host", screen.host});
    ProcessResult run = RunQuillfen(args, std::string(screen.script) + "dump labels\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line, slips, last;
    while (std::getline(lines, line)) {
        if (line.starts_with("outside ") || line.starts_with("edge ") || line.starts_with("overlap ")) slips += line + "\n";
        if (line.starts_with("labels ")) last = line;
    }
    EXPECT_EQ(slips, "") << run.out;
    EXPECT_TRUE(last.starts_with("labels ") && !last.starts_with("labels 0 ")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShownScreenLabels,
    ::testing::Combine(
        ::testing::Values(
            ScreenCase{"Home", 13, 5, "none", "frames 200\n"},
            ScreenCase{"Board", 13, 30, "none", "frames 60\npress HomeUI 0\nframes 30\n"},
            ScreenCase{"PowerDialog", 13, 1, "none", "frames 60\npress HomeUI 0\nframes 30\n"},
            // A point of power comes back while the dialog is open: its tip floats clear of it.
            ScreenCase{"PowerDialogWithATip", 13, 1, "local", "frames 60\npress HomeUI 0\nframes 30\nclock +179\nframes 62\n"},
            ScreenCase{"TheRedPacketOfAVideo", 13, 1, "local",
                       "frames 60\npress HomeUI 0\nframes 30\npress PowerGetUI 1\nframes 100\n"},
            ScreenCase{"BeautyCards", 10, 30, "none", "frames 60\npress HomeUI 0\nframes 70\n", R"({"0":0,"5":5})",
                       kBeforeABeautyStep},
            ScreenCase{"TheStatistics", 13, 30, "none", "frames 60\npress HomeUI 105\nframes 30\n", "{}", nullptr, kTwelveWins},
            ScreenCase{"TheStatisticsBeforeAnyWin", 1, 30, "none", "frames 60\npress HomeUI 105\nframes 30\n"}),
        ::testing::Values(0, 1)),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + (std::get<1>(test.param) == 1 ? "InLargeText" : "");
    });

} // namespace
} // namespace Quillfen::Test
