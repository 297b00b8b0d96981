// Foundation and frame-loop costs, each beside a baseline in the same run. A counting allocator
// (global operator new) reports heap allocations per operation as the counter "allocs/op".
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/GenericPool.h"
#include "foundation/LinkedPool.h"
#include "foundation/ListPool.h"
#include "foundation/SharedEvent.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

using Quillfen::Bench::AllocationCounter;   // allocations per iteration, from support/

namespace {


using namespace Quillfen;

// ---------------------------------------------------------------------------------------------
// [SECTION] Event bus: one publication to ten subscribers, against ten calls through std::function

class BenchEvent final : public SharedEvent<BenchEvent> {};

// The same receiver serves both sides of the comparison: the bus reaches On through an
// EventHandler, the baseline through a lambda, and either way the work per call is one increment.
struct Listener {
    int calls = 0;
    void On(const EventBase&) { ++calls; }
};

void BM_PublishTo10Subscribers(benchmark::State& state) {
    EventManager::ResetForTest();
    // Sized once and never grown afterwards, because the handlers are made from the address of
    // each element and a reallocation would leave those addresses dangling.
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) EventManager::Subscribe<BenchEvent>(EventHandler::Of(&l, &Listener::On));
    BenchEvent::NotifyEvent();   // warm
    AllocationCounter allocations;
    for (auto _ : state) BenchEvent::NotifyEvent();
    allocations.Report(state);
    benchmark::DoNotOptimize(listeners.data());
    // The listeners are local while the bus is static, so they have to leave it before the vector
    // is destroyed. Each handler is built again from the same object and method to name the
    // subscription to drop.
    for (auto& l : listeners) EventManager::UnSubscribe<BenchEvent>(EventHandler::Of(&l, &Listener::On));
}
BENCHMARK(BM_PublishTo10Subscribers);

void BM_Baseline10StdFunctionCalls(benchmark::State& state) {
    std::vector<Listener> listeners(10);
    std::vector<std::function<void(const EventBase&)>> handlers;
    // Wrapping happens before the counter is created, so whatever std::function allocates for its
    // target is not charged to the calls.
    for (auto& l : listeners) handlers.emplace_back([&l](const EventBase& e) { l.On(e); });
    const EventBase& e = BenchEvent::Instance();
    AllocationCounter allocations;
    for (auto _ : state)
        for (auto& h : handlers) h(e);
    allocations.Report(state);
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_Baseline10StdFunctionCalls);

// ---------------------------------------------------------------------------------------------
// [SECTION] Pools: Get + Release in steady state, against new + delete

struct TimerRecord {
    double due = 0;
    int id = 0;
    // This member gives the record a real constructor and destructor to run, which the new and
    // delete baseline pays on each iteration.
    std::function<void()> callback;
};

void BM_GenericPoolGetRelease(benchmark::State& state) {
    // Must come before the counter: it leaves a released object in the pool, so the loop can
    // measure reuse instead of the first creation.
    GenericPool<TimerRecord>::Release(GenericPool<TimerRecord>::Get());   // warm
    AllocationCounter allocations;
    for (auto _ : state) {
        TimerRecord* r = GenericPool<TimerRecord>::Get();
        benchmark::DoNotOptimize(r);
        GenericPool<TimerRecord>::Release(r);
    }
    allocations.Report(state);
}
BENCHMARK(BM_GenericPoolGetRelease);

void BM_ListPoolGetFillRelease(benchmark::State& state) {
    std::vector<int>* warm = ListPool<int>::Get();
    // Eight entries here match the eight pushed in the loop. The vector's storage has grown to at
    // least eight before counting starts, so a reused list that arrives empty takes them without
    // reallocating.
    for (int i = 0; i < 8; ++i) warm->push_back(i);
    ListPool<int>::Release(warm);
    AllocationCounter allocations;
    for (auto _ : state) {
        std::vector<int>* ids = ListPool<int>::Get();
        for (int i = 0; i < 8; ++i) ids->push_back(i);   // within the kept capacity
        benchmark::DoNotOptimize(ids->data());
        ListPool<int>::Release(ids);
    }
    allocations.Report(state);
}
BENCHMARK(BM_ListPoolGetFillRelease);

void BM_LinkedPoolGetRelease(benchmark::State& state) {
    // The first and last callables pair new with delete, so the pool owns how its records are made
    // and freed. The two hooks between them are left empty and add no work of their own to a Get
    // or Release.
    LinkedPool<TimerRecord> pool([] { return new TimerRecord(); }, {}, {}, [](TimerRecord* r) { delete r; });
    pool.Release(pool.Get());   // warm: one object and one link
    AllocationCounter allocations;
    for (auto _ : state) {
        TimerRecord* r = pool.Get();
        benchmark::DoNotOptimize(r);
        pool.Release(r);
    }
    allocations.Report(state);
}
BENCHMARK(BM_LinkedPoolGetRelease);

void BM_BaselineNewDelete(benchmark::State& state) {
    AllocationCounter allocations;
    for (auto _ : state) {
        auto* r = new TimerRecord();
        // Lets the pointer escape; without it the compiler may remove the matching new and delete
        // altogether, and the baseline would measure an empty loop.
        benchmark::DoNotOptimize(r);
        delete r;
    }
    allocations.Report(state);
}
BENCHMARK(BM_BaselineNewDelete);

// ---------------------------------------------------------------------------------------------
// [SECTION] Frame loop: 1,000 components with an empty Update, against 1,000 bare virtual calls

class Idle final : public Engine::Component {
public:
    // Handing dt to DoNotOptimize gives the otherwise empty body something the compiler must keep.
    void Update(float dt) override { benchmark::DoNotOptimize(dt); }
};

constexpr int kComponents = 1000;
constexpr float kDt = 1.0f / 60;

// 1,000 objects with one Idle each, started; returns the components in update order.
std::vector<Engine::Component*> BuildIdleScene() {
    // Starts from a reset engine, so that objects left by an earlier benchmark do not add to the
    // 1,000 being measured.
    Engine::Engine::ResetForTest();
    std::vector<Engine::Component*> components;
    components.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i)
        components.push_back(Engine::SceneObject::Create("idle")->AddComponent<Idle>());
    for (int i = 0; i < 3; ++i) Engine::Engine::Instance().Step(kDt);   // Start, and settle every list
    return components;
}

// Kept out of line so that the loop is compiled apart from its callers, as a plain walk over base
// pointers with one virtual call each.
__attribute__((noinline)) void BareLoop(const std::vector<Engine::Component*>& components, float dt) {
    for (Engine::Component* c : components) c->Update(dt);
}

void BM_Frame1000IdleComponents(benchmark::State& state) {
    // The returned pointers are not needed here, since Step reaches the components through the
    // engine itself.
    BuildIdleScene();
    AllocationCounter allocations;
    for (auto _ : state) Engine::Engine::Instance().Step(kDt);
    allocations.Report(state);
    Engine::Engine::ResetForTest();
}
BENCHMARK(BM_Frame1000IdleComponents);

void BM_Bare1000VirtualCalls(benchmark::State& state) {
    const auto components = BuildIdleScene();
    AllocationCounter allocations;
    for (auto _ : state) BareLoop(components, kDt);
    allocations.Report(state);
    // The vector holds plain pointers that do not keep the components alive, so the reset comes
    // after the last use of them.
    Engine::Engine::ResetForTest();
}
BENCHMARK(BM_Bare1000VirtualCalls);

// Both in one loop, interleaved, so that the ratio is measured under the same conditions.
void BM_FrameOverBareRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto components = BuildIdleScene();
    Clock::duration frame{}, bare{};
    for (auto _ : state) {
        // Three clock readings split an iteration in two: t1 both ends the engine frame and starts
        // the bare loop. The time the library itself reports for this benchmark covers both halves
        // and the readings, so the counters below are the figures to use.
        const auto t0 = Clock::now();
        Engine::Engine::Instance().Step(kDt);
        const auto t1 = Clock::now();
        BareLoop(components, kDt);
        const auto t2 = Clock::now();
        frame += t1 - t0;
        bare += t2 - t1;
    }
    // The sums are averaged over the iterations: 5 ms of frames in 1,000 iterations gives a
    // frame_ns of 5,000. With 2 ms of bare loops beside it the ratio is 2.5, that is, a frame
    // costs two and a half times the bare calls. The raw counts can be divided because both sums
    // use the same clock duration.
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ns"] = std::chrono::duration<double, std::nano>(frame).count() / n;
    state.counters["bare_ns"] = std::chrono::duration<double, std::nano>(bare).count() / n;
    state.counters["ratio"] = static_cast<double>(frame.count()) / static_cast<double>(bare.count());
    Engine::Engine::ResetForTest();
}
BENCHMARK(BM_FrameOverBareRatio);

} // namespace

BENCHMARK_MAIN();
