/*
 * Passes tasks from posting threads to the thread that calls RunPosted, through one queue guarded
 * by a mutex. Post appends and then wakes the front-end; RunPosted takes the whole queue as a
 * batch and runs it unlocked.
 */
#include "engine/MainThread.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"

#include <mutex>
#include <vector>

namespace Quillfen::Engine {

namespace {
struct State {
    std::mutex mutex;
    std::function<void()> wakeUp;
    std::vector<MainThread::Task> queued;
    std::vector<MainThread::Task> batch;
};

State& S() {
    // Never destroyed: a worker thread may still post while the program exits.
    static State* state = new State();
    return *state;
}

const ResetRegistry::Entry s_reset(&MainThread::ResetForTest);
} // namespace

void MainThread::Post(Task task) {
    State& s = S();
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(s.mutex);
        s.queued.push_back(std::move(task));
        // Copied under the lock but called after it is released, so a wake-up that calls back into
        // this class does not deadlock.
        wakeUp = s.wakeUp;
    }
    if (wakeUp) wakeUp();
}

void MainThread::SetWakeUp(std::function<void()> wakeUp) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.wakeUp = std::move(wakeUp);
}

void MainThread::RunPosted() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (s.queued.empty()) return;
        // Tasks posted while the batch runs land in the other vector and wait for the next call.
        std::swap(s.queued, s.batch);
    }
    for (Task& task : s.batch) Engine::Guard("Exception in a main-thread task", task);
    s.batch.clear();
}

bool MainThread::HasPosted() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.queued.empty();
}

void MainThread::ResetForTest() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.wakeUp = nullptr;
}

} // namespace Quillfen::Engine
