// The real binary plays levels through a pipe (right and wrong taps, take-backs, wins, the result
// screen, replacements, the settings switches) and is killed with SIGKILL at random moments, over a
// thousand times on one data folder per host mode. After every kill each file under Save/ reads
// and fits its record class (a save together cut short after its commit point counts with the
// records its journal's temporaries hold, as the next start puts them in place); the next start
// leaves no temporary and reaches home; the level, the play time, the switches and every
// placement an answer of the game showed before the kill are still there, and the best stars
// stand for exactly the levels passed (a win moves both in one save). The figures are
// printed; any torn record, loss or failed start fails the test.
#include "engine/WallClock.h"
#include "foundation/TimerStorageData.h"
#include "game/IdiomCollectionStoData.h"
#include "game/LevelStarsStoData.h"
#include "game/StatsStoData.h"
#include "game/MissionStoData.h"
#include "game/PowerStoData.h"
#include "game/UpgradeStoData.h"
#include "host/LocalHost.h"
#include "host/RedStoData.h"
#include "runner/GameStart.h"
#include "storage/LocalStorageKeys.h"
#include "storage/SettingStoData.h"
#include "support/BoardDump.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

// Fewer under the sanitizers, where every start costs ten times as much.
constexpr int kKills = QUILLFEN_KILLS;
constexpr unsigned kDefaultSeed = 15;

// Why a record's text does not fit its class, or an empty text when it does.
template <class T>
std::string Misfit(const std::string& text) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) return "not a JSON object";
        (void)j.get<T>();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

const std::map<std::string, std::function<std::string(const std::string&)>>& RecordClasses() {
    static const std::map<std::string, std::function<std::string(const std::string&)>> classes = {
        {LocalStorageKeys::TimerPrefKey, Misfit<TimerStorageData>}, {LocalStorageKeys::SettingStoKey, Misfit<SettingStoData>},
        {LocalStorageKeys::PowerStoKey, Misfit<PowerStoData>},      {LocalStorageKeys::QuestionStoKey, Misfit<MissionStoData>},
        {LocalStorageKeys::UpgradeStoKey, Misfit<UpgradeStoData>},  {LocalStorageKeys::RedStoKey, Misfit<RedStoData>},
        {LocalStorageKeys::LevelStarsStoKey, Misfit<LevelStarsStoData>}, {LocalStorageKeys::StatsStoKey, Misfit<StatsStoData>},
        {LocalStorageKeys::IdiomCollectionStoKey, Misfit<IdiomCollectionStoData>},
    };
    return classes;
}

bool IsTemporary(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 5 && name.front() == '.' && name.ends_with(".tmp");
}

std::string Fits(const std::string& key, const std::string& text) {
    const auto& classes = RecordClasses();
    const auto found = classes.find(key);
    if (found == classes.end()) return "no record class has the key " + key;
    return found->second(text);
}

// What a kill left on disk: every problem found, and how many temporaries.
struct Disk {
    std::vector<std::string> problems;
    int temporaries = 0;
    int committed = 0;                     // records of a save together the next start puts in place
    std::map<std::string, Json> records;   // of the player whose records these runs keep
};

// A journal of records saved together names, for each key, the temporary that holds its text;
// the next start renames those still there over their records.
std::map<std::string, std::string> Journal(const fs::path& folder, std::vector<std::string>& problems) {
    const fs::path path = folder / ".commit";
    if (!fs::exists(path)) return {};
    try {
        return Json::parse(ReadFile(path)).get<std::map<std::string, std::string>>();
    } catch (const std::exception& error) {
        problems.push_back(path.string() + ": " + error.what());
        return {};
    }
}

Disk LookAtDisk(const fs::path& data, const std::string& user) {
    Disk disk;
    // A kill after a save together's commit point: its records are as the temporaries hold them.
    const std::map<std::string, std::string> journal = Journal(data / "Save" / user, disk.problems);
    std::set<std::string> committed;
    for (const auto& [key, temp] : journal) committed.insert(temp);
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        const std::string where = fs::relative(path, data).string();
        if (path.parent_path().filename() == user && (name == ".commit" || committed.contains(name))) continue;
        if (IsTemporary(path)) {
            ++disk.temporaries;
            continue;
        }
        const std::string text = ReadFile(path);
        if (path.parent_path() == data && name == Runner::GameStart::LockFileName) {
            // The folder's lock: a killed run leaves its pid in it, which the next start writes over.
            if (!text.empty() && text.find_first_not_of("0123456789") != text.size() - 1)
                disk.problems.push_back(where + ": holds " + text + ", not a pid");
            continue;
        }
        if (path.parent_path() == data && name == LocalHost::FileName) {
            // The local host's account: its cloud copy holds record texts as well.
            try {
                const Json account = Json::parse(text);
                if (!account.at("user_id").is_string()) disk.problems.push_back(where + ": user_id is not a string");
                if (account.contains("cloud") && !account["cloud"].is_null())
                    for (const auto& [key, record] : account["cloud"].items())
                        if (std::string why = Fits(key, record.get<std::string>()); !why.empty())
                            disk.problems.push_back(where + " cloud " + key + ": " + why);
            } catch (const std::exception& error) {
                disk.problems.push_back(where + ": " + error.what());
            }
            continue;
        }
        if (path.parent_path().parent_path() != data / "Save") {
            disk.problems.push_back(where + ": a file the game never writes");
            continue;
        }
        if (name == ".unacknowledged") {
            try {
                for (const auto& key : Json::parse(text).get<std::vector<std::string>>())
                    if (!RecordClasses().contains(key)) disk.problems.push_back(where + ": names " + key);
            } catch (const std::exception& error) {
                disk.problems.push_back(where + ": " + error.what());
            }
            continue;
        }
        // A record the game itself found unreadable and set aside counts as torn too.
        if (std::string why = Fits(name, text); !why.empty()) {
            disk.problems.push_back(where + ": " + why);
        } else if (path.parent_path().filename() == user) {
            disk.records[name] = Json::parse(text);
        }
    }
    for (const auto& [key, temp] : journal) {
        const fs::path path = data / "Save" / user / temp;
        if (!fs::exists(path)) continue;   // already renamed over its record
        ++disk.committed;
        const std::string text = ReadFile(path);
        if (std::string why = Fits(key, text); !why.empty())
            disk.problems.push_back(fs::relative(path, data).string() + " (for " + key + "): " + why);
        else
            disk.records[key] = Json::parse(text);
    }
    return disk;
}

std::string NowArgument(int run) {
    // Ten minutes on between starts: power recovers, and the days turn now and then.
    const Engine::Ticks ticks =
        Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0}) + static_cast<Engine::Ticks>(run) * 600 * 10'000'000LL;
    const Engine::LocalDateTime t = Engine::DateTimeFromTicks(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// One answer of the game: the screens, the board and the cache, asked together.
struct Answer {
    std::set<std::string> open;   // classes of the open screens
    Board board;
    Json store;
    bool Has(const std::string& screen) const { return open.contains(screen); }
};

std::optional<Json> StoredRecord(const Json& store, const std::string& key) {
    if (!store.is_object() || !store.contains(key)) return std::nullopt;
    return Json::parse(store[key].get<std::string>());
}

// What the game showed as saved in its answers, what was sent since that may change it, and what
// the last kill left on disk, which the next start must take up unchanged.
struct Saved {
    int level = 0;                 // the mission record's level
    long long playTicks = 0;       // the play-time record's total
    std::optional<Json> setting;
    bool settingSent = false;      // a switch was sent since
    // The last board shown: its level, question, cells and candidates.
    std::optional<Board> board;
    std::set<int> touched;         // cells a tap since may have emptied or filled anew
    bool replacementSent = false;  // an accepted replacement since
    std::map<std::string, Json> disk;   // the records after the last kill
    bool boardToCompare = false;        // no board has been shown since that kill

    void Take(const Answer& answer) {
        if (auto mission = StoredRecord(answer.store, LocalStorageKeys::QuestionStoKey))
            level = std::max(level, (*mission)["CurrentLevel"].get<int>());
        if (auto timer = StoredRecord(answer.store, LocalStorageKeys::TimerPrefKey))
            playTicks = std::max(playTicks, (*timer)["TotalTicks"].get<long long>());
        if (auto s = StoredRecord(answer.store, LocalStorageKeys::SettingStoKey)) setting = s;
        settingSent = false;
        if (answer.board.none) return;
        board = answer.board;
        touched.clear();
        replacementSent = false;
    }
    std::optional<Json> OnDisk(const std::string& key) const {
        const auto found = disk.find(key);
        if (found == disk.end()) return std::nullopt;
        return found->second;
    }
};

// The character of the candidate whose home is cell `home`.
std::optional<std::string> CandidateWord(const Board& board, int home) {
    for (const Slot& s : board.tray)
        if (s.home == home) return s.word;
    return std::nullopt;
}

// Where a board and the mission record it was built from disagree, or an empty text.
std::string BoardAgainstRecord(const Board& board, const Json& mission) {
    const int level = mission["CurrentLevel"].get<int>(), alter = mission["AlterId"].get<int>();
    if (board.head.at("level") != std::to_string(level))
        return "the board shows level " + board.head.at("level") + ", the record " + std::to_string(level);
    const std::string question = board.head.at("question");
    if (alter != 0 ? question != "alt:" + std::to_string(alter) : !question.starts_with("main:"))
        return "the board shows " + question + ", the record the alternative " + std::to_string(alter);
    std::map<int, std::string> placed;   // cell -> character, as the record has it
    for (const auto& [cell, home] : mission["AnswerStateDict"].items()) {
        const std::optional<std::string> word = CandidateWord(board, home.get<int>());
        if (!word) return "the record places candidate " + home.dump() + " the tray lacks";
        placed[std::stoi(cell)] = *word;
    }
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const Cell& c = board.cells[i];
        const auto found = placed.find(static_cast<int>(i));
        const bool filled = c.state == "right" || c.state == "wrong";
        if (found == placed.end() ? filled : !filled || c.word != found->second)
            return "cell " + std::to_string(i) + " is " + c.state + " " + c.word + ", the record has " +
                   (found == placed.end() ? std::string("nothing") : found->second) + ": " + board.States();
    }
    return {};
}

struct Figures {
    int kills = 0, killedInBoot = 0, torn = 0, lost = 0, restartsFailed = 0, temporariesLeft = 0,
        temporariesSurvived = 0, boardsCompared = 0, placementsKept = 0, taps = 0, wins = 0, replacements = 0,
        switches = 0, endedBeforeTheKill = 0, highestLevel = 0, wonOnOpening = 0, inCommit = 0;
};

// Kills the program after a delay unless the run is over first.
class Killer {
public:
    explicit Killer(const PipedProcess& game) : _game(game) {}
    ~Killer() { Disarm(); }
    void Arm(std::chrono::microseconds delay) {
        _thread = std::thread([this, until = Clock::now() + delay] {
            std::unique_lock lock(_mutex);
            if (!_wake.wait_until(lock, until, [this] { return _disarmed; })) {
                _game.Kill(SIGKILL);
                _fired = true;
            }
        });
    }
    bool Armed() const { return _thread.joinable(); }
    // Returns whether it killed the program.
    bool Disarm() {
        {
            std::lock_guard lock(_mutex);
            _disarmed = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
        return _fired;
    }

private:
    const PipedProcess& _game;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _disarmed = false, _fired = false;
};

class Campaign {
public:
    Campaign(std::string host, std::string user, unsigned seed) : _host(std::move(host)), _user(std::move(user)), _rng(seed) {}

    Figures Run(int kills) {
        for (int run = 0; _figures.kills < kills; ++run) {
            OneRun(run);
            if (_figures.endedBeforeTheKill > 0 || _figures.restartsFailed > 5) break;   // the messages say why
        }
        return _figures;
    }

private:
    void Problem(int& figure, const std::string& what) {
        ++figure;
        if (_reported++ < 20) ADD_FAILURE() << "--host " << _host << ", start " << _run << ": " << what;
    }

    // Sends lines and the three dumps; nothing when the game is gone.
    std::optional<Answer> Ask(PipedProcess& game, const std::string& lines) {
        try {
            game.Send(lines + "dump screens\ndump board\ndump store\n");
        } catch (const std::exception&) {
            return std::nullopt;
        }
        Answer answer;
        std::string boardLines;
        while (std::optional<std::string> line = game.ReadLine(20000)) {
            if (line->starts_with("{")) {
                answer.board = ParseLastBoard(boardLines);
                try {
                    answer.store = Json::parse(*line);
                } catch (const std::exception&) {
                    return std::nullopt;   // cut off by the kill
                }
                return answer;
            }
            if (line->starts_with("screen ")) {
                std::istringstream words(*line);
                std::string kind, screen, code, state;
                words >> kind >> screen >> code >> state;
                if (state == "open") answer.open.insert(screen);
            } else {
                boardLines += *line + "\n";
            }
        }
        return std::nullopt;
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // The next lines to send for what the game shows, chosen at random among what a player does.
    std::string NextMove(const Answer& a) {
        static const std::set<std::string> background = {"GlobalClickEffectUI", "HomeUI", "GameUI", "ResultUI",
                                                         "LoginUI", "LoadingMaskUI", "LoadingPageUI",
                                                         "SimpleTipsUI", "BezierRainUI"};
        const auto press = [](const std::string& screen, int arg) {
            return "press " + screen + " " + std::to_string(arg) + "\nframes 3\n";
        };
        if (Chance(3)) {
            // Answers of a setting page the game never opened: they must change no switch.
            static const int switches[] = {1, -1, 2, -2};
            return "reply OnOpenSetting {\"msg\":" + std::to_string(switches[Pick(4)]) + "}\n";
        }
        if (a.Has("QuestionReplaceUI")) {
            if (!Chance(75)) return press("QuestionReplaceUI", 0);
            _saved.replacementSent = true;
            ++_figures.replacements;
            return press("QuestionReplaceUI", 1);
        }
        if (a.Has("GameHelpUI")) return press("GameHelpUI", Chance(80) ? 0 : 2);
        if (a.Has("SettingUI")) {
            if (Chance(40)) return press("SettingUI", 0);
            ++_figures.switches;
            _saved.settingSent = true;
            return press("SettingUI", 1 + Pick(3));
        }
        for (const std::string& screen : a.open)
            if (!background.contains(screen))   // power, upgrade and advert screens: their button 0
                return (screen == "PowerGetUI" ? "clock +1800\n" : "") + press(screen, 0);
        if (a.Has("ResultUI")) return press("ResultUI", Chance(85) ? 0 : 1);
        if (a.Has("GameUI") && !a.board.none && !a.board.cells.empty()) {
            const Board& b = a.board;
            std::vector<int> wrong;
            for (std::size_t i = 0; i < b.cells.size(); ++i)
                if (b.cells[i].state == "wrong") wrong.push_back(static_cast<int>(i));
            const bool cursor = b.Cursor() != "none";
            if (!wrong.empty() && (!cursor || Chance(40))) {
                const int cell = wrong[Pick(static_cast<int>(wrong.size()))];
                _saved.touched.insert(cell);
                return "tap-cell " + std::to_string(cell) + "\n";
            }
            if (Chance(2)) return press("GameUI", 0);
            if (!cursor) return "frames 3\n";
            const int cell = std::stoi(b.Cursor());
            int home = Chance(22) ? b.WrongCandidate(cell) : -1;
            if (home < 0) home = b.RightCandidate(cell);
            if (home < 0) return "frames 3\n";
            _saved.touched.insert(cell);   // a wrong placement at the cursor is replaced
            ++_figures.taps;
            return "tap-candidate " + std::to_string(home) + "\n";
        }
        if (a.Has("HomeUI")) return press("HomeUI", Chance(88) ? 0 : 1);
        return "frames 3\n";
    }

    // The first board after a kill is built from the mission record the kill left.
    void CompareBoard(const Board& board) {
        if (!_saved.boardToCompare) return;
        _saved.boardToCompare = false;
        const std::optional<Json> mission = _saved.OnDisk(LocalStorageKeys::QuestionStoKey);
        if (!mission) return;
        ++_figures.boardsCompared;
        if (const std::string why = BoardAgainstRecord(board, *mission); !why.empty())
            return Problem(_figures.lost, "the first board after the kill: " + why);
        _figures.placementsKept += static_cast<int>((*mission)["AnswerStateDict"].size());
    }

    // The first answer of a start holds the records the kill left: mission and switches as they
    // were, play time not behind.
    void CompareStart(const Answer& a) {
        for (const std::string& key : {LocalStorageKeys::QuestionStoKey, LocalStorageKeys::SettingStoKey}) {
            const std::optional<Json> disk = _saved.OnDisk(key), cached = StoredRecord(a.store, key);
            if (disk && cached != disk)
                Problem(_figures.lost, "the start took " + key + " " + (cached ? cached->dump() : std::string("none")) +
                                           " instead of " + disk->dump() + " the kill left");
        }
        const std::optional<Json> disk = _saved.OnDisk(LocalStorageKeys::TimerPrefKey),
                                  cached = StoredRecord(a.store, LocalStorageKeys::TimerPrefKey);
        if (disk && (!cached || (*cached)["TotalTicks"].get<long long>() < (*disk)["TotalTicks"].get<long long>()))
            Problem(_figures.lost, "the play time went back from " + (*disk)["TotalTicks"].dump() + " to " +
                                       (cached ? (*cached)["TotalTicks"].dump() : std::string("none")));
    }

    // The files a kill left: every record readable, nothing an answer showed as saved missing.
    void CompareDisk() {
        Disk disk = LookAtDisk(_data.Path(), _user);
        for (const std::string& problem : disk.problems)
            if (_knownBad.insert(problem.substr(0, problem.find(':'))).second) Problem(_figures.torn, problem);
        _tornBefore = !disk.problems.empty();
        _figures.temporariesLeft += disk.temporaries;
        if (disk.committed > 0) ++_figures.inCommit;
        _saved.disk = std::move(disk.records);
        _saved.boardToCompare = true;
        const std::optional<Json> mission = _saved.OnDisk(LocalStorageKeys::QuestionStoKey);
        if (_saved.level > 0 && (!mission || (*mission)["CurrentLevel"].get<int>() < _saved.level))
            Problem(_figures.lost, "the mission record on disk is behind level " + std::to_string(_saved.level));
        // The campaign plays from level 1 on, so every level passed has its stars and no other does.
        if (mission) {
            const int passed = (*mission)["CurrentLevel"].get<int>() - 1;
            const std::optional<Json> stars = _saved.OnDisk(LocalStorageKeys::LevelStarsStoKey);
            const Json dict = stars ? (*stars)["StarsDict"] : Json::object();
            bool together = static_cast<int>(dict.size()) == passed;
            for (const auto& [level, best] : dict.items()) together = together && std::stoi(level) <= passed;
            if (!together)
                Problem(_figures.lost, "level " + std::to_string(passed + 1) + " is in play, the stars on disk are " + dict.dump());
            // Nor is a win counted in the statistics without the level it passed, or the other way round.
            const std::optional<Json> stats = _saved.OnDisk(LocalStorageKeys::StatsStoKey);
            const int won = stats ? (*stats)["BoardsWon"].get<int>() : 0;
            if (won != passed)
                Problem(_figures.lost, "level " + std::to_string(passed + 1) + " is in play, the statistics count " +
                                           std::to_string(won) + " wins");
        }
        const std::optional<Json> timer = _saved.OnDisk(LocalStorageKeys::TimerPrefKey);
        if (_saved.playTicks > 0 && (!timer || (*timer)["TotalTicks"].get<long long>() < _saved.playTicks))
            Problem(_figures.lost, "the play-time record on disk is behind " + std::to_string(_saved.playTicks));
        if (_saved.setting && !_saved.settingSent && _saved.OnDisk(LocalStorageKeys::SettingStoKey) != _saved.setting)
            Problem(_figures.lost, "the switches on disk are not " + _saved.setting->dump());
        // Every placement the last board showed is in the record, unless taken back or replaced since.
        if (!mission || !_saved.board || _saved.replacementSent ||
            _saved.board->head.at("level") != (*mission)["CurrentLevel"].dump())
            return;
        const Board& shown = *_saved.board;
        for (std::size_t i = 0; i < shown.cells.size(); ++i) {
            const Cell& c = shown.cells[i];
            if ((c.state != "right" && c.state != "wrong") || _saved.touched.contains(static_cast<int>(i))) continue;
            const Json& answers = (*mission)["AnswerStateDict"];
            const auto home = answers.find(std::to_string(i));
            const std::optional<std::string> word =
                home == answers.end() ? std::nullopt : CandidateWord(shown, home->get<int>());
            if (word != c.word)
                Problem(_figures.lost, "cell " + std::to_string(i) + " of level " + shown.head.at("level") + " showed " +
                                           c.state + " " + c.word + " before the kill; the record on disk: " +
                                           answers.dump());
        }
    }

    void OneRun(int run) {
        _run = run;
        PipedProcess game(QUILLFEN_BINARY, {"--headless", "--data-dir", _data.Str(), "--host", _host, "--seed",
                                            std::to_string(_rng()), "--now", NowArgument(run), "--script", "-"});
        const auto spawned = Clock::now();
        Killer killer(game);
        // One start in five is killed at any moment of its boot (as long as the boots so far took),
        // two at any moment of the play that follows, and two within a tap (the saves it makes and
        // the upload behind them).
        const int when = Pick(5);
        if (when == 0) killer.Arm(std::chrono::microseconds(Pick(static_cast<int>(_bootMicroseconds))));
        const int tapToKill = when >= 3 ? Pick(15) : -1;

        bool home = false, boardSeen = false;
        std::optional<Answer> answer = Ask(game, "frames 60\n");
        if (answer) {
            const double boot = std::chrono::duration<double, std::micro>(Clock::now() - spawned).count();
            _bootMicroseconds += (boot - _bootMicroseconds) / 8;
            home = answer->Has("HomeUI");
            if (!home) Problem(_figures.restartsFailed, "the start did not reach home");
            for (const auto& entry : fs::recursive_directory_iterator(_data.Path()))
                if (IsTemporary(entry.path()))
                    Problem(_figures.temporariesSurvived, entry.path().string() + " survived the start");
            CompareStart(*answer);
            _saved.Take(*answer);
            if (when == 1 || when == 2) killer.Arm(std::chrono::microseconds(Pick(25'000)));
        }
        // Played until the kill comes.
        for (int moves = 0; answer; ++moves) {
            if (!answer->board.none && !boardSeen) {
                boardSeen = true;
                CompareBoard(answer->board);
            }
            // The kill left a finished board: it was won as it opened, before any answer showed it.
            if (!boardSeen && answer->Has("ResultUI") && _saved.boardToCompare) {
                _saved.boardToCompare = false;
                ++_figures.wonOnOpening;
            }
            const std::string move = NextMove(*answer);
            if (!killer.Armed() && moves >= tapToKill && (move.starts_with("tap-candidate") || moves >= tapToKill + 20))
                killer.Arm(std::chrono::microseconds(Pick(400)));
            answer = Ask(game, move);
            if (!answer) break;
            const int levelBefore = _saved.level;
            _saved.Take(*answer);
            if (levelBefore > 0) _figures.wins += _saved.level - levelBefore;
        }
        const bool killed = killer.Disarm();
        const ProcessResult end = game.Finish();
        if (!killed || end.exitCode != 128 + SIGKILL) {
            // Before home it is the start that failed; later a crash in play or a line the game refused.
            const std::string tail = end.err.substr(end.err.size() > 1500 ? end.err.size() - 1500 : 0);
            Problem(home ? _figures.endedBeforeTheKill : _figures.restartsFailed,
                    "the run ended with status " + std::to_string(end.exitCode) + " before its kill:\n" + tail);
            return;
        }
        ++_figures.kills;
        if (!home) ++_figures.killedInBoot;
        // The game's own word for a record it could not read, unless the files already told.
        for (const char* line : {"unreadable file kept as", "does not fit its record", "is not a JSON record"})
            if (!_tornBefore && end.err.find(line) != std::string::npos)
                Problem(_figures.torn, std::string("the game logged \"") + line + "\"");
        CompareDisk();
        _figures.highestLevel = std::max(_figures.highestLevel, _saved.level);
    }

    // A kill leaves the page cache as it was, so a folder in memory ends up with the same files as
    // one on disk; it only spares the waits for the disk, and more kills fit in the time.
    static fs::path DataParent() {
        std::error_code ec;
        return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    }

    std::string _host, _user;
    std::mt19937 _rng;
    TempDir _data{DataParent()};
    Saved _saved;
    Figures _figures;
    std::set<std::string> _knownBad;   // files counted as torn already
    bool _tornBefore = false;
    double _bootMicroseconds = 20'000;   // a running mean of the time to the first answer
    int _run = 0, _reported = 0;
};

// QUILLFEN_KILL_SEED and QUILLFEN_KILL_COUNT replay or shorten a campaign by hand.
unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : otherwise;
}

struct HostMode {
    const char* name;
    const char* host;
    const char* user;   // whose records the runs keep
    friend void PrintTo(const HostMode& m, std::ostream* os) { *os << m.name; }
};

class KillsDuringPlay : public ::testing::TestWithParam<HostMode> {};

TEST_P(KillsDuringPlay, LoseNothingSavedAndEveryNextStartReachesHome) {
    const HostMode& mode = GetParam();
    const unsigned seed = FromEnvironment("QUILLFEN_KILL_SEED", kDefaultSeed);
    const int kills = static_cast<int>(FromEnvironment("QUILLFEN_KILL_COUNT", kKills));
    const auto start = Clock::now();
    Campaign campaign(mode.host, mode.user, seed);
    const Figures f = campaign.Run(kills);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("kills --host %s seed %u: %d kills (%d in the boot), %d torn, %d lost, %d restarts failed, "
                "%d temporaries survived a start, %d runs ended before their kill; %d temporaries left by kills, %d kills inside a "
                "committed save together, %d boards and %d placements "
                "compared (%d won as they opened), %d taps, %d wins, %d replacements, %d switches, level %d reached, %.1f s\n",
                mode.host, seed, f.kills, f.killedInBoot, f.torn, f.lost, f.restartsFailed, f.temporariesSurvived,
                f.endedBeforeTheKill,
                f.temporariesLeft, f.inCommit, f.boardsCompared, f.placementsKept, f.wonOnOpening, f.taps, f.wins, f.replacements, f.switches,
                f.highestLevel, seconds);
    std::fflush(stdout);
    EXPECT_GE(f.kills, kills);
    EXPECT_EQ(f.torn, 0);
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.restartsFailed, 0);
    EXPECT_EQ(f.temporariesSurvived, 0);
    EXPECT_EQ(f.endedBeforeTheKill, 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, KillsDuringPlay,
                         ::testing::Values(HostMode{"WithoutAHost", "none", "user1"},
                                           HostMode{"WithTheLocalHost", "local", "user1"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
