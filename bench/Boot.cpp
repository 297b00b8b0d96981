// The boot from the start scene to the open home screen in the headless runner, beside a bare
// read and parse of the files the boot loads (tables and screen templates); and one idle frame
// of the home screen beside an empty engine frame. A counting allocator (global operator new)
// reports heap allocations per operation as "allocs/op".
#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/FakeClock.h"
#include "engine/Platform.h"
#include "engine/ResetRegistry.h"
#include "engine/WallClock.h"
#include "storage/StorageWriter.h"
#include "ui/UIHelper.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

using Quillfen::Bench::AllocationCounter;   // allocations per iteration, from support/

namespace {

using namespace Quillfen;

constexpr float kDt = 1.0f / 60;


struct Game {
    std::shared_ptr<Engine::FakeClock> clock;

    // A fresh run on a fresh data folder: what the headless runner does before its first frame.
    Game() {
        Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
        Engine::ResetRegistry::ResetAll();
        Engine::Engine::ResetForTest();
        Engine::Platform::ResetForTest();
        clock = std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime({2026, 12, 23, 10, 0, 0}));
        Engine::Clock::Install(clock);
        GameAppSettings settings;
        settings.dataDir = Engine::Platform::PersistentDataPath().string();
        GameApp::Wire(settings);
        GameApp::Start();
    }

    void Frame() {
        clock->AdvanceSeconds(kDt);
        Engine::Engine::Instance().Step(kDt);
    }

    int BootToHome() {
        for (int frame = 1; frame <= 6000; ++frame) {
            Frame();
            if (UIHelper::IsUIOpen(UINameCode::HomeUI) && !UIHelper::GetUI(UINameCode::LoginUI)) return frame;
        }
        return -1;
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_BootToHome(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        frames = game->BootToHome();
        if (frames < 0) state.SkipWithError("the boot never reached the home screen");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// What the boot cannot avoid: reading and parsing the eight tables and the boot's screen templates.
void BM_ParseBootFilesBaseline(benchmark::State& state) {
    const std::string root = GameApp::ShippedResources().string() + "/";
    const char* files[] = {"TableDatas/TableQuestionMain.json", "TableDatas/TableQuestionAlt.json",
                           "TableDatas/TableUpgrade.json",      "TableDatas/TableBeauty.json",
                           "TableDatas/TableGlobal.json",       "TableDatas/TableHelp.json",
                           "TableDatas/TableIdiomMeaning.json", "TableDatas/TableQuestionDaily.json",
                           "UIRoot.json",                       "UIs/Home/LoginUI.json",
                           "UIs/Home/HomeUI.json"};
    for (auto _ : state)
        for (const char* f : files) benchmark::DoNotOptimize(nlohmann::json::parse(ReadAll(root + f), nullptr, false));
}
BENCHMARK(BM_ParseBootFilesBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_IdleHomeFrame(benchmark::State& state) {
    Game game;
    if (game.BootToHome() < 0) state.SkipWithError("the boot never reached the home screen");
    for (int i = 0; i < 600; ++i) game.Frame();   // past the first saves and one-time work
    // The play-time record is saved every 5 seconds (a file write and an upload); every other
    // frame should allocate nothing.
    // The writer thread's share of a save is waited for in its own frame, so that the frames
    // that allocate are the saving ones and the others can be told apart.
    Quillfen::StorageWriter::Drain();
    AllocationCounter allocations;
    std::int64_t allocatingFrames = 0;
    for (auto _ : state) {
        const auto before = Quillfen::Bench::AllocationCount();
        game.Frame();
        Quillfen::StorageWriter::Drain();
        if (Quillfen::Bench::AllocationCount() != before) ++allocatingFrames;
    }
    allocations.Report(state);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocating frames"] = static_cast<double>(allocatingFrames);
    state.counters["frames"] = frames;
    state.counters["saves"] = std::floor(frames * kDt / 5);   // one every 5 s of play
}
BENCHMARK(BM_IdleHomeFrame);

void BM_EmptyEngineFrameBaseline(benchmark::State& state) {
    Engine::ResetRegistry::ResetAll();
    Engine::Engine::ResetForTest();
    AllocationCounter allocations;
    for (auto _ : state) Engine::Engine::Instance().Step(kDt);
    allocations.Report(state);
}
BENCHMARK(BM_EmptyEngineFrameBaseline);

} // namespace

BENCHMARK_MAIN();
