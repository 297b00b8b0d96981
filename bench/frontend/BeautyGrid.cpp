// A frame of the beauty grid while it scrolls: BeautyMainUI opened through the screen manager with
// the shipped tables and templates, for a player who has met four beauties (one equipped, two
// awards waiting), its grid's offset moving each frame back and forth over the content, one
// engine step and the frame drawn on the software renderer at the design size (750 x 1334).
// Baseline: the same screen stepped and drawn without scrolling. "allocs/op" counts the heap
// allocations of a frame once the grid has been scrolled through once.
#include "engine/Engine.h"
#include "engine/GridView.h"
#include "frontend/OffscreenFrame.h"
#include "screens/BeautyMainUI.h"
#include "storage/StorageManager.h"
#include "support/CountingAllocator.h"
#include "support/ShippedGame.h"
#include "ui/UIHelper.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quillfen;

constexpr float kStep = 6;   // canvas units scrolled a frame

struct BeautyGridScreen {
    BeautyGridScreen() {
        Bench::StartShippedGame("quillfen-bench-beauty-grid");
        StorageManager::SaveInLocalFile("user1", "Upgrade",
                                        R"({"UnlockDict":{"32":1,"33":1,"34":1,"35":1,"36":1},"SpeicalUnlockDict":{},)"
                                        R"("BeautyUnlockDict":{"2":2,"5":1,"9":1,"11":2},"CurrentBeautyId":5})");
        UIHelper::OpenUI(UINameCode::BeautyMainUI);
        for (int i = 0; i < 3; ++i) Engine::Engine::Instance().Step(1.0f / 60);
        auto* ui = dynamic_cast<BeautyMainUI*>(UIHelper::GetUI(UINameCode::BeautyMainUI));
        grid = ui && ui->GridView() ? ui->GridView()->Grid() : nullptr;
        frame = std::make_unique<Frontend::OffscreenFrame>(750, 1334);
        for (int i = 0; i < 3; ++i) frame->Render();   // textures loaded, sizes made
        if (!grid) return;
        grid->SetScrollOffset(0);
        for (int i = 0; i < 2 * Frames(); ++i) Scroll();   // every row, picture and text seen once
    }
    int Frames() const { return static_cast<int>(grid->MaxScrollOffset() / kStep) + 1; }
    void Scroll() {   // one frame of scrolling, back and forth
        offset += direction * kStep;
        if (offset >= grid->MaxScrollOffset() || offset <= 0) direction = -direction;
        grid->SetScrollOffset(offset);
        Frame();
    }
    void Frame() {
        Engine::Engine::Instance().Step(1.0f / 60);
        frame->Renderer().Prepare(750, 1334);
        frame->Renderer().Render();
    }

    Engine::GridView* grid = nullptr;
    std::unique_ptr<Frontend::OffscreenFrame> frame;
    float offset = 0, direction = 1;
};

void BM_BaselineBeautyMainUIStillFrame(benchmark::State& state) {
    BeautyGridScreen s;
    if (!s.grid) return state.SkipWithError("the beauty grid did not open");
    const Bench::AllocationCounter allocations;
    for (auto _ : state) s.Frame();
    allocations.Report(state);
}

void BM_BeautyMainUIScrolledFrame(benchmark::State& state) {
    BeautyGridScreen s;
    if (!s.grid) return state.SkipWithError("the beauty grid did not open");
    const Bench::AllocationCounter allocations;
    for (auto _ : state) s.Scroll();
    allocations.Report(state);
    state.counters["cells"] = s.grid->CellCount();
    state.counters["scroll range"] = s.grid->MaxScrollOffset();
}

} // namespace

BENCHMARK(BM_BaselineBeautyMainUIStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeautyMainUIScrolledFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
