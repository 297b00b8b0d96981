// Drawing whole screens on the software renderer at the design size (750 x 1334), beside the
// baseline of a single full-screen picture copy: each frame is drawn whole, as after the window
// was uncovered (ScreenFrames measures the frames a window draws where they changed). The busiest screen is the puzzle board with
// every cell of a 9 x 8 grid and the twelve candidates filled; the home screen is the other
// one a player sees most. "Unchanged" is the cost of a frame whose picture did not change.
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "frontend/OffscreenFrame.h"
#include "support/BoardInPlay.h"
#include "support/ScreenTemplates.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

namespace {

using namespace Quillfen;
using nlohmann::json;

using Bench::BuildScreen;
using Bench::FindNode;
using Bench::kResources;
json Read(const std::string& path) { return Bench::ReadResource(path); }

void SetText(json& node, const std::string& text) {
    for (auto& c : node["components"])
        if (c["type"] == "Label") c["text"] = text;
}

// The board full: the cell template cloned over the whole grid, some cells in each state.
json FullBoard() {
    json game = Read("UIs/Game/GameUI.json");
    json& cells = *FindNode(game, "_chessPieceContainer");
    const json cell = cells["children"][0];
    cells["children"] = json::array();
    const std::string characters = "一心意鸣惊天动地人半画龙点睛途而废成语填字";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) {
            json c = cell;
            c["rect"]["pos"] = {51 + x * 78, -60 - y * 82};
            const int state = (x + y) % 5;
            for (auto& part : c["children"]) {
                const std::string name = part["name"];
                if (name == "_ansBlankFgGo") part["active"] = state == 1;
                if (name == "_ansRightBgGo") part["active"] = state == 2;
                if (name == "_ansWrongBgGo") part["active"] = state == 3;
                if (name == "_wordTMP") SetText(part, state == 1 ? "" : characters.substr(((x + y * 9) % 21) * 3, 3));
            }
            cells["children"].push_back(c);
        }
    for (auto& candidate : (*FindNode(game, "_candidateContainer"))["children"])
        for (auto& part : candidate["children"])
            if (part["name"] == "_wordTMP") SetText(part, "成");
    SetText(*FindNode(game, "_titleLevelTMP"), "第128关");
    (*FindNode(game, "_cursorRectTransform"))["active"] = true;
    (*FindNode(game, "_bottomWithdrawBarGO"))["active"] = true;
    return game;
}

struct Screen {
    explicit Screen(const json& screen) {
        Engine::Engine::ResetForTest();
        Engine::Resources::SetRoots({kResources});
        Engine::SceneObject* root = BuildScreen(Read("UIRoot.json"), nullptr);
        BuildScreen(screen, root->Find("UI Canvas/Layer1"));
        frame = std::make_unique<Frontend::OffscreenFrame>(750, 1334);
        for (int i = 0; i < 3; ++i) frame->Render();   // textures loaded, sizes made
    }
    std::unique_ptr<Frontend::OffscreenFrame> frame;
};

void DrawWhole(benchmark::State& state, const json& screen) {
    Screen s(screen);
    for (auto _ : state) {
        s.frame->Renderer().Invalidate();
        s.frame->Renderer().Prepare(750, 1334);
        s.frame->Renderer().Render();
    }
    state.counters["commands"] = static_cast<double>(s.frame->Renderer().CommandCount());
}

void BM_DrawPuzzleBoardFull(benchmark::State& state) { DrawWhole(state, FullBoard()); }
void BM_DrawHome(benchmark::State& state) { DrawWhole(state, Read("UIs/Home/HomeUI.json")); }

void BM_UnchangedFrameOfThePuzzleBoard(benchmark::State& state) {
    Screen s(FullBoard());
    for (auto _ : state) benchmark::DoNotOptimize(s.frame->Renderer().Prepare(750, 1334));
}

void BM_PuzzleBoardWithATitleThatChangesEveryFrame(benchmark::State& state) {
    Screen s(FullBoard());
    auto* title = Engine::SceneObject::FindAnywhere("_titleLevelTMP")->GetComponent<Engine::Label>();
    int level = 0;
    for (auto _ : state) {
        title->SetText("第" + std::to_string(++level % 1000) + "关");
        s.frame->Renderer().Prepare(750, 1334);
        s.frame->Renderer().Render();
    }
}

// The board screen itself in play (its own components, a level whose twelve candidates fill the
// tray, the cursor on a blank), as the game draws it.
void BM_DrawTheBoardInPlayWithAFullTray(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    Frontend::OffscreenFrame frame(750, 1334);
    for (int i = 0; i < 3; ++i) frame.Render();
    for (auto _ : state) {
        frame.Renderer().Invalidate();
        frame.Renderer().Prepare(750, 1334);
        frame.Renderer().Render();
    }
    state.counters["commands"] = static_cast<double>(frame.Renderer().CommandCount());
    state.counters["tray"] = static_cast<double>(play.board->Board().Tray().size());
}

// Baseline: one opaque 750 x 1334 picture copied to the frame, nothing else.
void BM_BaselineOneFullScreenCopy(benchmark::State& state) {
    DrawWhole(state, json::parse(R"({"name":"Bg","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "components":[{"type":"Image","sprite":"Sprites/UI/bg_game.png"}]})"));
}

} // namespace

BENCHMARK(BM_BaselineOneFullScreenCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPuzzleBoardFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTheBoardInPlayWithAFullTray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuzzleBoardWithATitleThatChangesEveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedFrameOfThePuzzleBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
