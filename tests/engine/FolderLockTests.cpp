/*
 * Checks that one process at a time can lock a folder through a file in it, and that shutdown
 * keeps the lock until the saves are done. FolderLock's state belongs to the whole process, so
 * both fixtures release it in their destructors, or one test's lock would reach into the next.
 * OtherHolder and Lockable open the file afresh: an flock belongs to the open file description, so
 * they collide with FolderLock's lock even inside this one process.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/SceneObject.h"
#include "engine/WorkerThreads.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <atomic>
#include <string>
#include <thread>

using namespace Quillfen::Engine;
using Quillfen::Test::ReadFile;
using Quillfen::Test::TempDir;
using Quillfen::Test::WriteFile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "game.lock";

// Another holder of the file: an flock through a descriptor of its own, as a second process has.
class OtherHolder {
public:
    // LOCK_NB makes a lock already taken fail at once instead of hanging the test. A failed open
    // leaves -1, on which flock fails too, so the one check covers both.
    explicit OtherHolder(const fs::path& file) : _fd(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_EQ(flock(_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherHolder() { close(_fd); }
    // A copy would close the same descriptor twice, and the first close would drop the lock under
    // the other object.
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

private:
    int _fd;
};

// Takes the lock and gives it straight back. False also comes back when the file cannot be opened,
// so it shows a lock only where the file is known to exist.
bool Lockable(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Closing gives up just this probe's lock. With fcntl record locks, closing any descriptor of
    // the file would drop the process's own lock as well.
    if (fd >= 0) close(fd);
    return free;
}

class FolderLockTest : public ::testing::Test {
protected:
    // The body runs before dir is destroyed, so the lock is let go while its folder is still
    // there.
    ~FolderLockTest() override { FolderLock::Release(); }
    TempDir dir;
};

} // namespace

TEST_F(FolderLockTest, LocksAMissingFolderAfterMakingItAndWritesThePidUntilRelease) {
    const fs::path folder = dir.Path() / "a" / "b";
    const FolderLock::Attempt attempt = FolderLock::Acquire(folder, kName);
    ASSERT_EQ(attempt.outcome, FolderLock::Outcome::Locked) << attempt.reason;
    EXPECT_TRUE(FolderLock::Held());
    EXPECT_EQ(attempt.file, folder / kName);
    EXPECT_EQ(ReadFile(folder / kName), std::to_string(getpid()) + "\n");
    EXPECT_FALSE(Lockable(folder / kName));
    // Asking again for the same folder keeps the lock.
    EXPECT_EQ(FolderLock::Acquire(folder, kName).outcome, FolderLock::Outcome::Locked);
    EXPECT_FALSE(Lockable(folder / kName));

    FolderLock::Release();
    EXPECT_FALSE(FolderLock::Held());
    // Lockable opens without O_CREAT, so this also shows that the release leaves the file in
    // place.
    EXPECT_TRUE(Lockable(folder / kName));
    EXPECT_EQ(ReadFile(folder / kName), "");   // no pid of a run that is over
    FolderLock::Release();                     // a second release does nothing
}

TEST_F(FolderLockTest, AFolderHeldElsewhereIsRefusedWithTheHoldersPidAndItsFileUntouched) {
    const fs::path file = dir.Path() / kName;
    WriteFile(file, "4242\n");
    OtherHolder other(file);
    const FolderLock::Attempt attempt = FolderLock::Acquire(dir.Path(), kName);
    EXPECT_EQ(attempt.outcome, FolderLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(FolderLock::Held());
    // The kernel's list of locks names the holder, this process here, whatever the file says.
    EXPECT_EQ(attempt.holder, getpid());
    EXPECT_EQ(ReadFile(file), "4242\n");
}

TEST_F(FolderLockTest, AFileADeadRunLeftLocksNothingAndItsPidIsWrittenOver) {
    const fs::path file = dir.Path() / kName;
    WriteFile(file, "99999999 and more text than a pid\n");
    // The old text is longer than a pid and has to be cut off: 1234 and a newline written over its
    // start would leave "999 and more text than a pid" behind.
    ASSERT_EQ(FolderLock::Acquire(dir.Path(), kName).outcome, FolderLock::Outcome::Locked);
    EXPECT_EQ(ReadFile(file), std::to_string(getpid()) + "\n");
}

TEST_F(FolderLockTest, WhatCannotBeALockFileIsUnavailableWithoutWaitingOrFollowing) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& folder);
        bool folderIsTheFile;   // the lock is asked for under a file instead of a folder
    };
    const Case cases[] = {
        {"the folder is a file", [](const fs::path& folder) { WriteFile(folder / "file", "x"); }, true},
        {"the lock file is a folder", [](const fs::path& folder) { fs::create_directory(folder / kName); }, false},
        {"the lock file is a FIFO", [](const fs::path& folder) { mkfifo((folder / kName).c_str(), 0644); }, false},
        {"the lock file is a symlink", [](const fs::path& folder) {
             // The target exists, so the refusal is for the link itself and not for a path that
             // leads nowhere.
             WriteFile(folder / "elsewhere", "");
             fs::create_symlink(folder / "elsewhere", folder / kName);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        c.make(folder.Path());
        const fs::path asked = c.folderIsTheFile ? folder.Path() / "file" : folder.Path();
        const FolderLock::Attempt attempt = FolderLock::Acquire(asked, kName);
        EXPECT_EQ(attempt.outcome, FolderLock::Outcome::Unavailable);
        EXPECT_FALSE(attempt.reason.empty());
        EXPECT_FALSE(FolderLock::Held());
    }
    EXPECT_EQ(ReadFile(dir.Path() / "elsewhere"), "");
}

TEST_F(FolderLockTest, ALockOnAnotherFolderIsReleasedBeforeTheNewOne) {
    const fs::path first = dir.Path() / "first", second = dir.Path() / "second";
    ASSERT_EQ(FolderLock::Acquire(first, kName).outcome, FolderLock::Outcome::Locked);
    ASSERT_EQ(FolderLock::Acquire(second, kName).outcome, FolderLock::Outcome::Locked);
    EXPECT_TRUE(Lockable(first / kName));
    EXPECT_FALSE(Lockable(second / kName));
    EXPECT_EQ(FolderLock::File(), second / kName);
}

namespace {

// Saves when the run ends, as the game's records do; notes whether the folder was still locked.
class SavesAtQuit : public Component {
public:
    SavesAtQuit(bool& lockedThen, std::atomic<bool>& quitting) : _lockedThen(lockedThen), _quitting(quitting) {}
    void OnApplicationQuit() override {
        _lockedThen = FolderLock::Held();
        // Set after the lock is noted. This lets the worker below go on, so its own look at the
        // lock comes later than this hook.
        _quitting = true;
    }

private:
    bool& _lockedThen;
    std::atomic<bool>& _quitting;
};

class FolderLockAtShutdownTest : public Quillfen::Test::QuillfenTest {
protected:
    ~FolderLockAtShutdownTest() override { FolderLock::Release(); }
    TempDir dir;
};

} // namespace

TEST_F(FolderLockAtShutdownTest, TheLockGoesOnlyOnceTheLastSaveAndEveryWorkerAreDone) {
    ASSERT_EQ(FolderLock::Acquire(dir.Path(), kName).outcome, FolderLock::Outcome::Locked);
    bool lockedAtQuit = false;
    std::atomic<bool> quitting{false}, lockedInWorker{false};
    SceneObject::Create("saver")->AddComponent<SavesAtQuit>(lockedAtQuit, quitting);
    // A save still being written on a worker when the run ends (the quit hooks have run).
    WorkerThreads::Start([&] {
        while (!quitting) std::this_thread::yield();
        // The file is asked through a descriptor of its own, so the answer is the kernel's and not
        // FolderLock's own record.
        lockedInWorker = !Lockable(dir.Path() / kName);
    });
    // Shutdown has to run the quit hooks first, or the worker would spin for ever, then wait for
    // the worker, and release the lock last. Released any earlier, lockedInWorker could stay
    // false.
    Engine::Instance().Shutdown();
    EXPECT_TRUE(lockedAtQuit);
    EXPECT_TRUE(lockedInWorker);
    EXPECT_FALSE(FolderLock::Held());
    EXPECT_TRUE(Lockable(dir.Path() / kName));
}
