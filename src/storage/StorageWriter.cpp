#include "storage/StorageWriter.h"

#include "engine/MainThread.h"
#include "engine/ResetRegistry.h"
#include "engine/WorkerThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace Quillfen {

namespace {

struct Job {
    std::string id;                           // empty for a write together
    StorageWriter::WriteFn write;
    std::string bytes;
    std::map<std::string, std::string> together;   // a write together's files: id -> bytes
    std::function<void()> writeTogether;
    std::vector<StorageWriter::Done> dones;   // a replaced write's too: the newer bytes answer for it

    void Run() const {
        if (writeTogether)
            writeTogether();
        else
            write(bytes);
    }
};

struct State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;
    std::optional<Job> current;   // being written, outside the lock
    bool running = false, stopping = false;
    StorageWriter::Persist persist;
};

State& S() {
    // Never destroyed: the writer may still finish a write while statics go.
    static State* state = new State();
    return *state;
}

const Engine::ResetRegistry::Entry s_reset(&StorageWriter::ResetForTest);

void Answer(std::vector<StorageWriter::Done> dones, std::exception_ptr error) {
    if (dones.empty()) return;
    Engine::MainThread::Post([dones = std::move(dones), error] {
        for (const StorageWriter::Done& done : dones)
            if (done) done(error);
    });
}

void Loop() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    for (;;) {
        // Inline, the writer has no one to wake it: it ends as soon as the queue is empty.
        if (!Engine::WorkerThreads::Inline()) s.wake.wait(lock, [&] { return !s.queue.empty() || s.stopping; });
        if (s.queue.empty()) {   // told to stop (or inline), and nothing is left to write
            s.running = false;
            s.stopping = false;
            s.idle.notify_all();
            return;
        }
        s.current = std::move(s.queue.front());
        s.queue.pop_front();
        lock.unlock();
        std::exception_ptr error;
        try {
            s.current->Run();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        std::vector<StorageWriter::Done> dones = std::move(s.current->dones);
        if (StorageWriter::Persist persist = s.persist; persist && !error) {
            // Still the current write while its persist step starts: Drain waits for that too.
            lock.unlock();
            auto waiting = std::make_shared<std::vector<StorageWriter::Done>>(std::move(dones));
            try {
                persist([waiting](std::exception_ptr persisted) { Answer(std::move(*waiting), persisted); });
            } catch (...) {
                Answer(std::move(*waiting), std::current_exception());
            }
            lock.lock();
        } else {
            Answer(std::move(dones), error);
        }
        s.current.reset();
        if (s.queue.empty()) s.idle.notify_all();
    }
}

void Stop() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.stopping = true;
    s.wake.notify_all();
}

} // namespace

namespace {

// After a write was queued: wakes the writer, or starts it (outside the lock, as an inline writer
// runs at once).
void WakeOrStart(std::unique_lock<std::mutex>& lock) {
    State& s = S();
    if (s.running) {
        s.wake.notify_one();
        return;
    }
    s.running = true;
    s.stopping = false;
    lock.unlock();
    Engine::WorkerThreads::StartService(&Loop, &Stop);
}

void Queue(const std::string& id, StorageWriter::WriteFn write, std::string bytes, StorageWriter::Done done,
           bool afterQueued) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    Job* queued = nullptr;
    for (Job& job : s.queue)
        if (job.id == id) queued = &job;
    if (queued && afterQueued && queued != &s.queue.back()) queued = nullptr;
    if (queued) {
        queued->write = std::move(write);
        queued->bytes = std::move(bytes);
        queued->dones.push_back(std::move(done));
    } else {
        Job job;
        job.id = id;
        job.write = std::move(write);
        job.bytes = std::move(bytes);
        job.dones.push_back(std::move(done));
        s.queue.push_back(std::move(job));
    }
    WakeOrStart(lock);
}

} // namespace

void StorageWriter::Write(const std::string& id, WriteFn write, std::string bytes, Done done) {
    Queue(id, std::move(write), std::move(bytes), std::move(done), false);
}

void StorageWriter::WriteAfterQueued(const std::string& id, WriteFn write, std::string bytes, Done done) {
    Queue(id, std::move(write), std::move(bytes), std::move(done), true);
}

void StorageWriter::WriteTogether(std::map<std::string, std::string> files, std::function<void()> write, Done done) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    Job job;
    job.together = std::move(files);
    job.writeTogether = std::move(write);
    // A single write queued for one of these files holds older bytes: dropped, its answer given by this one.
    for (auto queued = s.queue.begin(); queued != s.queue.end();) {
        if (!queued->id.empty() && job.together.contains(queued->id)) {
            for (Done& d : queued->dones) job.dones.push_back(std::move(d));
            queued = s.queue.erase(queued);
        } else {
            ++queued;
        }
    }
    job.dones.push_back(std::move(done));
    s.queue.push_back(std::move(job));
    WakeOrStart(lock);
}

namespace {
std::optional<std::string> BytesFor(const Job& job, const std::string& id) {
    if (job.id == id) return job.bytes;
    if (const auto file = job.together.find(id); file != job.together.end()) return file->second;
    return std::nullopt;
}
} // namespace

std::optional<std::string> StorageWriter::Pending(const std::string& id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (auto job = s.queue.rbegin(); job != s.queue.rend(); ++job)
        if (std::optional<std::string> bytes = BytesFor(*job, id)) return bytes;
    if (s.current) return BytesFor(*s.current, id);
    return std::nullopt;
}

void StorageWriter::SetPersist(Persist persist) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.persist = std::move(persist);
}

void StorageWriter::Drain() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return s.queue.empty() && !s.current; });
}

std::size_t StorageWriter::Queued() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size() + (s.current ? 1 : 0);
}

void StorageWriter::ResetForTest() {
    Drain();
    SetPersist(nullptr);
}

} // namespace Quillfen
