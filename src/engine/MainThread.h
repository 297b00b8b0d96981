// Work handed to the main thread by other threads (finished downloads, for example).
// Any thread may Post; the engine runs what was posted at the start of the next frame (Engine.h).
// It never runs a task on the posting thread, and never runs one posted during the same drain.
#pragma once

#include <functional>

namespace Quillfen::Engine {

class MainThread {
public:
    using Task = std::function<void()>;

    MainThread() = delete;

    static void Post(Task task);   // thread-safe; then calls the wake-up, if one is set
    // Called on the posting thread after each Post: a front-end waiting for events is woken so the
    // task runs at once. It must be safe to call from any thread.
    static void SetWakeUp(std::function<void()> wakeUp);
    static void RunPosted();       // main thread only: every task posted before the call, in order
    static bool HasPosted();
    static void ResetForTest();    // drops what is queued
};

} // namespace Quillfen::Engine
