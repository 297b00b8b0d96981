// What stands on disk under the records is not always a record: temporaries of interrupted saves,
// links, FIFOs, folders, huge files, a Save/ that points elsewhere. And the order in which a save
// reaches the disk, watched through the file layer's seam.
#include "storage/FileOps.h"
#include "storage/LocalStorageKeys.h"
#include "storage/PosixFileOps.h"
#include "storage/StorageManager.h"
#include "storage/StorageTestSupport.h"
#include "engine/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Engine::LogSeverity;

// The level is the one field that differs between these records, so its number tells which save a
// file or the cache holds.
SampleStoData Level(int level) {
    SampleStoData d;
    d.CurrentLevel = level;
    return d;
}

// Gives the exact text a saved record should have on disk, so tests can compare whole files rather
// than decoded values.
std::string Text(const SampleStoData& d) { return nlohmann::ordered_json(d).dump(); }

// The drain comes first so that a queued write cannot add or rename files during the listing. The
// set removes any dependence on directory order, and a folder that does not exist makes the
// iterator throw.
std::set<std::string> NamesIn(const fs::path& folder) {
    StorageWriter::Drain();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class StorageFilesTest : public StorageFixture {
protected:
    fs::path UserDir() const { return DataFolder() / "Save" / "user1"; }
};

// ---------------------------------------------------------------------------------------------
// Temporaries

TEST_F(StorageFilesTest, EverySaveWritesThroughATemporaryOfItsOwn) {
    // A set drops duplicates, so fifty entries mean that fifty calls gave fifty different names.
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) names.insert(StorageManager::TemporaryName("Power"));
    EXPECT_EQ(names.size(), 50u);
    const std::string name = *names.begin();
    EXPECT_TRUE(name.starts_with(".Power." + std::to_string(::getpid()) + ".")) << name;
    EXPECT_TRUE(StorageManager::IsTemporaryOf(name, "Power"));
    // "Powe" is a prefix of "Power"; the key has to match in full, or one record's cleanup would
    // take another's temporaries.
    EXPECT_FALSE(StorageManager::IsTemporaryOf(name, "Powe"));
}

TEST_F(StorageFilesTest, TheStartRemovesOnlyTheTemporariesOfTheGamesOwnPattern) {
    StorageHelper::Save("Power", Level(3));
    // Makes the Load below count as a new start, which is when leftovers are removed.
    StorageHelper::ResetForTest();
    const std::vector<std::string> leftovers = {
        ".Power.tmp",                               // an earlier copy's
        ".Question.1234.0123456789abcdef.tmp",      // an interrupted run's
        "..unacknowledged.99.fedcba9876543210.tmp",
    };
    // The first name fits the pattern in full and is spared only for its process id, since such a
    // save may still be under way. The others each miss the pattern somewhere: no known record
    // name, a short random part, a process id that is no number, or no leading dot.
    const std::vector<std::string> kept = {
        ".Power." + std::to_string(::getpid()) + ".0123456789abcdef.tmp",   // a save of this very run
        ".notes.tmp", ".Power.tmp.bak", "Power.tmp", ".Power.12.short.tmp", ".Power.x1.0123456789abcdef.tmp",
        ".Unknown.1234.0123456789abcdef.tmp", "Power.unreadable-1", ".lock",
    };
    for (const std::string& name : leftovers) WriteFile(UserDir() / name, "{\"CurrentLevel\":9");
    for (const std::string& name : kept) WriteFile(UserDir() / name, "keep");

    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), Level(3));

    std::set<std::string> expected(kept.begin(), kept.end());
    // Besides the spared names, the folder holds the record saved above and the list of
    // unacknowledged keys that went with it.
    expected.insert({"Power", ".unacknowledged"});
    EXPECT_EQ(NamesIn(UserDir()), expected);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "removed 3 temporary")) << log.Dump();
}

// ---------------------------------------------------------------------------------------------
// Files that are not records

struct NotARecord {
    const char* name;
    // Puts the odd entry at the record's path; the second argument is a folder outside the records
    // for links to point into. A plain function pointer is enough because the lambdas capture
    // nothing.
    void (*make)(const fs::path& record, const fs::path& elsewhere);
    friend void PrintTo(const NotARecord& n, std::ostream* os) { *os << n.name; }
};

class StorageNotARecordTest : public StorageFilesTest, public ::testing::WithParamInterface<NotARecord> {};

TEST_P(StorageNotARecordTest, IsSetAsideUnreadAndTheNextSaveWritesARecordInItsPlace) {
    const fs::path record = UserDir() / "Question";
    const fs::path elsewhere = DataFolder() / "elsewhere";
    fs::create_directories(UserDir());
    // The target is a valid record with a level of its own, so following a link would load level
    // 40 instead of failing.
    WriteFile(elsewhere / "target", Text(Level(40)));
    GetParam().make(record, elsewhere);
    // A healthy neighbour, to show that one bad entry does not spoil the other records of the
    // folder.
    WriteFile(UserDir() / "Power", Text(Level(8)));

    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // stop the test here.
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Question"));   // and it does not hang

    EXPECT_TRUE(log.Contains(LogSeverity::Error, "set aside unread")) << log.Dump();
    struct stat aside {};
    // lstat looks at the entry itself. A stat would follow the moved link, and the looping one
    // could not be resolved at all.
    ASSERT_EQ(::lstat((UserDir() / "Question.unreadable-1").c_str(), &aside), 0) << log.Dump();
    StorageHelper::Save("Question", Level(2));
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), Level(8));
    Settle();
    // symlink_status does not follow links either, so a save written through a link at the
    // record's path would fail this check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(record)));
    EXPECT_EQ(ReadFile(record), Text(Level(2)));
    EXPECT_EQ(ReadFile(elsewhere / "target"), Text(Level(40)));   // what a link pointed to is untouched
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StorageNotARecordTest,
    ::testing::Values(
        NotARecord{"Fifo", [](const fs::path& r, const fs::path&) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); }},
        NotARecord{"LinkToAFile", [](const fs::path& r, const fs::path& e) { fs::create_symlink(e / "target", r); }},
        NotARecord{"LinkLoop", [](const fs::path& r, const fs::path&) { fs::create_symlink(r.filename(), r); }},
        NotARecord{"Folder", [](const fs::path& r, const fs::path&) { fs::create_directory(r); }},
        NotARecord{"AboveOneMebibyte",
                   [](const fs::path& r, const fs::path&) {
                       // The x's alone fill the limit and the JSON around them adds 11 bytes, so
                       // the file is just over it although its text is well formed.
                       WriteFile(r, "{\"Name\":\"" + std::string(StorageManager::MaxRecordBytes, 'x') + "\"}");
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StorageFilesTest, ARecordOfExactlyOneMebibyteIsStillRead) {
    SampleStoData big;
    // The default record's length is taken off the limit and the name fills the rest. An x needs
    // no escape, so each one adds exactly one byte.
    big.Name = std::string(StorageManager::MaxRecordBytes - Text(SampleStoData{}).size(), 'x');
    WriteFile(UserDir() / "Question", Text(big));
    // Guards the arithmetic above: if the file missed the limit by a byte, the load would prove
    // nothing about the boundary.
    ASSERT_EQ(fs::file_size(UserDir() / "Question"), StorageManager::MaxRecordBytes);
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Question"), big);
}

TEST_F(StorageFilesTest, ASaveFolderThatIsALinkGetsNoRecordWrittenWhereItPoints) {
    const fs::path elsewhere = DataFolder() / "elsewhere";
    // The user's folder exists behind the link, so a save that followed it would find a place to
    // write, and the empty listing below means something.
    fs::create_directories(elsewhere / "user1");
    fs::create_directory_symlink(elsewhere, DataFolder() / "Save");

    StorageHelper::Save("Power", Level(6));
    Settle();

    EXPECT_TRUE(NamesIn(elsewhere / "user1").empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "not a real folder")) << log.Dump();
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(6));   // play goes on from memory
    EXPECT_EQ(StorageHelper::LastSaveFailure(), SaveFailure::NotAFolder);
}

// ---------------------------------------------------------------------------------------------
// The order of a save, through the file layer

// The real calls, each written down with the name it concerns; one call can be made to fail.
class RecordingFileOps final : public FileOps {
public:
    // Holds writes, flushes, renames and unlinks only; the other calls pass through unrecorded.
    // This list has no lock, so the tests read it after Settle, once the writer is done.
    std::vector<std::string> calls;
    // Compared with the shortened form that Shown gives, such as "temp:Power". Empty means that no
    // flush is made to fail.
    std::string failFsyncOf;   // the name whose fsync fails with EIO
    int fsyncError = EIO;
    std::vector<std::thread::id> fsyncThreads;
    // Shared, because several flushes may wait for the same opening. A default-constructed future
    // is not valid, which leaves the flushes free.
    std::shared_future<void> gate;   // when set, every fsync waits for it
    // Atomic because the test thread polls it while the writer thread sets it.
    std::atomic<bool> held{false};   // a flush is waiting at the gate

    int OpenAt(int dir, const char* name, int flags, mode_t mode) override {
        const int fd = _real.OpenAt(dir, name, flags, mode);
        // Later calls carry only the descriptor, so its name is noted here. The system reuses
        // descriptor numbers, and each successful open overwrites the old entry.
        if (fd >= 0) _names[fd] = fs::path(name).filename().string();
        return fd;
    }
    int StatAt(int dir, const char* name, struct stat* st, int flags) override { return _real.StatAt(dir, name, st, flags); }
    int Fstat(int fd, struct stat* st) override { return _real.Fstat(fd, st); }
    ssize_t Read(int fd, void* buffer, std::size_t size) override { return _real.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        calls.push_back("write " + Shown(_names[fd]));
        return _real.Write(fd, data, size);
    }
    int Fsync(int fd) override {
        // The wait comes before the call is recorded, so a flush held at the gate shows in held
        // but not yet in calls.
        if (gate.valid()) {
            held = true;
            gate.wait();
        }
        fsyncThreads.push_back(std::this_thread::get_id());
        calls.push_back("fsync " + Shown(_names[fd]));
        // Fails the way the system call does, with errno set and -1 returned, and the real flush
        // is skipped.
        if (!failFsyncOf.empty() && Shown(_names[fd]) == failFsyncOf) {
            errno = fsyncError;
            return -1;
        }
        return _real.Fsync(fd);
    }
    int Close(int fd) override { return _real.Close(fd); }
    int MkdirAt(int dir, const char* name, mode_t mode) override { return _real.MkdirAt(dir, name, mode); }
    int RenameAt(int fromDir, const char* from, int toDir, const char* to) override {
        // Recorded before the real call runs, so an attempt that fails is listed too.
        calls.push_back("rename " + Shown(from) + " " + Shown(to));
        return _real.RenameAt(fromDir, from, toDir, to);
    }
    int UnlinkAt(int dir, const char* name, int flags) override {
        calls.push_back("unlink " + Shown(name));
        return _real.UnlinkAt(dir, name, flags);
    }

    // A temporary of a record shows as "temp:<record>"; the folder of the records as "folder".
    static std::string Shown(const std::string& name) {
        // Shortening hides the process id and the random part, which differ from run to run. Only
        // these two files are covered; a temporary of another record keeps its full name.
        for (const std::string& file : {std::string("Power"), StorageManager::UnacknowledgedFile})
            if (StorageManager::IsTemporaryOf(name, file)) return "temp:" + file;
        return name == "user1" ? "folder" : name;
    }

private:
    PosixFileOps _real;
    std::map<int, std::string> _names;
};

TEST_F(StorageFilesTest, ASaveWritesItsTemporaryFlushesItRenamesItAndFlushesTheFolderInThatOrder) {
    StorageHelper::Save("Power", Level(1));   // the folder and the list of unacknowledged records exist
    auto ops = std::make_shared<RecordingFileOps>();
    FileOps::Install(ops);

    StorageHelper::Save("Power", Level(2));
    Settle();

    // The content is flushed before the rename so that the record's name cannot come to stand for
    // unflushed data, and the folder is flushed last because the rename itself lives there. The
    // list is absent since "Power" was already on it.
    EXPECT_EQ(ops->calls, (std::vector<std::string>{"write temp:Power", "fsync temp:Power",
                                                    "rename temp:Power Power", "fsync folder"}));
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(2)));
}

TEST_F(StorageFilesTest, TheFrameNeverFlushesASaveTheWriterThreadDoes) {
    auto ops = std::make_shared<RecordingFileOps>();
    FileOps::Install(ops);
    std::promise<void> open;
    // Until the promise is fulfilled, each flush made through these file operations waits.
    ops->gate = open.get_future().share();

    // A save that flushed on this thread would wait for a gate that only this thread opens, and
    // the test would hang.
    StorageHelper::Save("Power", Level(1));   // returns while the disk holds the writer up
    StorageHelper::Save("Setting", Level(2));

    // Both reads are answered while the flushes are still held, so they cannot depend on a
    // finished write.
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(1));
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Setting"), Level(2));
    // Has to come before Settle, which otherwise would wait for a writer that cannot go on.
    open.set_value();
    Settle();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(ops->fsyncThreads.empty());
    for (const std::thread::id& thread : ops->fsyncThreads) EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(ReadFile(UserDir() / "Setting"), Text(Level(2)));
}

TEST_F(StorageFilesTest, SavesQueuedBehindASlowWriteLeaveOnlyTheLatestVersionToWrite) {
    StorageHelper::Save("Power", Level(1));
    auto ops = std::make_shared<RecordingFileOps>();
    FileOps::Install(ops);
    std::promise<void> open;
    ops->gate = open.get_future().share();

    StorageHelper::Save("Power", Level(2));   // the writer waits in its flush
    while (!ops->held) std::this_thread::yield();
    // Seven saves arrive while the writer is stuck with level 2. Each replaces the waiting one
    // before it, so that only level 9 is left to write.
    for (int level = 3; level <= 9; ++level) StorageHelper::Save("Power", Level(level));
    // A new start meanwhile reads what the file will hold.
    EXPECT_EQ(StorageManager::LoadFromLocalFile(std::string("user1"), "Power"), Text(Level(9)));
    open.set_value();
    Settle();

    // Eight saves after the install make two renames: level 2, already in its flush, is not called
    // back, and levels 3 to 8 never reach the disk.
    EXPECT_EQ(std::count(ops->calls.begin(), ops->calls.end(), "rename temp:Power Power"), 2);   // 2, then 9
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(9)));
}

struct FlushFailure {
    const char* name;
    int error;
    SaveFailure told;
    friend void PrintTo(const FlushFailure& f, std::ostream* os) { *os << f.name; }
};

class StorageFlushFailureTest : public StorageFilesTest, public ::testing::WithParamInterface<FlushFailure> {};

TEST_P(StorageFlushFailureTest, LeavesTheOldRecordAndNoTemporaryAndTheRecordCatchesUpLater) {
    StorageHelper::Save("Power", Level(1));
    auto ops = std::make_shared<RecordingFileOps>();
    // Only the record's own temporary fails; the flushes of the list and the folder go through.
    ops->failFsyncOf = "temp:Power";
    ops->fsyncError = GetParam().error;
    FileOps::Install(ops);
    int told = 0;
    struct Listener {
        int* told;
        void On(const EventBase&) { ++*told; }
    } listener{&told};
    EventManager::Subscribe<StorageHelper::SaveFailedEvent>(EventHandler::Of(&listener, &Listener::On));

    StorageHelper::Save("Power", Level(2));
    Settle();
    StorageHelper::Save("Power", Level(3));
    Settle();

    // The flush failed before the rename, so the old file was not touched and still holds level 1.
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(1)));
    EXPECT_EQ(NamesIn(UserDir()), (std::set<std::string>{"Power", ".unacknowledged"}));
    EXPECT_EQ(std::count(ops->calls.begin(), ops->calls.end(), "rename temp:Power Power"), 0);
    // The cache runs ahead of the disk: play sees level 3 while "Power" stays listed as unsaved.
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(3));
    EXPECT_EQ(StorageHelper::Unsaved(), (std::set<std::string>{"Power"}));
    EXPECT_EQ(told, 1);   // once for the cause, not once a save
    EXPECT_EQ(StorageHelper::LastSaveFailure(), GetParam().told);

    // The disk works again: the next save of another record brings this one up to date.
    ops->failFsyncOf.clear();
    // Saves a different record on purpose: "Power" has to be written along with it, without a save
    // of its own.
    StorageHelper::Save("Setting", Level(9));
    Settle();
    // Level 3, not 2: what is caught up is the latest text, not the first one that failed.
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(3)));
    EXPECT_TRUE(StorageHelper::Unsaved().empty());
    EXPECT_TRUE(log.Contains("saving works again")) << log.Dump();

    // A later failure of the same cause is told again.
    ops->failFsyncOf = "temp:Power";
    // The same error had been told already, but the success in between ended that spell, so the
    // count rises to 2.
    StorageHelper::Save("Power", Level(4));
    Settle();
    EXPECT_EQ(told, 2);
    // The handler points to a listener on this test's stack, so it must be gone before the test
    // returns.
    EventManager::UnSubscribe<StorageHelper::SaveFailedEvent>(EventHandler::Of(&listener, &Listener::On));
}

// EROFS and EACCES are told alike as read-only, a full disk has an answer of its own, and EIO
// falls under Other.
INSTANTIATE_TEST_SUITE_P(Errors, StorageFlushFailureTest,
                         ::testing::Values(FlushFailure{"Eio", EIO, SaveFailure::Other},
                                           FlushFailure{"DiskFull", ENOSPC, SaveFailure::DiskFull},
                                           FlushFailure{"ReadOnly", EROFS, SaveFailure::ReadOnly},
                                           FlushFailure{"NoPermission", EACCES, SaveFailure::ReadOnly}),
                         [](const auto& test) { return std::string(test.param.name); });

// Where the files alone do not last (the browser's copy to IndexedDB), a write is done only once
// the persist step after it says so, and a persist that fails is a failed save.
TEST_F(StorageFilesTest, AWriteIsDoneOnlyOnceThePersistStepAfterItSaysSo) {
    // The persist steps the writer thread started, each finished by hand.
    struct Persisting {
        // Needed because the persist callback adds steps on the writer thread while the test
        // finishes them on its own.
        std::mutex mutex;
        std::vector<std::function<void(std::exception_ptr)>> steps;
        void FinishAll(std::exception_ptr error) {
            std::vector<std::function<void(std::exception_ptr)>> taken;
            {
                std::lock_guard lock(mutex);
                // The steps are moved out under the lock and called after it is released. A
                // callback that led to another persist would otherwise lock this mutex a second
                // time.
                taken.swap(steps);
            }
            for (auto& finished : taken) finished(error);
        }
        std::size_t Count() {
            std::lock_guard lock(mutex);
            return steps.size();
        }
    };
    auto persisting = std::make_shared<Persisting>();
    // Only stores the callback and does not call it, so a write stays open until the test decides.
    // The lambda holds a shared_ptr of its own, which keeps the state alive as long as it is
    // installed.
    StorageWriter::SetPersist([persisting](std::function<void(std::exception_ptr)> finished) {
        std::lock_guard lock(persisting->mutex);
        persisting->steps.push_back(std::move(finished));
    });
    int done = 0;
    std::exception_ptr told;
    StorageWriter::Write("a", [](const std::string&) {}, "1", [&](std::exception_ptr error) { ++done, told = error; });
    Settle();
    EXPECT_EQ(persisting->Count(), 1u);
    // The write itself has run, since its persist step is waiting, yet its caller has not been
    // answered.
    EXPECT_EQ(done, 0);
    // A null exception_ptr reports success.
    persisting->FinishAll(nullptr);
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(told);

    // The browser keeps nothing (IndexedDB missing): the player is told, play goes on from memory.
    StorageHelper::Save("Power", Level(3));
    Settle();
    // The error code not_supported is what makes this failure show as NotKept below instead of as
    // a fault of the disk.
    persisting->FinishAll(
        std::make_exception_ptr(fs::filesystem_error("IndexedDB", DataFolder(), std::make_error_code(std::errc::not_supported))));
    Settle();
    EXPECT_EQ(StorageHelper::LastSaveFailure(), SaveFailure::NotKept);
    EXPECT_EQ(StorageHelper::Unsaved(), (std::set<std::string>{"Power"}));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(3));
    StorageWriter::SetPersist(nullptr);
    Settle();
    // Steps that were still collected get their answer too, so that no write is left waiting for
    // one.
    persisting->FinishAll(nullptr);
}

// Without threads (the browser build) the writer runs each write at once, on the calling thread,
// and its answer still comes on a later frame.
TEST_F(StorageFilesTest, WithoutThreadsAWriteRunsAtOnceAndIsAnsweredOnTheNextFrame) {
    Engine::WorkerThreads::SetInline(true);
    std::vector<std::thread::id> writers;
    int done = 0;
    // Both writes use the same key and both run. Nothing waits in a queue without threads, so the
    // second has no earlier one to replace.
    for (int i = 0; i < 2; ++i)
        StorageWriter::Write("a", [&](const std::string&) { writers.push_back(std::this_thread::get_id()); }, "1",
                             [&](std::exception_ptr) { ++done; });
    EXPECT_EQ(writers, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
    EXPECT_EQ(StorageWriter::Queued(), 0u);
    // Though both writes have finished, their callbacks are held back, so a caller is not answered
    // from inside its own Write.
    EXPECT_EQ(done, 0);
    // Stands for the next frame, on which the posted answers are delivered.
    Engine::MainThread::RunPosted();
    EXPECT_EQ(done, 2);
    StorageHelper::Save("Power", Level(5));
    // Read straight after the save, with no Settle between, because the write has already run on
    // this thread.
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(5)));
}

TEST_F(StorageFilesTest, ADataFolderThatIsAFileIsToldAsNotAFolder) {
    const fs::path file = DataFolder() / "data";
    WriteFile(file, "not a folder");
    // With a regular file as the data path, no folder for the records can be made beneath it.
    Engine::Platform::SetPersistentDataPath(file);

    StorageHelper::Save("Power", Level(5));
    Settle();

    EXPECT_EQ(StorageHelper::LastSaveFailure(), SaveFailure::NotAFolder);
    // The file in the way must keep its content; a failed save may not replace it with a folder or
    // a record.
    EXPECT_EQ(ReadFile(file), "not a folder");
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(5));
}

} // namespace
} // namespace Quillfen::Test
