// The win of a level killed with SIGKILL at every frame offset around it and at moments spread
// through the winning tap's own frame: the next start holds every record as before the win (the
// level with its board, the power, the banked red packets, no stars for it, the statistics as they
// were, none of its idioms in the collection) or every one as after it (the next level, charged,
// banked, its three stars kept, the win counted and its idioms collected), never some of each.
#include "engine/WallClock.h"
#include "support/BoardDump.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kLevel = 40;   // four blanks in the shipped tables
const std::string kStatsBefore =
    R"({"BoardsWon":2,"HintsUsed":1,"WrongPlacements":3,"RecentSeconds":{"1":9,"2":11},"RecentLevels":{"1":38,"2":39}})";
const long long kNowTicks = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});   // ScriptedRunArgs

// The answers up to the kill: the last line of a `dump store` marks the end of each.
std::optional<std::string> StoreAnswer(PipedProcess& game) {
    while (std::optional<std::string> line = game.ReadLine(20000))
        if (line->starts_with("{")) return line;
    return std::nullopt;
}

Json Record(const Json& envelope, const std::string& key) { return Json::parse(envelope.at(key).get<std::string>()); }

struct Outcome {
    bool before = false, after = false;
    std::string shown;   // the four records as the next start holds them
};

class KillsInTheWin : public ::testing::Test {
protected:
    // The board of the level, with every blank but the last filled rightly, and the tap that wins it.
    void SetUp() override {
        TempDir data;
        StoreMission(data, kLevel);
        auto run = RunQuillfen(ScriptedRunArgs(data), "frames 60\npress HomeUI 0\nframes 10\ndump board\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Board board = ParseLastBoard(run.out);
        Json answers = Json::object();
        std::vector<int> blanks;
        for (std::size_t i = 0; i < board.cells.size(); ++i)
            if (board.cells[i].state == "blank") blanks.push_back(static_cast<int>(i));
        ASSERT_GE(blanks.size(), 2u) << board.States();
        for (std::size_t b = 0; b + 1 < blanks.size(); ++b) answers[std::to_string(blanks[b])] = blanks[b];
        _answers = answers.dump();
        _winningTap = "tap-candidate " + std::to_string(blanks.back()) + "\n";
        _filledBefore = answers.size();
        // The idioms the main question of the level names (levels cycle through the main table).
        const Json main = Json::parse(ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / "TableQuestionMain.json"));
        const Json& row = main.at(static_cast<std::size_t>((kLevel - 1) % static_cast<int>(main.size())));
        ASSERT_EQ(row["Id"], kLevel);
        _collectedAfter = Json::parse(R"({"一心一意":1})");
        for (const Json& idiom : row["Idiom"]) _collectedAfter[idiom.get<std::string>()] = 1;
        ASSERT_GT(_collectedAfter.size(), 1u);
    }

    void Prepare(const TempDir& data) const {
        StoreMission(data, kLevel, 0, _answers);
        WriteFile(RecordPath(data, "Power"), R"({"Num":30,"LastRecoveryTicks":)" + std::to_string(kNowTicks) + "}");
        WriteFile(RecordPath(data, "RedSto"),
                  R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":)" + std::to_string(kNowTicks) + "}");
        WriteFile(RecordPath(data, "LevelStars"), R"({"StarsDict":{"39":1}})");
        WriteFile(RecordPath(data, "Stats"), kStatsBefore);
        WriteFile(RecordPath(data, "IdiomCollection"), R"({"WonDict":{"一心一意":1}})");
    }

    // The records as the next start takes them up.
    Outcome NextStart(const TempDir& data) const {
        auto run = RunQuillfen(ScriptedRunArgs(data), "frames 60\ndump store\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Outcome o;
        const Json store = Json::parse(run.out.substr(run.out.rfind("\n{") + 1));
        const Json mission = Record(store, "Question"), power = Record(store, "Power"), red = Record(store, "RedSto");
        const Json stars = store.contains("LevelStars") ? Record(store, "LevelStars")["StarsDict"] : Json::object();
        const Json stats = store.contains("Stats") ? Record(store, "Stats") : Json::object();
        const Json won = store.contains("IdiomCollection") ? Record(store, "IdiomCollection")["WonDict"] : Json::object();
        o.shown = mission.dump() + " " + power.dump() + " " + red.dump() + " " + stars.dump() + " " + stats.dump() + " " + won.dump();
        const int level = mission["CurrentLevel"], num = power["Num"], banked = red["MissionRpNum"];
        const std::size_t filled = mission["AnswerStateDict"].size();
        const Json starred = Json::parse(R"({"39":1,")" + std::to_string(kLevel) + R"(":3})");
        const Json counted = Json::parse(R"({"1":38,"2":39,"3":)" + std::to_string(kLevel) + "}");
        o.before = level == kLevel && filled >= _filledBefore && num == 30 && banked == 2 && stars == Json::parse(R"({"39":1})") &&
                   stats == Json::parse(kStatsBefore) && won == Json::parse(R"({"一心一意":1})");
        o.after = level == kLevel + 1 && filled == 0 && num == 27 && banked == 3 && stars == starred &&
                  stats["BoardsWon"] == 3 && stats["RecentLevels"] == counted &&
                  nlohmann::json::parse(won.dump()) == nlohmann::json::parse(_collectedAfter.dump());
        for (const auto& entry : fs::directory_iterator(data.Path() / "Save" / "user1")) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".tmp") || name.starts_with(".commit")) << name << " after the next start";
        }
        return o;
    }

    // Plays to the winning tap and kills the game: `frames` frames after it once they are answered,
    // or (frames < 0) `micros` microseconds after the tap is sent.
    Outcome KillAt(int frames, int micros, bool tap = true) const {
        TempDir data(DataParent());
        Prepare(data);
        PipedProcess game(QUILLFEN_BINARY, ScriptedRunArgs(data));
        game.Send("frames 60\npress HomeUI 0\nframes 10\ndump store\n");
        EXPECT_TRUE(StoreAnswer(game)) << "no board before the win";
        if (tap && frames >= 0) {
            game.Send(_winningTap + (frames > 0 ? "frames " + std::to_string(frames) + "\n" : "") + "dump store\n");
            EXPECT_TRUE(StoreAnswer(game));
            game.Kill(SIGKILL);
        } else if (tap) {
            game.Send(_winningTap + "frames 5\n");
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
            game.Kill(SIGKILL);
        } else {
            game.Kill(SIGKILL);
        }
        const ProcessResult end = game.Finish();
        EXPECT_EQ(end.exitCode, 128 + SIGKILL) << end.err;
        return NextStart(data);
    }

    // How long the winning tap takes, from sending it to the answer behind it.
    std::chrono::microseconds TimeOfTheWin() const {
        TempDir data(DataParent());
        Prepare(data);
        PipedProcess game(QUILLFEN_BINARY, ScriptedRunArgs(data));
        game.Send("frames 60\npress HomeUI 0\nframes 10\ndump store\n");
        EXPECT_TRUE(StoreAnswer(game));
        const auto sent = std::chrono::steady_clock::now();
        game.Send(_winningTap + "dump store\n");
        EXPECT_TRUE(StoreAnswer(game));
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent);
        game.Finish();
        return took;
    }

    // As the campaign's: a folder in memory holds the same files after a kill, without the waits.
    static fs::path DataParent() {
        std::error_code ec;
        return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    }

    std::string _answers, _winningTap;
    std::size_t _filledBefore = 0;
    Json _collectedAfter;   // the collection a win leaves
};

} // namespace

TEST_F(KillsInTheWin, EveryRecordIsBeforeOrEveryOneAfterTheWinWhereverTheKillFalls) {
    int before = 0, after = 0;
    const auto judge = [&](const Outcome& o, const std::string& when) {
        EXPECT_TRUE(o.before || o.after) << when << ": the next start holds " << o.shown;
        before += o.before;
        after += o.after;
    };
    judge(KillAt(0, 0, false), "before the winning tap");
    // Between frames: the tap's own frame done, then each of the frames the result screen opens in.
    for (int frames = 0; frames <= 4; ++frames) {
        const Outcome o = KillAt(frames, 0);
        EXPECT_TRUE(o.after) << frames << " frames after the tap: " << o.shown;
        judge(o, std::to_string(frames) + " frames after the tap");
    }
    // Inside the tap's frame, at moments spread over the time it takes.
    const auto took = TimeOfTheWin();
    constexpr int kMoments = 40;
    for (int k = 0; k < kMoments; ++k) {
        const int micros = static_cast<int>(took.count() * k / kMoments);
        judge(KillAt(-1, micros), std::to_string(micros) + " us after the tap");
    }
    std::printf("kills in the win (the tap answered after %lld us): %d left the level before, %d after\n",
                static_cast<long long>(took.count()), before, after);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}
