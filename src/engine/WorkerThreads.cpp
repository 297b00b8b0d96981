#include "engine/WorkerThreads.h"

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/ResetRegistry.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace Quillfen::Engine {

namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

struct State {
    std::mutex mutex;
    std::list<Worker> workers;
    std::list<std::function<void()>> stops;   // of the services started since the last JoinAll
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadless = true;
#else
constexpr bool kThreadless = false;
#endif
std::atomic<bool> s_inline{kThreadless};

// A piece's exception is logged on the main thread, where the log lives.
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        MainThread::Post([error = std::current_exception()] { Engine::LogException("Exception in a worker thread", error); });
    }
}

State& S() {
    // Never destroyed: a thread still running while the program exits must not meet a dead list.
    static State* state = new State();
    return *state;
}

const ResetRegistry::Entry s_reset(&WorkerThreads::ResetForTest);

} // namespace

bool WorkerThreads::Inline() { return s_inline.load(); }

void WorkerThreads::SetInline(bool inlineWork) {
    if (kThreadless) return;
    JoinAll();
    s_inline.store(inlineWork);
}

void WorkerThreads::Start(std::function<void()> work) {
    if (Inline()) return RunGuarded(work);
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Threads that are done are joined here, so a long run keeps no list of dead threads.
    s.workers.remove_if([](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
    Worker& worker = s.workers.emplace_back();
    worker.thread = std::thread([work = std::move(work), finished = worker.finished] {
        RunGuarded(work);
        finished->store(true);
    });
}

void WorkerThreads::StartService(std::function<void()> work, std::function<void()> stop) {
    if (Inline()) return RunGuarded(work);   // an inline service returns once it is idle
    {
        std::lock_guard lock(S().mutex);
        S().stops.push_back(std::move(stop));
    }
    Start(std::move(work));
}

void WorkerThreads::JoinAll() {
    State& s = S();
    for (;;) {
        std::list<Worker> workers;
        std::list<std::function<void()>> stops;
        {
            std::lock_guard lock(s.mutex);
            if (s.workers.empty() && s.stops.empty()) return;
            workers.swap(s.workers);
            stops.swap(s.stops);
        }
        for (auto& stop : stops) stop();
        for (Worker& w : workers) w.thread.join();
    }
}

std::size_t WorkerThreads::RunningCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const Worker& w : s.workers) n += w.finished->load() ? 0 : 1;
    return n;
}

void WorkerThreads::ResetForTest() {
    JoinAll();
    if (!kThreadless) s_inline.store(false);
}

} // namespace Quillfen::Engine
