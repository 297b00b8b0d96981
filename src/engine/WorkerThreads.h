// Work run off the main thread (resource reads, bundle opens, HTTP transfers), each piece on a
// thread of its own that is kept track of, so that the end of the run can wait for every piece
// still running: a read that outlives main meets statics already destroyed and aborts the process.
// Where the platform has no threads (the browser build) every piece runs inline instead, at once on
// the calling thread, and a service runs until it has nothing left to do and returns.
// Run and Start may be called from any thread; JoinAll only from the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quillfen::Engine {

class WorkerThreads {
public:
    WorkerThreads() = delete;

    // fn runs on a new thread; its value (or its exception) arrives through the future. Dropping
    // the future never waits: the thread is joined later, by the next Start or by JoinAll.
    template <class F>
    static std::future<std::invoke_result_t<F&>> Run(F fn);
    static void Start(std::function<void()> work);
    // A piece that runs until it is told to stop (a loop waiting for work, for example): JoinAll
    // first calls stop on the main thread, then waits for the piece as for any other.
    static void StartService(std::function<void()> work, std::function<void()> stop);

    // Whether pieces run inline: from the start where there are no threads; SetInline switches a
    // build with threads over (tests), with nothing running.
    static bool Inline();
    static void SetInline(bool inlineWork);

    static void JoinAll();              // stops the services, then waits for every piece still running
    static std::size_t RunningCount();  // pieces whose thread has not finished
    static void ResetForTest();         // JoinAll
};

template <class F>
std::future<std::invoke_result_t<F&>> WorkerThreads::Run(F fn) {
    using R = std::invoke_result_t<F&>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
    std::future<R> result = task->get_future();
    Start([task] { (*task)(); });
    return result;
}

} // namespace Quillfen::Engine
