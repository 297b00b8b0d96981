/*
 * Opens the help screen, turns its pages by call or by button, and compares what the scene then
 * shows with what the page should show. Each test starts from OpenHelp and reads the scene by node
 * name: Hint gives the text, Dot the highlighted position, Player the running clip. Pose writes
 * the animated board out as one string, so whole states can be compared at two moments. Pages
 * count from 0 but clip names from 1, so page 3 plays the clip ending in 4.
 */
#include "ScreensTestSupport.h"

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "screens/GameHelpUI.h"
#include "storage/SettingManager.h"

#include <sstream>

namespace Quillfen::Test {
namespace {

using Engine::SceneObject;

// Indexed by page and compared with the label character for character, so a change to the shown
// wording has to be made here too.
const std::vector<std::string> kWords = {
    "点击下方的字，把它填进空格；填错的字点一下就能取下来~",
    "点击其他空格，可以换一个格子来填~",
    "把字都填对，就能拼出成语~",
    "完成所有成语即可过关~",
};

class GameHelpUITest : public ScreensTest {
protected:
    // ASSERT macros need a void function, so a failed opening is only recorded here and null is
    // returned; callers assert the pointer again before using it.
    GameHelpUI* OpenHelp() {
        SettingManager::Init();   // sound on, as a player has it
        GameHelpUI* ui = Open<GameHelpUI>(UINameCode::GameHelpUI);
        EXPECT_NE(ui, nullptr) << log.Dump();
        return ui;
    }

    static Engine::AnimationPlayer& Player(GameHelpUI& ui) {
        return *ui.FindNode("_animation")->GetComponent<Engine::AnimationPlayer>();
    }

    static std::string Hint(GameHelpUI& ui) { return ui.FindNode("_hintWordTMP")->GetComponent<Engine::Label>()->Text(); }

    // Where the highlighted dot stands, as the index of the page dot at the same place.
    static int Dot(GameHelpUI& ui) {
        const SceneObject* dots = ui.FindNode("_progPointBgParentRT");
        const Engine::Vec2 at = ui.FindNode("_progPointFgRT")->Rect().anchoredPosition;
        for (std::size_t i = 0; i < dots->ChildCount(); ++i)
            if (dots->Child(i)->Rect().anchoredPosition == at) return static_cast<int>(i);
        // No page has the index -1, so a dot that stands at none of the places fails the
        // comparison in the tests.
        return -1;
    }

    // Everything a clip can change on the mini board, one line per node.
    static std::string Pose(const SceneObject& node, const std::string& path = "") {
        // Numbers print with the stream's default six significant digits, which hides tiny float
        // noise: 0.1234567 and 0.1234568 both come out as 0.123457.
        std::ostringstream out;
        const Engine::RectTransform& r = node.Rect();
        out << path << " pos " << r.anchoredPosition.x << "," << r.anchoredPosition.y << " scale " << r.scale.x << ","
            << r.scale.y << " rot " << r.rotation;
        if (auto* image = node.GetComponent<Engine::Image>())
            out << " image " << image->sprite << " " << image->color.r << "," << image->color.g << "," << image->color.b
                << "," << image->color.a;
        if (auto* label = node.GetComponent<Engine::Label>()) out << " label a " << label->color.a;
        out << "\n";
        // Children follow their parent depth first, each under its path, so a mismatch names the
        // node that differs.
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            out << Pose(*node.Child(i), path + "/" + node.Child(i)->Name());
        return out.str();
    }
};

TEST_F(GameHelpUITest, OpensOnTheFirstPageWithItsTextDotAndLoopingClip) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurrentIndex(), 0);
    EXPECT_EQ(ui->PageCount(), 4);
    EXPECT_EQ(Hint(*ui), kWords[0]);
    EXPECT_EQ(Dot(*ui), 0);
    EXPECT_EQ(Player(*ui).CurrentClip(), "anim_playintroduction_1");
    // After twenty seconds, a clip shorter than that can only still be playing if it loops.
    AdvanceSeconds(20);
    EXPECT_TRUE(Player(*ui).IsPlaying()) << "a page's clip loops while the page is shown";
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

struct TurnCase {
    const char* name;
    int from;
    int button;   // 1 previous, 2 next
    int to;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class GameHelpTurnTest : public GameHelpUITest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GameHelpTurnTest, TheButtonsTurnPagesAroundTheEndsAndEachPageShowsItsOwnClip) {
    const TurnCase& c = GetParam();
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    while (ui->CurrentIndex() != c.from) ui->TurnRight();
    // Taken after the walk to the starting page, so that only the button's own click is measured.
    const std::size_t clicks = audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click");
    ASSERT_TRUE(ui->PressButton(c.button));
    EXPECT_EQ(ui->CurrentIndex(), c.to);
    EXPECT_EQ(Hint(*ui), kWords[static_cast<std::size_t>(c.to)]);
    EXPECT_EQ(Dot(*ui), c.to);
    EXPECT_EQ(Player(*ui).CurrentClip(), "anim_playintroduction_" + std::to_string(c.to + 1));
    EXPECT_TRUE(Player(*ui).IsPlaying());
    // Text, dot and clip must be right at once; the click is counted after a frame has run.
    Frames(1);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), clicks + 1);
}

// Both wraps, 3 to 0 and 0 to 3, plus one inner step each way. The case names become test names,
// so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, GameHelpTurnTest,
                         ::testing::Values(TurnCase{"NextFromTheLastIsTheFirst", 3, 2, 0},
                                           TurnCase{"PreviousFromTheFirstIsTheLast", 0, 1, 3},
                                           TurnCase{"NextFromTheFirst", 0, 2, 1},
                                           TurnCase{"PreviousFromTheThird", 2, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameHelpUITest, APageLooksTheSameWhicheverPageWasInterruptedBeforeIt) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    const SceneObject& board = *ui->FindNode("_animation");
    std::vector<std::string> fresh;
    for (int page = 0; page < 4; ++page) {
        ui->TurnToPage(page);
        // Read with no time advanced since the turn, so this is the page's opening pose.
        fresh.push_back(Pose(board));
    }
    // Each page broken off halfway through its clip, then every other page shown.
    for (int before = 0; before < 4; ++before)
        for (int page = 0; page < 4; ++page) {
            // All sixteen pairs run, including a page followed by itself, which must start over
            // too. Anything the broken-off clip moved or faded that the next page doesn't set back
            // shows up as a difference.
            ui->TurnToPage(before);
            AdvanceSeconds(1.8);
            ui->TurnToPage(page);
            EXPECT_EQ(Pose(board), fresh[static_cast<std::size_t>(page)]) << "page " << page << " after page " << before;
        }
}

TEST_F(GameHelpUITest, EachClipEndsInThePoseItStartsFromSoItsLoopHasNoSeam) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    Engine::AnimationPlayer& player = Player(*ui);
    const SceneObject& board = *ui->FindNode("_animation");
    for (int page = 0; page < 4; ++page) {
        const Engine::AnimationClip* clip = player.FindClip(GameHelpUI::ClipName(page));
        ASSERT_NE(clip, nullptr) << page;
        EXPECT_GT(clip->duration, 2.0f) << "long enough to show the page";
        ASSERT_TRUE(player.Sample(clip->name, 0));
        const std::string start = Pose(board);
        // Without this check a clip that animates nothing would pass, since its start and end are
        // trivially equal.
        player.Sample(clip->name, clip->duration / 2);
        EXPECT_NE(Pose(board), start) << clip->name << " shows something";
        player.Sample(clip->name, clip->duration);
        EXPECT_EQ(Pose(board), start) << clip->name;
    }
}

TEST_F(GameHelpUITest, ResettingTheAnimationMakesEveryChildOpaqueWhiteAtScaleOne) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    SceneObject& board = *ui->FindNode("_animation");
    // A running clip could write over the values set below.
    Player(*ui).Stop();
    for (std::size_t i = 0; i < board.ChildCount(); ++i) {
        // Both scale axes and all four colour channels are moved off 1, so a reset that skips one
        // of them is noticed.
        board.Child(i)->Rect().scale = {0.3f, 2};
        if (auto* image = board.Child(i)->GetComponent<Engine::Image>()) image->color = {0.5f, 0, 0, 0.2f};
    }
    ui->ResetAnimationState();
    for (std::size_t i = 0; i < board.ChildCount(); ++i) {
        EXPECT_EQ(board.Child(i)->Rect().scale, (Engine::Vec2{1, 1})) << board.Child(i)->Name();
        if (auto* image = board.Child(i)->GetComponent<Engine::Image>()) {
            EXPECT_EQ(image->color, (Engine::Color{1, 1, 1, 1})) << board.Child(i)->Name();
        }
    }
}

TEST_F(GameHelpUITest, AnIndexWithoutAPageIsLoggedAndChangesNothing) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    // Page 2 rather than the opening page, so that falling back to page 0 would not pass for
    // changing nothing.
    ui->TurnToPage(2);
    // Four is the first index past the end, and -1 the first below the start.
    ui->TurnToPage(4);
    ui->TurnToPage(-1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "ZZ[GameHelpUI]: TurnToPage; no page 4 of 4")) << log.Dump();
    EXPECT_EQ(Hint(*ui), kWords[2]);
    EXPECT_EQ(Player(*ui).CurrentClip(), "anim_playintroduction_3");
}

TEST_F(GameHelpUITest, TheCloseButtonAndTheBackKeyCloseItAndItReopensOnTheFirstPage) {
    GameHelpUI* ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    // Leaves the first page, so that the reopened screen shows page 0 only if the old index was
    // not kept.
    ui->TurnRight();
    ASSERT_TRUE(ui->PressButton(0));
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameHelpUI), nullptr);
    // The count is static, not tied to one screen, so zero means the closed screen left no clip
    // running.
    EXPECT_EQ(Engine::AnimationPlayer::PlayingCount(), 0u);

    // The earlier pointer belongs to the closed screen and must be replaced before further use.
    ui = OpenHelp();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurrentIndex(), 0);
    EXPECT_EQ(Hint(*ui), kWords[0]);
    EXPECT_TRUE(ui->OnBackKey());
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameHelpUI), nullptr);
}

} // namespace
} // namespace Quillfen::Test
