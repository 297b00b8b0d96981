// Screen costs beside a baseline in the same run: building the home screen from its template
// against a bare parse of the same JSON, and a frame with a re-open of a shown screen (the
// synchronous path) against the same frame without it, and a frame of the help screen with its
// page clip playing against the same frame with the clip stopped.
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "screens/ScreenTypes.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace Quillfen;

// Times screen work in pairs, so that the cost of interest is the difference between two
// benchmarks. The template pair shares one JSON text, read before timing starts. The frame
// benchmarks first open a screen and let it settle for three frames, then time single engine steps
// with or without the extra work. Engine and UI state is static and outlives each benchmark, so
// setup has to tolerate repeated calls and the help benchmarks remove their screen when done.
std::string HomeText() {
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    return Engine::Resources::Load("UIs/Home/HomeUI.json", Engine::ResourceKind::Text).data;
}

void Setup() {
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    ScreenTypes::RegisterAll();
    // Several benchmarks call Setup in one process; the check skips loading the configs again once
    // the home screen has one.
    if (!UIHelper::GetUIConfig(UINameCode::HomeUI)) UIHelper::InitUIConfigs();
}

void BM_ParseHomeJsonBaseline(benchmark::State& state) {
    const std::string text = HomeText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseHomeJsonBaseline);

void BM_BuildHomeFromTemplate(benchmark::State& state) {
    Setup();
    const std::string text = HomeText();
    Engine::SceneObject* layer = UIManager::UICanvas()->Child(1);
    for (auto _ : state) {
        // Parsing is inside the loop on purpose of the comparison: the result is parse plus build,
        // to be set against the bare parse.
        Engine::TemplateResult parsed = Engine::Template::FromText(text, "HomeUI");
        Engine::SceneObject* home = parsed.prefab.Instantiate(layer);
        benchmark::DoNotOptimize(home);
        Engine::SceneObject::Destroy(home);
        // A step of zero length gives the engine a frame after Destroy without moving time on.
        // Both are part of the measured time.
        Engine::Engine::Instance().Step(0);
    }
}
BENCHMARK(BM_BuildHomeFromTemplate);

void OpenHome(benchmark::State& state) {
    Setup();
    UIHelper::OpenUI(UINameCode::HomeUI);
    for (int i = 0; i < 3; ++i) Engine::Engine::Instance().Step(1.0f / 60);
    // A state marked as skipped makes the caller's timing loop run no iterations, so callers need
    // no check of their own.
    if (!UIHelper::GetUI(UINameCode::HomeUI)) state.SkipWithError("home screen did not open");
}

void BM_FrameWithHomeOpenBaseline(benchmark::State& state) {
    OpenHome(state);
    for (auto _ : state) Engine::Engine::Instance().Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithHomeOpenBaseline);

void BM_FrameWithAReopenOfHome(benchmark::State& state) {
    OpenHome(state);
    for (auto _ : state) {
        // The parameter bag is fetched and filled inside the loop, so its cost counts towards the
        // re-open.
        UIExtraParam* bag = UIExtraParam::GetInstance();
        bag->PutExtra("num", 1);
        UIHelper::OpenUI(UINameCode::HomeUI, bag);
        Engine::Engine::Instance().Step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameWithAReopenOfHome);

// Returns null if the screen, its node or the player is missing. A player that is present but not
// playing is still returned; the state is marked as skipped in either case.
Engine::AnimationPlayer* OpenHelp(benchmark::State& state) {
    Setup();
    UIHelper::OpenUI(UINameCode::GameHelpUI);
    for (int i = 0; i < 3; ++i) Engine::Engine::Instance().Step(1.0f / 60);
    UIBase* help = UIHelper::GetUI(UINameCode::GameHelpUI);
    Engine::SceneObject* node = help ? help->FindNode("_animation") : nullptr;
    auto* player = node ? node->GetComponent<Engine::AnimationPlayer>() : nullptr;
    if (!player || !player->IsPlaying()) state.SkipWithError("the help screen's clip is not playing");
    return player;
}

void BM_FrameWithHelpClipStoppedBaseline(benchmark::State& state) {
    if (Engine::AnimationPlayer* player = OpenHelp(state)) player->Stop();
    for (auto _ : state) Engine::Engine::Instance().Step(1.0f / 60);
    // Removes the screen with its stopped player; if it stayed, the next OpenHelp could meet a
    // clip that is not playing and skip its benchmark.
    UIHelper::DestroyUI(UINameCode::GameHelpUI);
    Engine::Engine::Instance().Step(0);
}
BENCHMARK(BM_FrameWithHelpClipStoppedBaseline);

void BM_FrameWithHelpClipPlaying(benchmark::State& state) {
    OpenHelp(state);
    for (auto _ : state) Engine::Engine::Instance().Step(1.0f / 60);
    UIHelper::DestroyUI(UINameCode::GameHelpUI);
    Engine::Engine::Instance().Step(0);
}
BENCHMARK(BM_FrameWithHelpClipPlaying);

} // namespace

BENCHMARK_MAIN();
