// A frame of the coin rain of a watched video: the home screen opened through the screen manager
// with the shipped tables and templates, and 15 power icons flying from the middle of the screen
// to its power bar, one engine step and the frame drawn on the software renderer at the design
// size (750 x 1334). Every measured frame lies between the end of the longest launch delay and the
// first landing, so all 15 icons are drawn and moving. Baseline: the home screen alone, stepped
// and drawn the same way. "allocs/op" counts the heap allocations of a frame once the rain started.
#include "engine/Engine.h"
#include "frontend/OffscreenFrame.h"
#include "screens/BezierRainUI.h"
#include "screens/PowerBar.h"
#include "support/CountingAllocator.h"
#include "support/ShippedGame.h"
#include "ui/UIHelper.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quillfen;

constexpr int kFrames = 300;                 // the measured frames of one run
constexpr float kInFlight = 0.4f;            // game seconds they span: 0.55 s to 0.95 s after launch

struct HomeWithRain {
    explicit HomeWithRain(bool rain) {
        Bench::StartShippedGame("quillfen-bench-rain");
        UIHelper::OpenUI(UINameCode::HomeUI);
        Step(3, 1.0f / 60);
        frame = std::make_unique<Frontend::OffscreenFrame>(750, 1334);
        for (int i = 0; i < 3; ++i) frame->Render();   // textures loaded, sizes made
        if (!rain || !PowerBar::Instance()) return;
        UIHelper::PlayBezierRain(CoinType::power, 15, Engine::Vec3{375, 500, 0}, PowerBar::Instance()->Object(), [] {});
        Step(33, 1.0f / 60);   // every launch delay over (0.5 s), no icon landed yet (1.0 s at the earliest)
        rainUI = dynamic_cast<BezierRainUI*>(UIHelper::GetUI(UINameCode::BezierRainUI));
    }
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Engine::Engine::Instance().Step(dt);
    }
    void Frame() {
        Engine::Engine::Instance().Step(kInFlight / kFrames);
        frame->Renderer().Prepare(750, 1334);
        frame->Renderer().Render();
    }
    int Flying() const { return rainUI ? rainUI->CoinPool()->Pool().CountActive() : 0; }

    std::unique_ptr<Frontend::OffscreenFrame> frame;
    BezierRainUI* rainUI = nullptr;
};

void Measure(benchmark::State& state, bool rain) {
    HomeWithRain s(rain);
    if (rain && s.Flying() != 15) {
        state.SkipWithError("the rain did not start with 15 icons");
        return;
    }
    s.Frame();   // the first frame of flight drawn once outside the count
    const Bench::AllocationCounter allocations;
    for (auto _ : state) s.Frame();
    allocations.Report(state);
    state.counters["icons"] = s.Flying();
}

void BM_BaselineHomeFrame(benchmark::State& state) { Measure(state, false); }
void BM_CoinRainFrameOf15Icons(benchmark::State& state) { Measure(state, true); }

} // namespace

BENCHMARK(BM_BaselineHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CoinRainFrameOf15Icons)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK_MAIN();
