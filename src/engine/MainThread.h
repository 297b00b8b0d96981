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

    static void Post(Task task);   // thread-safe
    static void RunPosted();       // main thread only: every task posted before the call, in order
    static bool HasPosted();
    static void ResetForTest();    // drops what is queued
};

} // namespace Quillfen::Engine
