// An exclusive lock on a folder, so that two runs never share one: an flock on a file in it, taken
// before anything of the folder is read and held to the end of the run (Engine::Shutdown releases
// it after the last save; the kernel does when the process dies, so a file a killed run left locks
// nothing). The holder writes its pid into the file. One lock per process; main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

class FolderLock {
public:
    FolderLock() = delete;

    enum class Outcome {
        Locked,          // this process holds the folder (also when it held it already)
        HeldElsewhere,   // another process holds it
        Unavailable,     // the folder or its lock file cannot be made or locked (read-only, a file, ...)
    };
    struct [[nodiscard]] Attempt {
        Outcome outcome = Outcome::Unavailable;
        std::filesystem::path file;   // the lock file
        std::optional<long> holder;   // HeldElsewhere: the holder's pid, when it can be told
        std::string reason;           // Unavailable: why
    };

    // Makes the folder if it is missing, then locks fileName in it without waiting. A held lock
    // on another file is released first.
    static Attempt Acquire(const std::filesystem::path& folder, std::string_view fileName);
    static void Release();   // the pid text goes, then the lock; nothing when none is held
    static bool Held();
    static const std::filesystem::path& File();   // the file held, empty when none

    // The pid of the process holding an flock on file: from the kernel's list of locks, else the
    // text the holder wrote into it.
    static std::optional<long> HolderOf(const std::filesystem::path& file);
};

} // namespace Quillfen::Engine
