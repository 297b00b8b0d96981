// Runs the real window on a display (Xvfb in CI): SDL events go through SDL's own queue.
#include "FrontendTest.h"

#include "engine/BackKey.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Keyboard.h"
#include "engine/WindowMode.h"
#include "frontend/GameWindow.h"
#include "support/CanvasSize.h"

#include <chrono>

namespace Quillfen::Test {
namespace {

// The helpers only put events into SDL's queue. Nothing reacts until the test runs more frames, so
// each Click or Key needs a FramesOf after it and before the checks.
class WindowTest : public FrontendTest {
protected:
    // ASSERT_TRUE returns from this helper only. If the window ends early the test is marked
    // failed, but its body goes on after the call.
    void FramesOf(Frontend::GameWindow& window, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(window.Frame());
    }
    // Takes a point in canvas units, as the layout gives it, and maps it through the window first,
    // because SDL mouse events carry window coordinates. Press and release land on the same point,
    // which makes one full click.
    void Click(Frontend::GameWindow& window, Engine::Vec2 canvasPoint) {
        const Engine::Vec2 at = window.WindowPointOf(canvasPoint);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(window.Handle());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(at.x);
            event.button.y = static_cast<Sint32>(at.y);
            SDL_PushEvent(&event);
        }
    }
    // Queues a key press without a release. `repeat` sets the flag SDL gives the extra presses of
    // a key that is held down.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowTest, AClickPressesTheButtonEscGoesBackAndClosingEndsTheRun) {
    auto* root = Load("home.json");
    int starts = 0, hidden = 0, backs = 0;
    root->Find("Layer0/Start")->GetComponent<Engine::Button>()->AddListener([&] { ++starts; });
    root->Find("Layer0/Hidden")->GetComponent<Engine::Button>()->AddListener([&] { ++hidden; });
    Engine::BackKey::SetHandler([&] { ++backs; });

    Frontend::WindowSettings settings;
    settings.software = true;
    Frontend::GameWindow window(settings);
    // The clock starts once the window exists, so the time spent opening it does not help the pace
    // check at the end.
    const auto begin = std::chrono::steady_clock::now();
    FramesOf(window, 30);
    Click(window, {375, 300});   // the start button's centre
    FramesOf(window, 30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(hidden, 0);
    Click(window, {375, 900});   // where only the inactive cover lies
    Key(SDLK_ESCAPE);
    FramesOf(window, 30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(backs, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.Frame());
    EXPECT_TRUE(Engine::Engine::Instance().QuitRequested());
    // Frames come at most 60 a second, and a picture that did not change is not drawn again.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Three runs of 30 frames take 1.5 s at 60 a second. A tenth is allowed for timer error, so
    // 1.35 s is the least that passes. There is no upper limit, so a slow machine does not fail.
    EXPECT_GE(seconds, 90 / 60.0 * 0.9);
    // With 90 frames run a quarter is 22, so fewer than 22 pictures may reach the screen.
    EXPECT_LT(window.FramesPresented(), window.FramesRun() / 4);
}

// Nothing moves and nothing is due: the window waits for events instead of stepping 60 frames a
// second, and a click still reaches the game.
TEST_F(WindowTest, AnIdleWindowWaitsForEventsInsteadOfSteppingEveryFrame) {
    auto* root = Load("home.json");
    int starts = 0;
    root->Find("Layer0/Start")->GetComponent<Engine::Button>()->AddListener([&] { ++starts; });
    Frontend::WindowSettings settings;
    settings.software = true;
    Frontend::GameWindow window(settings);
    FramesOf(window, 3);
    const std::uint64_t before = window.FramesRun();
    const auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(1)) ASSERT_TRUE(window.Frame());
    EXPECT_LT(window.FramesRun() - before, 30u);
    Click(window, {375, 300});
    FramesOf(window, 3);
    EXPECT_EQ(starts, 1);
}

// The browser hands out the frames: a window paced by its caller never waits, steps only a frame
// that is due or has an event, and one that only shows what another steps drops its input.
TEST_F(WindowTest, AWindowPacedByTheBrowserNeverWaitsAndAShowOnlyWindowStepsNothing) {
    auto* root = Load("home.json");
    int starts = 0;
    root->Find("Layer0/Start")->GetComponent<Engine::Button>()->AddListener([&] { ++starts; });
    Frontend::WindowSettings settings;
    settings.software = true;
    settings.pacedByCaller = true;
    {
        Frontend::GameWindow window(settings);
        FramesOf(window, 2);
        const std::uint64_t before = window.FramesRun();
        FramesOf(window, 50);   // called at once one after another: few of them are due
        EXPECT_LT(window.FramesRun() - before, 50u);
        Click(window, {375, 300});
        FramesOf(window, 2);    // the click's frame is due at once
        EXPECT_EQ(starts, 1);
    }
    settings.showOnly = true;
    Frontend::GameWindow shown(settings);
    const double time = Engine::Engine::Instance().GameTime();
    Click(shown, {375, 300});
    FramesOf(shown, 5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Engine::Engine::Instance().GameTime(), time);
    EXPECT_EQ(shown.FramesRun(), 5u);
}

TEST_F(WindowTest, AFrameCountEndsTheRunByItself) {
    Load("home.json");
    Frontend::WindowSettings settings;
    settings.software = true;
    settings.frames = 20;
    Frontend::GameWindow window(settings);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(window.FramesRun(), 20u);
}

TEST_F(WindowTest, KeysReachTheGameInOrderAndAHeldKeyRepeatsOnlyWhereThatMovesSomething) {
    Load("home.json");
    std::vector<std::string> keys;
    // The handler notes the name of each key as it arrives, so the final comparison checks order
    // and number as well as names.
    Engine::Keyboard::SetHandler([&](Engine::Key key) {
        keys.emplace_back(Engine::Keyboard::Name(key));
        return true;
    });
    Frontend::WindowSettings settings;
    settings.software = true;
    Frontend::GameWindow window(settings);
    FramesOf(window, 3);
    Key(SDLK_TAB);
    Key(SDLK_TAB, KMOD_LSHIFT);
    Key(SDLK_DOWN);
    Key(SDLK_DOWN, KMOD_NONE, true);   // held: again
    Key(SDLK_3);
    Key(SDLK_3, KMOD_NONE, true);      // held: once is enough
    Key(SDLK_w);
    Key(SDLK_BACKSPACE);
    Key(SDLK_KP_ENTER);
    Key(SDLK_a);                       // not one of the game's keys
    FramesOf(window, 3);
    // Ten presses give eight names: the repeated 3 and the letter A are dropped, while the
    // repeated Down is kept. Tab with left Shift arrives as a key of its own, and the keypad's
    // Enter arrives as Return.
    EXPECT_EQ(keys, (std::vector<std::string>{"Tab", "Shift+Tab", "Down", "Down", "3", "W", "BackSpace", "Return"}));
}

TEST_F(WindowTest, TheTitleNamesTheGameAndF11OrAltReturnFillTheScreenAndGiveTheWindowBack) {
    Load("home.json");
    Frontend::WindowSettings settings;
    settings.software = true;
    Frontend::GameWindow window(settings);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "成语填字 · Quillfen");
    FramesOf(window, 3);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Handle(), &w, &h);
    const SDL_Point windowed{w, h};
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);

    Key(SDLK_F11);
    FramesOf(window, 10);
    EXPECT_TRUE(Engine::WindowMode::Fullscreen());
    EXPECT_TRUE(window.Fullscreen());
    SDL_GetWindowSize(window.Handle(), &w, &h);
    EXPECT_EQ(w, screen.w);
    EXPECT_EQ(h, screen.h);
    // The canvas is letterboxed into the screen: its centre is the screen's, its height the screen's.
    const Engine::Vec2 centre = window.WindowPointOf(DesignCanvas().Size() * 0.5f);
    EXPECT_NEAR(centre.x, screen.w / 2.0, 1);
    EXPECT_NEAR(centre.y, screen.h / 2.0, 1);
    EXPECT_NEAR(window.WindowPointOf({0, 0}).y - window.WindowPointOf({0, DesignCanvas().Size().y}).y, screen.h, 1);

    Key(SDLK_RETURN, KMOD_LALT);
    FramesOf(window, 10);
    EXPECT_FALSE(Engine::WindowMode::Fullscreen());
    EXPECT_FALSE(window.Fullscreen());
    SDL_GetWindowSize(window.Handle(), &w, &h);
    EXPECT_EQ(w, windowed.x);
    EXPECT_EQ(h, windowed.y);

    // The game asks for the full screen itself (the player's stored choice at the start).
    Engine::WindowMode::SetFullscreen(true, false);
    FramesOf(window, 10);
    EXPECT_TRUE(window.Fullscreen());
}

} // namespace
} // namespace Quillfen::Test
