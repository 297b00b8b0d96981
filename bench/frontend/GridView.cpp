// A frame of the beauty grid while it scrolls: the screen template's grid with all twelve beauties
// (their card pictures and names), the offset moving each frame back and forth over the content so
// that rows leave and are filled again, one engine step, drawn on the software renderer at the
// design size (750 x 1334). Baseline: the same screen drawn without scrolling. The long list is the
// same grid over 120 items (the twelve again and again), where rows are reused all the time.
// "allocs/op" counts the heap allocations of a frame once the list has been scrolled through once.
#include "engine/Engine.h"
#include "engine/GridView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "frontend/OffscreenFrame.h"
#include "support/CountingAllocator.h"
#include "support/ScreenTemplates.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quillfen;
using nlohmann::json;

using Bench::ReadResource;

// The game's grid of the template becomes the engine's, its cell the grid's template child (a
// template whose grid is the engine's keeps it, with the game's cell components left out).
void UseEngineGrid(json& node) {
    if (auto cs = node.find("components"); cs != node.end()) {
        for (auto& c : *cs) {
            if (auto cell = c.find("_cellTemplate"); cell != c.end()) {
                Bench::StubScreenComponents(*cell);
                c = json{{"type", "GridView"}, {"columns", c["columns"]}, {"spacing", c["spacing"]}, {"cell", *cell}};
            } else if (auto own = c.find("cell"); own != c.end() && c["type"] == "GridView") {
                Bench::StubScreenComponents(*own);   // the template's grid already is the engine's
            }
        }
    }
    if (auto ch = node.find("children"); ch != node.end())
        for (auto& child : *ch) UseEngineGrid(child);
}

struct BeautyGrid {
    explicit BeautyGrid(int count = 12) {
        Engine::Engine::ResetForTest();
        Engine::Resources::SetRoots({Bench::kResources});
        json screen = ReadResource("UIs/Upgrade/BeautyMainUI.json");
        UseEngineGrid(screen);
        Engine::SceneObject* ui = Bench::BuildScreen(ReadResource("UIRoot.json"), nullptr);
        Engine::SceneObject* main = Bench::BuildScreen(screen, ui->Find("UI Canvas/Layer1"));
        grid = main->Find("Panel/_cellGridView")->GetComponent<Engine::GridView>();
        for (const auto& beauty : ReadResource("TableDatas/TableBeauty.json")) {
            pictures.push_back("Sprite/Upgrade/card/beauty/" + beauty["Alias"].get<std::string>());
            names.push_back(beauty["Name"]);
        }
        grid->SetFiller([this](Engine::SceneObject& cell, int index) {
            const bool item = index < grid->Count();
            cell.Find("_bgNone")->SetActive(!item);
            cell.Find("_iconImg")->SetActive(item);
            cell.Find("_bgMask")->SetActive(index >= 5);   // the first five met
            cell.Find("_redPointGO")->SetActive(index < 2);
            if (!item) return;
            index %= static_cast<int>(names.size());
            auto* icon = cell.Find("_iconImg")->GetComponent<Engine::Image>();
            icon->sprite = pictures[static_cast<std::size_t>(index)];
            icon->color = {};
            icon->preserveAspect = true;
            cell.Find("_nameTMP")->GetComponent<Engine::Label>()->text = names[static_cast<std::size_t>(index)];
            cell.Find("_unlockMissionTMP")->GetComponent<Engine::Label>()->text = digits[static_cast<std::size_t>(index)];
        });
        grid->SetCount(count);
        frame = std::make_unique<Frontend::OffscreenFrame>(750, 1334);
        for (int i = 0; i < 3; ++i) frame->Render();
        for (int i = 0; i < 2 * Frames(); ++i) Next();   // every row and picture seen once
    }
    int Frames() const { return static_cast<int>(grid->MaxScrollOffset() / kStep) + 1; }
    void Next() {   // one frame of scrolling, back and forth
        offset += direction * kStep;
        if (offset >= grid->MaxScrollOffset() || offset <= 0) direction = -direction;
        grid->SetScrollOffset(offset);
        Engine::Engine::Instance().Step(1.0f / 60);
        frame->Renderer().Prepare(750, 1334);
        frame->Renderer().Render();
    }

    static constexpr float kStep = 6;
    Engine::GridView* grid = nullptr;
    std::vector<std::string> pictures, names;
    std::vector<std::string> digits{"0", "10", "22", "34", "47", "62", "79", "97", "117", "140", "164", "190"};
    std::unique_ptr<Frontend::OffscreenFrame> frame;
    float offset = 0, direction = 1;
};

void BM_BeautyGridScrolledFrame(benchmark::State& state) {
    BeautyGrid g;
    const Bench::AllocationCounter allocations;
    for (auto _ : state) g.Next();
    allocations.Report(state);
    state.counters["cells"] = g.grid->CellCount();
    state.counters["scroll range"] = g.grid->MaxScrollOffset();
}

void BM_LongGridScrolledFrame(benchmark::State& state) {
    BeautyGrid g(120);
    const Bench::AllocationCounter allocations;
    for (auto _ : state) g.Next();
    allocations.Report(state);
    state.counters["cells"] = g.grid->CellCount();
}

void BM_BaselineBeautyGridStillFrame(benchmark::State& state) {
    BeautyGrid g;
    const Bench::AllocationCounter allocations;
    for (auto _ : state) {
        Engine::Engine::Instance().Step(1.0f / 60);
        g.frame->Renderer().Prepare(750, 1334);
        g.frame->Renderer().Render();
    }
    allocations.Report(state);
}

} // namespace

BENCHMARK(BM_BaselineBeautyGridStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeautyGridScrolledFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongGridScrolledFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
