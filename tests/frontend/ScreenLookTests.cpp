// Every screen of the game, played to through the real binary and taken with `screenshot`, looks as
// its reference picture in fixtures/screens/ does. The pictures were taken from a drawing that drew
// every frame whole and turned sprites exactly; a later drawing may differ only by what resampling
// a turned sprite moves along its edges. QUILLFEN_WRITE_SCREENS=1 writes the pictures anew.
#include "engine/WallClock.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;

const fs::path kReferences = fs::path(QUILLFEN_FRONTEND_FIXTURES) / "screens";

bool Writing() {
    const char* write = std::getenv("QUILLFEN_WRITE_SCREENS");
    return write && std::string(write) == "1";
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface LoadArgb(const fs::path& png) {
    Surface loaded(IMG_Load(png.c_str()), &SDL_FreeSurface);
    if (!loaded) return {nullptr, &SDL_FreeSurface};
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
}

struct Difference {
    long differing = 0;      // pixels of the new picture found nowhere near in the reference
    int worstBlock = 0;      // the most such pixels in one 8 x 8 block
    int worstX = 0, worstY = 0;
};

constexpr int kPixelTolerance = 40;   // of the largest channel difference
constexpr int kBlock = 8;
constexpr int kReach = 2;   // pixels
// A turned sprite is resampled: its edges may lie a pixel or two away and a detail one texel wide
// may show or not, so a pixel matches when the reference has one of that colour within two pixels
// of it, and a block may hold a few that do not. A piece missing, moved further or recoloured
// fills the blocks it covers.
constexpr int kMostInABlock = 24;

int ChannelDifference(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, std::abs(ca - cb));
    }
    return worst;
}

Uint32 At(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Compares the new picture with the reference of the same size; writes the pixels that differ to
// diffPng, in red over the reference darkened.
Difference Compare(SDL_Surface* reference, SDL_Surface* now, const fs::path& diffPng) {
    Difference d;
    const int w = reference->w, h = reference->h;
    Surface diff(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    const int blocksX = (w + kBlock - 1) / kBlock, blocksY = (h + kBlock - 1) / kBlock;
    std::vector<int> blocks(static_cast<std::size_t>(blocksX) * blocksY, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 pixel = At(now, x, y);
            bool matched = false;
            for (int dy = -kReach; dy <= kReach && !matched; ++dy)
                for (int dx = -kReach; dx <= kReach && !matched; ++dx) {
                    const int rx = x + dx, ry = y + dy;
                    matched = rx >= 0 && ry >= 0 && rx < w && ry < h && ChannelDifference(pixel, At(reference, rx, ry)) <= kPixelTolerance;
                }
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch)[x] =
                matched ? 0xFF000000u | ((At(reference, x, y) >> 2) & 0x3F3F3Fu) : 0xFFFF0000u;
            if (matched) continue;
            ++d.differing;
            int& block = blocks[static_cast<std::size_t>(y / kBlock) * blocksX + x / kBlock];
            if (++block > d.worstBlock) d.worstBlock = block, d.worstX = x / kBlock * kBlock, d.worstY = y / kBlock * kBlock;
        }
    if (d.differing > 0) IMG_SavePNG(diff.get(), diffPng.c_str());
    return d;
}

// A player folder, a run of the game on it and the pictures it took.
class ScreenLook : public ::testing::Test {
protected:
    void Store(const std::string& key, const std::string& json) { WriteFile(RecordPath(data, key), json); }
    void Start(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = ScriptedRunArgs(data);
        args.insert(args.end() - 2, more.begin(), more.end());
        player = std::make_unique<PipePlayer>(args);
    }
    // Twice: the drawing makes what it reuses (sizes, turns, tints) from the second frame that asks.
    void Shoot(const std::string& name) {
        for (const std::string& shot : {name, name + "-again"}) {
            player->Send("screenshot " + (shots.Path() / (shot + ".png")).string() + "\n");
            taken.push_back(shot);
        }
    }
    // Wrong candidates on the cursor's cell until the screen that swaps the board opens.
    void PlaceWrongUntilTheSwapOffer() {
        for (int i = 0; i < 10; ++i) {
            if (player->Screens().find("screen QuestionReplaceUI 17 open") != std::string::npos) return;
            const Board board = player->Look();
            ASSERT_NE(board.Cursor(), "none");
            const int wrong = board.WrongCandidate(std::stoi(board.Cursor()));
            ASSERT_GE(wrong, 0) << board.States();
            player->Send("tap-candidate " + std::to_string(wrong) + "\nframes 20\n");
        }
        FAIL() << "the swap was never offered";
    }
    // Wrong candidates into the cursor's cell, each taken back again.
    void PlaceWrongAndTakeBack(int times) {
        for (int i = 0; i < times; ++i) {
            const Board board = player->Look();
            ASSERT_NE(board.Cursor(), "none");
            const int wrong = board.WrongCandidate(std::stoi(board.Cursor()));
            ASSERT_GE(wrong, 0) << board.States();
            player->Send("tap-candidate " + std::to_string(wrong) + "\nframes 2\ntap-cell " + board.Cursor() + "\nframes 2\n");
        }
    }
    void Check() {
        const ProcessResult run = player->Finish();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const std::string& name : taken) {
            SCOPED_TRACE(name);
            const std::string picture = name.ends_with("-again") ? name.substr(0, name.size() - 6) : name;
            const fs::path shot = shots.Path() / (name + ".png"), reference = kReferences / (picture + ".png");
            ASSERT_TRUE(fs::exists(shot)) << run.err;
            if (Writing()) {
                if (picture != name) continue;
                fs::create_directories(kReferences);
                fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
                continue;
            }
            const Surface now = LoadArgb(shot), before = LoadArgb(reference);
            ASSERT_TRUE(now && before) << "no reference picture " << reference << " (QUILLFEN_WRITE_SCREENS=1 makes it)";
            ASSERT_EQ(now->w, before->w);
            ASSERT_EQ(now->h, before->h);
            const fs::path diffPng = fs::temp_directory_path() / ("quillfen-screen-diff-" + name + ".png");
            const Difference d = Compare(before.get(), now.get(), diffPng);
            EXPECT_LE(d.worstBlock, kMostInABlock)
                << d.differing << " pixels differ; the most in the block at (" << d.worstX << ", " << d.worstY
                << "); they are red in " << diffPng;
        }
    }

    TempDir data, shots;
    std::unique_ptr<PipePlayer> player;
    std::vector<std::string> taken;
};

// A new player: home, the help before the first level, the first board, its result and the
// meanings of its idioms.
TEST_F(ScreenLook, TheFirstLevel) {
    Start();
    player->Send("frames 300\n");
    Shoot("home-first");
    player->Send("press HomeUI 0\nframes 30\n");
    Shoot("game-help");
    player->Send("press GameHelpUI 0\nframes 30\n");
    Shoot("board-level-1");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 90\n");
    Shoot("result");
    player->Send("press ResultUI 2\nframes 30\n");
    Shoot("idiom-meanings");
    Check();
}

// Some fifty levels in, a beauty keeping company: home, the settings, the three tracks and a
// beauty's own screen.
TEST_F(ScreenLook, HomeAndTheTracks) {
    StoreMission(data, 50);
    Store("Upgrade", R"({"UnlockDict":{"1":1,"2":1,"3":1,"4":1,"5":1,"6":1,"18":1,"19":1,"20":1,"21":1,"22":1,"23":1,)"
                     R"("32":1,"33":1,"34":1,"35":1,"36":1},"SpeicalUnlockDict":{},)"
                     R"("BeautyUnlockDict":{"2":2,"5":1,"9":1,"11":2},"CurrentBeautyId":5})");
    Start({"--host", "local"});
    player->Send("frames 200\n");
    Shoot("home");
    player->Send("frames 37\n");
    Shoot("home-later");
    player->Send("press HomeUI 1\nframes 30\n");
    Shoot("settings");
    player->Send("press SettingUI 0\nframes 30\npress HomeUI 101\nframes 30\n");
    Shoot("rank-track");
    player->Send("press StratumMainUI 0\nframes 30\npress HomeUI 102\nframes 30\n");
    Shoot("house-track");
    player->Send("press HouseMainUI 0\nframes 30\npress HomeUI 103\nframes 30\n");
    Shoot("beauty-grid");
    player->Send("tap UI Canvas/Layer2/BeautyMainUI/Panel/_cellGridView/UpgradeMainBeautyCell\nframes 30\n");
    Shoot("beauty-info");
    player->Send("press BeautyInfoUI 0\nframes 30\npress BeautyMainUI 0\nframes 30\n");
    player->Send("tap UI Canvas/Layer1/HomeUI/RedMissionRPButton\nframes 20\n");
    Shoot("tip");
    Check();
}

// A board late in the game, and the offer to swap it after too many wrong placements.
TEST_F(ScreenLook, ALateBoardAndTheSwapOffer) {
    StoreMission(data, 250);
    Start();
    player->Send("frames 60\npress HomeUI 0\nframes 30\n");
    Shoot("board-level-250");
    PlaceWrongUntilTheSwapOffer();
    player->Send("frames 30\n");
    Shoot("question-replace");
    Check();
}

// Stars from play: a result with two stars, one with one, home with the stars added up, the level
// list, and the result of a replay; home again in large text.
TEST_F(ScreenLook, StarsAndTheLevelList) {
    StoreMission(data, 6);
    Store("Upgrade", R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1},"SpeicalUnlockDict":{},)"
                     R"("BeautyUnlockDict":{},"CurrentBeautyId":0})");
    Store("LevelStars", R"({"StarsDict":{"1":3,"2":3,"3":1,"5":2}})");
    Start();
    player->Send("frames 60\npress HomeUI 0\nframes 10\n");
    PlaceWrongAndTakeBack(1);
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 90\n");
    Shoot("result-two-stars");
    player->Send("press ResultUI 0\nframes 30\n");
    PlaceWrongAndTakeBack(3);
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 90\n");
    Shoot("result-one-star");
    player->Send("press ResultUI 1\nframes 200\n");
    Shoot("home-stars");
    player->Send("press HomeUI 104\nframes 30\n");
    Shoot("level-list");
    player->Send("press LevelListUI 7\nframes 30\n");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 90\n");
    Shoot("result-replay");
    player->Send("press ResultUI 1\nframes 30\npress HomeUI 1\nframes 30\npress SettingUI 4\nframes 2\n"
                 "press SettingUI 0\nframes 200\n");
    Shoot("home-stars-large-text");
    Check();
}

// The statistics: empty for a new player, then full (thirty timed wins, the fastest marked) in
// both text sizes.
TEST_F(ScreenLook, TheStatistics) {
    Start();
    player->Send("frames 60\npress HomeUI 105\nframes 30\n");
    Shoot("stats-empty");
    Check();
}

TEST_F(ScreenLook, TheStatisticsOfThirtyWins) {
    StoreMission(data, 41);
    Store("LevelStars", R"({"StarsDict":{"38":3,"39":2,"40":1}})");
    std::string seconds, levels;
    for (int win = 11; win <= 40; ++win) {
        const std::string key = "\"" + std::to_string(win) + "\":";
        seconds += (seconds.empty() ? "" : ",") + key + std::to_string(20 + (win * 37) % 150);
        levels += (levels.empty() ? "" : ",") + key + std::to_string(win);
    }
    Store("Stats", R"({"BoardsWon":40,"HintsUsed":4,"WrongPlacements":17,"RecentSeconds":{)" + seconds +
                       R"(},"RecentLevels":{)" + levels + "}}");
    Start();
    player->Send("frames 60\npress HomeUI 105\nframes 30\n");
    Shoot("stats");
    player->Send("press StatsUI 0\nframes 10\npress HomeUI 1\nframes 30\npress SettingUI 4\nframes 2\n"
                 "press SettingUI 0\nframes 30\npress HomeUI 105\nframes 30\n");
    Shoot("stats-large-text");
    Check();
}

// The collection of idioms won: empty, grouped by the first character's pinyin, narrowed by a
// search, in large text; then a win's meanings with their readings in large text.
TEST_F(ScreenLook, TheIdiomCollection) {
    Start();
    player->Send("frames 300\npress HomeUI 107\nframes 30\n");
    Shoot("collection-empty");
    ASSERT_EQ(player->Finish().exitCode, 0);
    Store("IdiomCollection", R"({"WonDict":{"回味无穷":1,"千篇一律":1,"天南地北":1,"小心翼翼":1,"一心一意":2,)"
                             R"("以一当十":1,"一针见血":1,"一目了然":1,"异想天开":1,"耐人寻味":1}})");
    StoreMission(data, 6);
    Start();
    player->Send("frames 200\npress HomeUI 107\nframes 30\n");
    Shoot("collection");
    player->Send("type yi\nframes 5\n");
    Shoot("collection-search");
    player->Send("press IdiomCollectionUI 0\nframes 30\npress HomeUI 1\nframes 30\npress SettingUI 4\nframes 2\n"
                 "press SettingUI 0\nframes 30\npress HomeUI 107\nframes 30\ntype 一\nframes 5\n");
    Shoot("collection-large-text");
    player->Send("press IdiomCollectionUI 0\nframes 30\npress HomeUI 0\nframes 10\n");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 90\npress ResultUI 2\nframes 30\n");
    Shoot("idiom-meanings-large-text");
    Check();
}

// The daily board: its calendar with a date won late, today's board, its win with 复制成绩, home with
// today's board done and the streak; with a host that shows every page, home in large text.
TEST_F(ScreenLook, TheDailyBoard) {
    Store("Daily", R"({"SolvedDict":{"2027-01-02":2,"2027-01-04":3},"OnDayDict":{"2027-01-04":1},)"
                   R"("CurrentStreak":1,"BestStreak":1})");
    player = std::make_unique<PipePlayer>(std::vector<std::string>{
        "--headless", "--data-dir", data.Str(), "--seed", "7", "--now", "2027-01-05T10:00:00", "--host", "local",
        "--script", "-"});
    player->Send("frames 60\npress HomeUI 106\nframes 30\n");
    Shoot("daily-calendar");
    player->Send("press DailyUI 100\nframes 30\n");
    Shoot("daily-board");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 60\n");
    Shoot("daily-won");
    player->Send("press DailyUI 103\nframes 5\npress DailyUI 0\nframes 200\n");
    Shoot("home-daily-done");
    player->Send("press HomeUI 1\nframes 30\npress SettingUI 4\nframes 2\npress SettingUI 0\nframes 30\n"
                 "press HomeUI 106\nframes 30\n");
    Shoot("daily-large-text");
    Check();
    taken.clear();
    player = std::make_unique<PipePlayer>(std::vector<std::string>{
        "--headless", "--data-dir", data.Str(), "--seed", "7", "--now", "2027-01-05T10:00:00", "--host", "none",
        "--script", "-"});
    player->Send("frames 200\n");
    Shoot("home-every-page-large-text");
    Check();
}

// Short of power: the power screen over home.
TEST_F(ScreenLook, ThePowerScreen) {
    const auto now = Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    Store("Power", "{\"Num\":1,\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    Start();
    player->Send("frames 60\npress HomeUI 0\nframes 30\n");
    Shoot("power");
    Check();
}

// The level that reaches the next rank: its select screen over the result, then the new rank
// stepping in and breathing.
TEST_F(ScreenLook, ANewRank) {
    StoreMission(data, 3);
    Store("Upgrade", R"({"UnlockDict":{"1":1,"18":1,"32":1},"SpeicalUnlockDict":{},"BeautyUnlockDict":{},"CurrentBeautyId":0})");
    Start();
    player->Send("frames 60\npress HomeUI 0\nframes 10\n");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 60\n");
    Shoot("rank-select");
    player->Send("press StratumUpgradeSelectUI 2\nframes 100\n");
    Shoot("rank-taken");
    Check();
}

// The level that reaches a beauty step: three cards, one turned, the beauty taken.
TEST_F(ScreenLook, ABeautyStep) {
    StoreMission(data, 10);
    Store("Upgrade", R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1,"3":1},"SpeicalUnlockDict":{},)"
                     R"("BeautyUnlockDict":{},"CurrentBeautyId":0})");
    Start();
    player->Send("frames 60\npress HomeUI 0\nframes 10\n");
    ASSERT_GT(player->PlayToTheEnd(), 0);
    player->Send("frames 60\n");
    Shoot("beauty-cards");
    player->Send("tap UI Canvas/Layer2/BeautyUpgradeUI/Panel/_candidates/Card2\nwait 3.5\n");
    Shoot("beauty-card-turned");
    player->Send("press BeautyUpgradeUI 2\nframes 100\n");
    Shoot("beauty-taken");
    Check();
}

} // namespace
} // namespace Quillfen::Test
