// The one thread that writes records to disk, so that the frame never waits for a flush. The
// frame hands it the bytes of a file (or of several, written together); a write still queued for
// the same file takes the newer bytes in its place in the queue (the latest version wins, the
// order of files is kept). The
// writer then writes the temporary, flushes it, renames it and flushes the folder (StorageManager).
// What became of each write reaches its Done on the main thread, at the start of a later frame.
// The thread starts with the first write and ends with the run: WorkerThreads::JoinAll (the end of
// every run, a clean quit or a signal) lets it finish every queued write first.
// Where the files alone do not last (the browser keeps them in memory and copies them to its
// IndexedDB), a persist step set with SetPersist follows every write, and the write's Done waits
// for it: a write is done once it lasts. Without threads the writer runs each write inline.
// Write, Pending and Drain are for the main thread.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Quillfen {

class StorageWriter {
public:
    StorageWriter() = delete;

    // error is null once the bytes are on disk.
    using Done = std::function<void(std::exception_ptr error)>;
    using WriteFn = std::function<void(const std::string& bytes)>;   // runs on the writer thread
    // Makes what was written last; calls finished once (with the error if it failed), from any
    // thread, now or later. Runs on the writer thread after each write that worked.
    using Persist = std::function<void(std::function<void(std::exception_ptr error)> finished)>;

    // Queues write(bytes) under id, the name of the file it writes.
    static void Write(const std::string& id, WriteFn write, std::string bytes, Done done = {});
    // The same for a file whose bytes speak of the writes queued before them (the list of records
    // the host has not acknowledged): a queued write of it takes the newer bytes only when nothing
    // was queued behind it; else the newer bytes go behind everything queued now, and the older
    // ones still land in their place.
    static void WriteAfterQueued(const std::string& id, WriteFn write, std::string bytes, Done done = {});
    // Queues one write of several files at once (files: id -> the bytes write() puts there). The
    // writes of those files queued before it are taken into it, as its bytes are newer, so that no
    // older bytes of them land after it; a write of one of them queued later comes after it.
    static void WriteTogether(std::map<std::string, std::string> files, std::function<void()> write, Done done = {});
    // The bytes queued or being written under id: what the file holds once the writer is through.
    static std::optional<std::string> Pending(const std::string& id);
    static void SetPersist(Persist persist);   // none (the default): a write is done once it is on disk
    static void Drain();           // waits until every queued write is done
    static std::size_t Queued();   // writes queued or being written
    static void ResetForTest();    // Drain
};

} // namespace Quillfen
