// Files in the data folder that are not what they seem, and folders that cannot be written: the
// real binary starts, plays and quits; no read hangs, nothing is written outside the data folder,
// the player is told when progress is not saved and the records catch up once they can be written.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const std::string kBootThenDump = "frames 600\ndump screens\nquit\n";
const std::string kToBoard = "frames 60\npress HomeUI 0\nframes 10\npress GameHelpUI 0\nframes 5\n";

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

ProcessResult Boot(const TempDir& data, const std::string& host = "none", const std::string& script = kBootThenDump) {
    auto args = ScriptedRunArgs(data);
    args.insert(args.end(), {"--host", host});
    return RunQuillfen(args, script);
}

fs::path UserDir(const TempDir& data) { return data.Path() / "Save" / "user1"; }

bool IsFifo(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A folder the game may not write: mode 0555 for a user, immutable for root (who writes anyway).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : _folder(std::move(folder)) {}
    ~ReadOnlyFolder() { Undo(); }
    bool Make() {
        _root = ::geteuid() == 0;
        _made = _root ? RunProcess("/usr/bin/chattr", {"+i", _folder.string()}).exitCode == 0
                      : ::chmod(_folder.c_str(), 0555) == 0;
        return _made;
    }
    void Undo() {
        if (!_made) return;
        if (_root)
            RunProcess("/usr/bin/chattr", {"-i", _folder.string()});
        else
            ::chmod(_folder.c_str(), 0755);
        _made = false;
    }

private:
    fs::path _folder;
    bool _root = false, _made = false;
};

} // namespace

TEST(HostileFiles, AFifoInPlaceOfTheHostFileOrARecordNeitherHangsTheStartNorIsRead) {
    TempDir data;
    fs::create_directories(UserDir(data));
    ASSERT_EQ(::mkfifo((data.Path() / "host-local.json").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((UserDir(data) / "Question").c_str(), 0644), 0);

    auto run = Boot(data, "local");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, "a FIFO")) << run.err;
    // Both are kept aside as they were; a new account and a new record took their places.
    EXPECT_TRUE(IsFifo(data.Path() / "host-local.json.unreadable")) << run.err;
    EXPECT_TRUE(IsFifo(UserDir(data) / "Question.unreadable-1")) << run.err;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.Path() / "host-local.json")));
    EXPECT_EQ(Json::parse(ReadFile(data.Path() / "host-local.json"))["user_id"], "user1");
    EXPECT_EQ(Json::parse(ReadFile(UserDir(data) / "Question"))["CurrentLevel"], 1);
}

TEST(HostileFiles, APlayerFolderThatIsALinkGetsNoRecordWrittenWhereItPoints) {
    TempDir data, elsewhere;
    fs::create_directories(data.Path() / "Save");
    fs::create_directory_symlink(elsewhere.Path(), UserDir(data));

    auto run = Boot(data);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out << run.err;
    EXPECT_TRUE(NamesIn(elsewhere.Path()).empty());
    EXPECT_TRUE(fs::is_symlink(UserDir(data)));   // left as it was
    EXPECT_TRUE(Has(run.err, "not a real folder")) << run.err;
    EXPECT_TRUE(Has(run.err, "进度暂时无法保存：存档夹有误")) << run.err;
}

TEST(HostileFiles, ARecordThatIsALinkIsSetAsideAndWhatItPointsToStaysUntouched) {
    TempDir data, elsewhere;
    const std::string outside = R"({"CurrentLevel":30,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})";
    WriteFile(elsewhere.Path() / "Question", outside);
    fs::create_directories(UserDir(data));
    fs::create_symlink(elsewhere.Path() / "Question", UserDir(data) / "Question");

    auto run = Boot(data, "none", kToBoard + "dump board\nquit\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ParseLastBoard(run.out).head.at("level"), "1") << run.out;   // the link was not followed
    EXPECT_EQ(ReadFile(elsewhere.Path() / "Question"), outside);
    EXPECT_TRUE(fs::is_symlink(UserDir(data) / "Question.unreadable-1"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(UserDir(data) / "Question")));
}

TEST(HostileFiles, ABigRecordIsSetAsideUnread) {
    TempDir data;
    WriteFile(RecordPath(data, "Question"), R"({"CurrentLevel":12,"AlterId":0,"AnswerStateDict":{},"Pad":")");
    fs::resize_file(RecordPath(data, "Question"), 50u << 20);   // 50 MB, most of it a hole

    auto run = Boot(data, "none", kToBoard + "dump board\nquit\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ParseLastBoard(run.out).head.at("level"), "1") << run.out;
    EXPECT_TRUE(Has(run.err, "52428800 bytes")) << run.err;
    EXPECT_EQ(fs::file_size(UserDir(data) / "Question.unreadable-1"), 50u << 20);
}

TEST(HostileFiles, AUserIdTooLongForAFolderNameStillKeepsItsRecordsAcrossRuns) {
    TempDir data;
    const std::string id(400, 'k');
    const std::string script = "frames 60\nreply OnRequestUserInfo {\"msg\":{\"coin\":0,\"user_id\":\"" + id +
                               "\"}}\nframes 10\npress HomeUI 0\nframes 10\npress GameHelpUI 0\nframes 5\n";
    // The first run plays one right tap for the long id; the second finds it.
    PipePlayer first(ScriptedRunArgs(data));
    first.Send(script);
    const Board board = first.Look();
    const int cell = std::stoi(board.Cursor());
    first.Send("tap-candidate " + std::to_string(board.RightCandidate(cell)) + "\n");
    ASSERT_EQ(first.Look().cells.at(cell).state, "right");
    const ProcessResult firstRun = first.Finish();
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;
    EXPECT_FALSE(Has(firstRun.err, "memory only")) << firstRun.err;

    std::vector<std::string> folders;
    for (const std::string& name : NamesIn(data.Path() / "Save"))
        if (name.starts_with("%kkkk")) folders.push_back(name);
    ASSERT_EQ(folders.size(), 1u) << firstRun.err;
    EXPECT_LE(folders[0].size(), 100u);
    EXPECT_TRUE(fs::is_regular_file(data.Path() / "Save" / folders[0] / "Question"));

    auto second = RunQuillfen(ScriptedRunArgs(data), script + "dump board\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(ParseLastBoard(second.out).cells.at(cell).state, "right") << second.out;
}

TEST(HostileFiles, AReadOnlyFolderIsToldOncePlayGoesOnAndTheRecordsCatchUpWhenItCanBeWrittenAgain) {
    TempDir data;
    auto first = Boot(data);   // the player's folder and records exist
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string questionBefore = ReadFile(RecordPath(data, "Question"));

    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 30\n");
    player.Screens();   // the boot has saved what it saves
    ReadOnlyFolder readOnly(UserDir(data));
    if (!readOnly.Make()) GTEST_SKIP() << "this file system cannot make a folder read-only";

    player.Send(kToBoard);
    const Board board = player.Look();
    const int cell = std::stoi(board.Cursor());
    player.Send("tap-candidate " + std::to_string(board.RightCandidate(cell)) + "\n");
    const Board after = player.Look();   // once the failed write is through
    EXPECT_EQ(after.cells.at(cell).state, "right");   // play goes on from memory
    player.Send("frames 5\n");          // its answer, then the tip
    EXPECT_TRUE(Has(player.Screens(), "screen SimpleTipsUI 5 open"));
    player.Send("wait 3\n");   // the play-time record is saved, and fails, on the way
    player.Screens();
    EXPECT_EQ(ReadFile(RecordPath(data, "Question")), questionBefore);

    // Writable again: with the play-time record's next save the placement reaches the disk.
    readOnly.Undo();
    player.Send("wait 6\n");
    player.Screens();
    const Json question = Json::parse(ReadFile(RecordPath(data, "Question")));
    EXPECT_EQ(question["AnswerStateDict"].size(), 1u) << question.dump();
    player.Send("frames 3\n");   // the writes' answers
    player.Screens();
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // One notice for the cause, though several saves failed.
    std::size_t notices = 0;
    for (std::size_t at = run.err.find("进度暂时无法保存：文件夹只读"); at != std::string::npos;
         at = run.err.find("进度暂时无法保存：文件夹只读", at + 1))
        ++notices;
    EXPECT_EQ(notices, 1u) << run.err;
    EXPECT_TRUE(Has(run.err, "saving works again")) << run.err;
    for (const std::string& name : NamesIn(UserDir(data))) EXPECT_FALSE(name.ends_with(".tmp")) << name;

    // A later run plays on from the placement.
    auto later = Boot(data, "none", kToBoard + "dump board\nquit\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(ParseLastBoard(later.out).cells.at(cell).state, "right") << later.out;
}

TEST(HostileFiles, ADataFolderThatIsAFileIsToldAndPlayGoesOn) {
    TempDir parent;
    const fs::path file = parent.Path() / "data";
    WriteFile(file, "a file where the data folder should be");
    auto run = RunQuillfen({"--headless", "--data-dir", file.string(), "--now", "2026-12-23T10:00:00", "--script", "-"},
                           kToBoard + "dump board\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ParseLastBoard(run.out).head.at("level"), "1") << run.out;
    EXPECT_TRUE(Has(run.err, "进度暂时无法保存：存档夹有误")) << run.err;
    EXPECT_EQ(ReadFile(file), "a file where the data folder should be");
}

// The log: one short line a save, the whole cloud copy only when the environment asks for it.
TEST(SaveLog, EachSaveIsOneShortLineAndTheCloudCopyIsLoggedWholeOnlyWhenAsked) {
    const std::string script = kToBoard + "dump board\nquit\n";
    const auto run = [&](bool whole) {
        TempDir data;
        if (whole) ::setenv("QUILLFEN_LOG_ENVELOPES", "1", 1);
        auto result = Boot(data, "local", script);
        ::unsetenv("QUILLFEN_LOG_ENVELOPES");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.err;
    };
    const std::string quiet = run(false), whole = run(true);

    EXPECT_TRUE(Has(quiet, "ZZ[StorageHelper]: Save Question, ")) << quiet;
    EXPECT_TRUE(Has(quiet, "type=20005; eval of ")) << quiet;
    EXPECT_FALSE(Has(quiet, "SaveUserData, {")) << quiet;
    EXPECT_FALSE(Has(quiet, "\"data\":\"{")) << quiet;
    EXPECT_TRUE(Has(whole, "SaveUserData, {\"")) << whole;
    EXPECT_TRUE(Has(whole, "\"data\":\"{")) << whole;
    // Per upload line, not the whole log: how many uploads a run logs follows the writer's timing.
    const auto uploadLineLength = [](const std::string& log) {
        std::size_t lines = 0, bytes = 0, start = 0;
        while (start < log.size()) {
            const std::size_t end = std::min(log.find('\n', start), log.size());
            if (log.substr(start, end - start).find("type=20005") != std::string::npos) {
                ++lines;
                bytes += end - start;
            }
            start = end + 1;
        }
        return lines == 0 ? std::size_t{0} : bytes / lines;
    };
    EXPECT_LT(uploadLineLength(quiet) * 2, uploadLineLength(whole));
}
