// What a frame of each screen the player sits on costs to draw on the software renderer at the
// design size (750 x 1334): the shipped tables and templates, the screens opened through the
// screen manager for a player some fifty levels in (a beauty keeping company on the home screen),
// their opening animations over, then stepped at 60 frames a second as a window steps them.
//   <screen>/drawn   a frame in which the picture changed, collected and drawn (the frames before
//                    it, found unchanged, are not counted); where nothing moved for half a second
//                    (the boards, the result) a Tab each frame changes it
//   <screen>/whole   the whole picture drawn again, as after the window was uncovered
// Baseline: one opaque 750 x 1334 picture copied to the frame, nothing else.
#include "engine/Engine.h"
#include "engine/Keyboard.h"
#include "engine/Random.h"
#include "frontend/OffscreenFrame.h"
#include "storage/StorageManager.h"
#include "support/ShippedGame.h"
#include "ui/UIExtraParam.h"
#include "ui/UIHelper.h"
#include "ui/UIKeyFocus.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Quillfen;
using Clock = std::chrono::steady_clock;

enum class ScreenKind { Home, BeautyGrid, Result, Board1, Board250 };

constexpr float kFrame = 1.0f / 60;
constexpr int kLongestWait = 600;   // frames stepped at most for one that changes
constexpr int kStillFrames = 30;

void StorePlayer(int level) {
    StorageManager::SaveInLocalFile("user1", "Question",
                                    R"({"CurrentLevel":)" + std::to_string(level) +
                                        R"(,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    StorageManager::SaveInLocalFile(
        "user1", "Upgrade",
        R"({"UnlockDict":{"1":1,"2":1,"3":1,"4":1,"5":1,"6":1,"18":1,"19":1,"20":1,"21":1,"22":1,"23":1,)"
        R"("32":1,"33":1,"34":1,"35":1,"36":1},"SpeicalUnlockDict":{},)"
        R"("BeautyUnlockDict":{"2":2,"5":1,"9":1,"11":2},"CurrentBeautyId":5})");
}

struct ShippedScreen {
    explicit ShippedScreen(ScreenKind kind) {
        Bench::StartShippedGame("quillfen-bench-screen-frames");
        Engine::Random::Seed(7);   // the sky red packet takes the same path each run
        UIKeyFocus::Install();   // keys reach the screens, as in the game
        switch (kind) {
        case ScreenKind::Home:
            StorePlayer(50);
            UIHelper::OpenUI(UINameCode::HomeUI);
            break;
        case ScreenKind::BeautyGrid:
            StorePlayer(50);
            UIHelper::OpenUI(UINameCode::HomeUI);
            Step(30);
            UIHelper::OpenUI(UINameCode::BeautyMainUI);
            break;
        case ScreenKind::Result: {
            StorePlayer(49);   // level 48 won: no upgrade reached, so no select screen opens over it
            UIExtraParam* bag = UIExtraParam::GetInstance();
            bag->PutExtra<int>("PassedLevel", 48);
            UIHelper::OpenUI(UINameCode::ResultUI, bag);
            break;
        }
        case ScreenKind::Board1:
        case ScreenKind::Board250:
            StorePlayer(kind == ScreenKind::Board1 ? 1 : 250);
            UIHelper::OpenUI(UINameCode::GameUI);
            break;
        }
        Step(180);   // opened, its opening animations over
        frame = std::make_unique<Frontend::OffscreenFrame>(750, 1334);
        for (int i = 0; i < 120; ++i) {   // textures loaded, sizes and turns baked
            Step(1);
            frame->Render();
        }
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Engine::Instance().Step(kFrame);
    }
    Frontend::UiRenderer& Ui() { return frame->Renderer(); }

    std::unique_ptr<Frontend::OffscreenFrame> frame;
};

// Steps frames until one changes the picture and draws it; the seconds spent collecting and drawing.
// Steps frames until one changes the picture and draws it; the seconds that frame took to collect
// and draw. Once nothing moved for half a second (on a board, the result) the player presses Tab
// each frame, which moves the cursor to the next cell or the focus ring to the next button.
double DrawnFrame(ShippedScreen& s, int& stepped) {
    for (int i = 0; i < kLongestWait; ++i) {
        if (i >= kStillFrames) Engine::Keyboard::Press(Engine::Key::Tab);
        ShippedScreen::Step(1);
        ++stepped;
        const auto start = Clock::now();
        const bool changed = s.Ui().Prepare(750, 1334);
        if (changed) s.Ui().Render();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (changed) return seconds;
    }
    return -1;
}

void Drawn(benchmark::State& state, ScreenKind kind) {
    ShippedScreen s(kind);
    int stepped = 0, drawn = 0;
    for (auto _ : state) {
        const double seconds = DrawnFrame(s, stepped);
        if (seconds < 0) return state.SkipWithError("the picture never changed: no frame to draw");
        state.SetIterationTime(seconds);
        ++drawn;
    }
    state.counters["frames a drawing"] = drawn ? static_cast<double>(stepped) / drawn : 0;
    state.counters["commands"] = static_cast<double>(s.Ui().CommandCount());
}

void Whole(benchmark::State& state, ScreenKind kind) {
    ShippedScreen s(kind);
    for (auto _ : state) {
        const auto start = Clock::now();
        s.Ui().Invalidate();
        s.Ui().Prepare(750, 1334);
        s.Ui().Render();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["commands"] = static_cast<double>(s.Ui().CommandCount());
}

void BM_BaselineOneFullCanvasCopy(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* picture = IMG_Load((std::string(QUILLFEN_SOURCE_RESOURCES) + "/Sprites/UI/bg_game.png").c_str());
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (!texture) return state.SkipWithError("no background picture");
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, 750, 1334};
    for (auto _ : state) {
        const auto start = Clock::now();
        SDL_RenderCopy(renderer, texture, nullptr, &whole);
        SDL_RenderFlush(renderer);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

#define SCREEN(Name)                                                                                       \
    void BM_##Name##Drawn(benchmark::State& state) { Drawn(state, ScreenKind::Name); }                     \
    void BM_##Name##Whole(benchmark::State& state) { Whole(state, ScreenKind::Name); }                     \
    BENCHMARK(BM_##Name##Drawn)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);             \
    BENCHMARK(BM_##Name##Whole)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

BENCHMARK(BM_BaselineOneFullCanvasCopy)->UseManualTime()->Unit(benchmark::kMillisecond);
SCREEN(Home)
SCREEN(BeautyGrid)
SCREEN(Result)
SCREEN(Board1)
SCREEN(Board250)
BENCHMARK_MAIN();
