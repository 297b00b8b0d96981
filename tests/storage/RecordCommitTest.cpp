// Records saved together through the journal: a crash before any call that changes the disk
// leaves, once the next start has finished what it found, every record as it was before or every
// one as it is after; a journal never undoes a later save, and one that is not ours renames nothing.
#include "storage/FileOps.h"
#include "storage/PosixFileOps.h"
#include "storage/RecordCommit.h"
#include "storage/StorageManager.h"
#include "storage/StorageTestSupport.h"
#include "storage/StorageWriter.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;

// The real calls until the n-th that would change the disk (a create, a write, a flush, a rename,
// a removal); from there on every call fails, as if the process had been killed at that moment.
class CrashingFileOps final : public FileOps {
public:
    // crashAt counts from 0: with 0 the very first changing call fails, with 2 two of them go
    // through and the third fails.
    explicit CrashingFileOps(int crashAt) : _crashAt(crashAt) {}
    bool Crashed() const { return _crashed; }

    int OpenAt(int dir, const char* name, int flags, mode_t mode) override {
        // Only an open that may create a file counts as a change. The && keeps plain opens out of
        // the count, so the crash points match calls that could leave a different disk behind;
        // after the crash plain opens fail too, on the next line.
        if ((flags & O_CREAT) && Change()) return Fail();
        return _crashed ? Fail() : _real.OpenAt(dir, name, flags, mode);
    }
    int StatAt(int dir, const char* name, struct stat* st, int flags) override {
        return _crashed ? Fail() : _real.StatAt(dir, name, st, flags);
    }
    int Fstat(int fd, struct stat* st) override { return _crashed ? Fail() : _real.Fstat(fd, st); }
    ssize_t Read(int fd, void* buffer, std::size_t size) override { return _crashed ? Fail() : _real.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Change() ? Fail() : _real.Write(fd, data, size);
    }
    int Fsync(int fd) override { return Change() ? Fail() : _real.Fsync(fd); }
    // It works even after the crash, so the many crashed runs of one test don't pile up open
    // descriptors.
    int Close(int fd) override { return _real.Close(fd); }   // the kernel closes a killed process's files
    int MkdirAt(int dir, const char* name, mode_t mode) override { return Change() ? Fail() : _real.MkdirAt(dir, name, mode); }
    int RenameAt(int fromDir, const char* from, int toDir, const char* to) override {
        return Change() ? Fail() : _real.RenameAt(fromDir, from, toDir, to);
    }
    int UnlinkAt(int dir, const char* name, int flags) override { return Change() ? Fail() : _real.UnlinkAt(dir, name, flags); }

private:
    // Every changing call passes through here before it touches the disk, and the call that
    // reaches crashAt is itself not carried out. Once _crashed is set the count stands still and
    // the answer stays true, so clean-up code that runs after the failure can't alter the disk
    // either.
    bool Change() {
        if (!_crashed && _changes++ == _crashAt) _crashed = true;
        return _crashed;
    }
    // Answers the way a failed POSIX call does, with -1 and errno set, so the code under test
    // takes its ordinary error path.
    static int Fail() {
        errno = EIO;
        return -1;
    }
    PosixFileOps _real;
    int _crashAt;
    int _changes = 0;
    bool _crashed = false;
};

// Both maps hold the same keys, and each key has a different text in the two. A mixture, such as
// Question at level 5 with Power still at 30, therefore equals neither map and is caught.
const std::map<std::string, std::string> kBefore = {
    {"Question", R"({"CurrentLevel":4,"AnswerStateDict":{"1":1}})"}, {"Power", R"({"Num":30})"}, {"RedSto", R"({"MissionRpNum":2})"}};
const std::map<std::string, std::string> kAfter = {
    {"Question", R"({"CurrentLevel":5,"AnswerStateDict":{}})"}, {"Power", R"({"Num":27})"}, {"RedSto", R"({"MissionRpNum":3})"}};

class RecordCommitTest : public StorageFixture {
protected:
    fs::path UserDir() const { return DataFolder() / "Save" / "user1"; }
    void Store(const std::map<std::string, std::string>& records) const {
        for (const auto& [key, text] : records) WriteFile(UserDir() / key, text);
    }
    // Reads just the keys of kBefore, so a journal or temporary file lying in the folder doesn't
    // disturb a comparison with kBefore or kAfter.
    std::map<std::string, std::string> Stored() const {
        std::map<std::string, std::string> records;
        for (const auto& [key, text] : kBefore) records[key] = ReadFile(UserDir() / key);
        return records;
    }
};

} // namespace

TEST_F(RecordCommitTest, ACrashAtAnyCallLeavesEveryRecordBeforeOrEveryOneAfterOnceTheNextStartHasFinished) {
    int before = 0, after = 0;
    // There is no fixed bound: crashAt rises until a run ends without a crash. If a commit made 12
    // changes, runs 0 to 11 would crash and run 12 would go through and leave the loop, so the
    // test follows the commit when its number of calls changes.
    for (int crashAt = 0;; ++crashAt) {
        // Each run starts from an empty folder; a journal or temporary left by the run before
        // would otherwise be mixed into this one.
        fs::remove_all(UserDir());
        Store(kBefore);
        auto ops = std::make_shared<CrashingFileOps>(crashAt);
        FileOps::Install(ops);
        // Whether Commit throws is not judged here. Only what the disk holds after Finish counts.
        try {
            RecordCommit::Commit(DataFolder(), "user1", kAfter);
        } catch (const std::exception&) {
        }
        // Taken out before Finish runs, since a crashed instance fails every call except Close.
        // The test keeps its own shared pointer, so Crashed() can still be asked afterwards.
        FileOps::Install(nullptr);
        const bool crashed = ops->Crashed();

        RecordCommit::Finish(DataFolder(), "user1");   // the next start
        // Read after Finish, because between the crash and the next start a mixture of old and new
        // records is allowed.
        const std::map<std::string, std::string> records = Stored();
        ASSERT_TRUE(records == kBefore || records == kAfter) << "crash at change " << crashAt << ": "
                                                             << records.at("Question") << " " << records.at("Power")
                                                             << " " << records.at("RedSto");
        // Once the commit holds, every later crash leaves it whole.
        if (after > 0) {
            // The change-over happens once: if the crash at change 8 ended in kAfter, one at
            // change 9 may not end in kBefore again.
            EXPECT_EQ(records, kAfter) << "crash at change " << crashAt;
        }
        ++(records == kBefore ? before : after);
        // Holds for both outcomes: a start that brings back nothing must not leave a journal for
        // the one after it.
        EXPECT_FALSE(fs::exists(UserDir() / RecordCommit::JournalFile)) << crashAt;
        if (!crashed) {
            EXPECT_EQ(records, kAfter);
            break;
        }
    }
    // The last run, which did not crash, was counted in after as well, hence the 1 taken off.
    std::printf("a save together of 3 records: %d crash points left them before, %d after\n", before, after - 1);
    // Both outcomes were met: crashes before the journal stood and after it.
    EXPECT_GT(before, 3);
    // With the uncrashed run included, more than 3 means at least three crash points that ended in
    // kAfter.
    EXPECT_GT(after, 3);
}

TEST_F(RecordCommitTest, AJournalLeftAfterEveryRenameNeverUndoesALaterSave) {
    Store(kBefore);
    // A crash at the journal's removal: every record is in place, the journal still there.
    for (int crashAt = 0;; ++crashAt) {
        fs::remove_all(UserDir());
        Store(kBefore);
        auto ops = std::make_shared<CrashingFileOps>(crashAt);
        FileOps::Install(ops);
        try {
            RecordCommit::Commit(DataFolder(), "user1", kAfter);
        } catch (const std::exception&) {
        }
        FileOps::Install(nullptr);
        if (Stored() == kAfter && fs::exists(UserDir() / RecordCommit::JournalFile)) break;
        // Also ends the loop on failure: once a run gets through without crashing, every higher
        // crashAt would do the same and the search would never stop.
        ASSERT_TRUE(ops->Crashed()) << "no crash left the journal behind the renames";
    }
    // A third value, neither the 30 of kBefore nor the 27 of kAfter. If the journal were applied
    // over this save, Power would show 27 again.
    StorageManager::SaveInLocalFile("user1", "Power", R"({"Num":40})");
    EXPECT_EQ(RecordCommit::Finish(DataFolder(), "user1"), 0);
    EXPECT_EQ(ReadFile(UserDir() / "Power"), R"({"Num":40})");
    EXPECT_FALSE(fs::exists(UserDir() / RecordCommit::JournalFile));
}

struct StrangeJournal {
    const char* name;
    std::string text;
    // GoogleTest finds this by argument lookup and prints a failing case by its name instead of
    // its raw bytes.
    friend void PrintTo(const StrangeJournal& j, std::ostream* os) { *os << j.name; }
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class StrangeJournalTest : public RecordCommitTest, public ::testing::WithParamInterface<StrangeJournal> {};

TEST_P(StrangeJournalTest, IsSetAsideWithALogLineAndRenamesNothing) {
    Store(kBefore);
    // A temporary that really exists, so a journal wrongly accepted has something to rename. Power
    // would then read 1 instead of 30.
    WriteFile(UserDir() / ".Power.1.0123456789abcdef.tmp", R"({"Num":1})");
    WriteFile(UserDir() / RecordCommit::JournalFile, GetParam().text);
    EXPECT_EQ(RecordCommit::Finish(DataFolder(), "user1"), 0);
    EXPECT_EQ(Stored(), kBefore);
    // The journal is kept under another name with its bytes unchanged, so what was found can still
    // be examined.
    EXPECT_EQ(ReadFile(UserDir() / (RecordCommit::JournalFile + ".unreadable-1")), GetParam().text);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "journal")) << log.Dump();
}

// Each case breaks one rule: the text must parse, the value must be a temporary's name, it must
// stay in the folder, the key must be a known record, and the whole must be an object. In the
// second case, obeying would move Question over Power and lose both texts. The final lambda makes
// the names part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Journals, StrangeJournalTest,
    ::testing::Values(StrangeJournal{"CutShort", R"({"Power":".Power.1.0123456789ab)"},
                      StrangeJournal{"NamesARecordNotATemporary", R"({"Power":"Question"})"},
                      StrangeJournal{"NamesAFileOutsideTheFolder", R"({"Power":"../../.Power.1.0123456789abcdef.tmp"})"},
                      StrangeJournal{"NamesAnUnknownKey", R"({"passwd":".passwd.1.0123456789abcdef.tmp"})"},
                      StrangeJournal{"NotAnObject", R"([".Power.1.0123456789abcdef.tmp"])"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------------------
// Saves together through the store and its writer

namespace {

SampleStoData Level(int level) {
    SampleStoData d;
    d.CurrentLevel = level;
    return d;
}

// The tests compare this with file contents byte for byte. ordered_json keeps the fields in the
// order they were written, where plain json would sort them.
std::string Text(const SampleStoData& d) { return nlohmann::ordered_json(d).dump(); }

// The real calls, but the rename over one record is refused once.
class RefusingRenameOps final : public FileOps {
public:
    explicit RefusingRenameOps(std::string record) : _record(std::move(record)) {}
    int OpenAt(int dir, const char* name, int flags, mode_t mode) override { return _real.OpenAt(dir, name, flags, mode); }
    int StatAt(int dir, const char* name, struct stat* st, int flags) override { return _real.StatAt(dir, name, st, flags); }
    int Fstat(int fd, struct stat* st) override { return _real.Fstat(fd, st); }
    ssize_t Read(int fd, void* buffer, std::size_t size) override { return _real.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* data, std::size_t size) override { return _real.Write(fd, data, size); }
    int Fsync(int fd) override { return _real.Fsync(fd); }
    int Close(int fd) override { return _real.Close(fd); }
    int MkdirAt(int dir, const char* name, mode_t mode) override { return _real.MkdirAt(dir, name, mode); }
    // The target name decides, so renames onto other names go through. The flag is set before
    // failing, which lets the next attempt on the same record succeed.
    int RenameAt(int fromDir, const char* from, int toDir, const char* to) override {
        if (!_refused && _record == to) {
            _refused = true;
            errno = EIO;
            return -1;
        }
        return _real.RenameAt(fromDir, from, toDir, to);
    }
    int UnlinkAt(int dir, const char* name, int flags) override { return _real.UnlinkAt(dir, name, flags); }

private:
    PosixFileOps _real;
    std::string _record;
    bool _refused = false;
};

} // namespace

TEST_F(RecordCommitTest, SavesTogetherFillTheCacheAtOnceAndReachTheDiskTogetherWithOneUpload) {
    StorageHelper::Save("Power", Level(1));
    StorageHelper::Save("Question", Level(1));
    Settle();
    // Counted after Settle, so uploads caused by the two preparing saves are not taken for those
    // of the block below.
    const int uploads = cloud->UploadCount();
    {
        // The saves are held for as long as this object lives; the closing brace of the block is
        // what releases them.
        StorageHelper::SaveTogether together;
        StorageHelper::Save("Power", Level(2));
        StorageHelper::Save("Question", Level(2));
        EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(2));
        // Gives the writer every chance to act while the block is still open; without it the next
        // check could pass merely because nothing had run yet.
        Settle();
        EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(1))) << "nothing written before the end";
        EXPECT_EQ(cloud->UploadCount(), uploads);
    }
    Settle();
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(2)));
    EXPECT_EQ(ReadFile(UserDir() / "Question"), Text(Level(2)));
    EXPECT_FALSE(fs::exists(UserDir() / RecordCommit::JournalFile));
    // One upload for the pair, not one for each record.
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    EXPECT_EQ(LastEnvelope()["Question"], Text(Level(2)));
    EXPECT_TRUE(StorageHelper::Unsaved().empty());
}

TEST_F(RecordCommitTest, ACommitTheDiskRefusesHalfWayIsGivenUpAndItsRecordsCatchUpWithTheNextSave) {
    StorageHelper::Save("Power", Level(1));
    StorageHelper::Save("Question", Level(1));
    Settle();
    // Installed only after the first saves have settled, otherwise the single refusal would be
    // spent on Question's level 1.
    FileOps::Install(std::make_shared<RefusingRenameOps>("Question"));
    {
        StorageHelper::SaveTogether together;
        StorageHelper::Save("Power", Level(2));
        StorageHelper::Save("Question", Level(2));
    }
    Settle();
    // Only Question's rename was refused, yet Power counts as unsaved too: the commit succeeds or
    // fails as a whole.
    EXPECT_EQ(StorageHelper::Unsaved(), (std::set<std::string>{"Power", "Question"}));
    EXPECT_FALSE(fs::exists(UserDir() / RecordCommit::JournalFile)) << "no later start puts its older texts back";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Question")) << log.Dump();

    // A save of an unrelated record is enough to bring the two others to disk, now that the
    // refusal is used up.
    StorageHelper::Save("Setting", Level(7));
    Settle();
    EXPECT_EQ(ReadFile(UserDir() / "Power"), Text(Level(2)));
    EXPECT_EQ(ReadFile(UserDir() / "Question"), Text(Level(2)));
    EXPECT_TRUE(StorageHelper::Unsaved().empty());
    for (const auto& entry : fs::directory_iterator(UserDir()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

// The writer held on a first write: what is queued behind it shows the order that files meet.
TEST_F(RecordCommitTest, AWriteQueuedBeforeAWriteTogetherOfItsFileNeverLandsAfterIt) {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::vector<std::string> landed;
    // The wait releases the mutex while it blocks, so the test can take it to set open. The
    // predicate covers the case where open is set before this callback even starts.
    StorageWriter::Write("gate", [&](const std::string&) {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }, "");
    const auto write = [&](const std::string& what) {
        // what is copied because the callback runs long after write has returned; mutex and landed
        // are taken by reference and outlive it, as Drain comes before the end of the test.
        return [&, what](const std::string&) {
            std::lock_guard lock(mutex);
            landed.push_back(what);
        };
    };
    StorageWriter::Write("A", write("A old"), "1");
    StorageWriter::WriteTogether({{"A", "2"}, {"B", "2"}}, [&] {
        std::lock_guard lock(mutex);
        landed.push_back("A and B together");
    });
    // Pending gives the newest bytes queued for a file, also when they belong to a write together:
    // 2 replaces 1 here, and 3 replaces 2 below.
    EXPECT_EQ(StorageWriter::Pending("A"), "2");
    EXPECT_EQ(StorageWriter::Pending("B"), "2");
    StorageWriter::Write("A", write("A new"), "3");
    EXPECT_EQ(StorageWriter::Pending("A"), "3");
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    // Has to come after the gate is opened, as the queue can't empty before that. Once it returns,
    // landed is read without the lock.
    StorageWriter::Drain();
    // "A old" is missing: the write together already carries newer bytes for A, and writing 1
    // after 2 would bring the old text back.
    EXPECT_EQ(landed, (std::vector<std::string>{"A and B together", "A new"}));
}

// The list of unacknowledged keys: newer bytes never overtake the records queued behind its
// older ones (a key acknowledged would leave the list before its record reached the disk).
TEST_F(RecordCommitTest, AWriteAfterWhatIsQueuedNeverOvertakesItButStillReplacesTheLastWrite) {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::vector<std::string> landed;
    StorageWriter::Write("gate", [&](const std::string&) {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }, "");
    const auto write = [&](const std::string& what) {
        return [&, what](const std::string& bytes) {
            std::lock_guard lock(mutex);
            landed.push_back(what + " " + bytes);
        };
    };
    StorageWriter::WriteAfterQueued("list", write("list"), "[A]");
    StorageWriter::WriteTogether({{"A", "2"}}, [&] {
        std::lock_guard lock(mutex);
        landed.push_back("A");
    });
    // This may not take the place of [A], because A's record is queued in between: an empty list
    // would reach the disk before the record it no longer names.
    StorageWriter::WriteAfterQueued("list", write("list"), "[]");
    EXPECT_EQ(StorageWriter::Pending("list"), "[]");
    StorageWriter::WriteAfterQueued("list", write("list"), "[B]");   // the last write: replaced in its place
    // Queued last, so [B] must land before B's own record does.
    StorageWriter::Write("B", write("B"), "1");
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    StorageWriter::Drain();
    // Four writes land out of five queued behind the gate: [] was replaced by [B] where it stood,
    // still behind A.
    EXPECT_EQ(landed, (std::vector<std::string>{"list [A]", "A", "list [B]", "B 1"}));
}

} // namespace Quillfen::Test
