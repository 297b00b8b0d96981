// The keys on the desktop: SDL's key presses as the engine's keys, and the focus ring drawn around
// the focused button, never over it.
#include "FrontendTest.h"

#include "engine/Button.h"
#include "engine/Layout.h"
#include "frontend/KeyMap.h"
#include "screens/ScreensTestSupport.h"
#include "ui/UIKeyFocus.h"
#include "support/CanvasSize.h"

#include <cmath>
#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::Key;
using Frontend::KeyMap;

TEST(KeyMap, SdlKeysBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<Key> key;
    };
    const std::vector<Case> cases = {
        {SDLK_LEFT, KMOD_NONE, Key::Left},       {SDLK_RIGHT, KMOD_NONE, Key::Right},
        {SDLK_UP, KMOD_NONE, Key::Up},           {SDLK_DOWN, KMOD_NONE, Key::Down},
        {SDLK_TAB, KMOD_NONE, Key::Tab},         {SDLK_TAB, KMOD_LSHIFT, Key::ShiftTab},
        {SDLK_TAB, KMOD_RSHIFT | KMOD_NUM, Key::ShiftTab},
        {SDLK_1, KMOD_NONE, Key::Digit1},        {SDLK_9, KMOD_NONE, Key::Digit9},
        {SDLK_0, KMOD_NONE, Key::Digit0},        {SDLK_KP_3, KMOD_NUM, Key::Digit3},
        {SDLK_KP_0, KMOD_NUM, Key::Digit0},      {SDLK_1, KMOD_LSHIFT, Key::Digit1},
        {SDLK_q, KMOD_NONE, Key::Q},             {SDLK_y, KMOD_NONE, Key::Y},
        {SDLK_p, KMOD_CAPS, Key::P},             {SDLK_BACKSPACE, KMOD_NONE, Key::BackSpace},
        {SDLK_RETURN, KMOD_NONE, Key::Return},   {SDLK_KP_ENTER, KMOD_NONE, Key::Return},
        {SDLK_ESCAPE, KMOD_NONE, Key::Escape},   {SDLK_AC_BACK, KMOD_NONE, Key::Escape},
        {SDLK_F11, KMOD_NONE, Key::F11},         {SDLK_RETURN, KMOD_LALT, Key::AltReturn},
        {SDLK_KP_ENTER, KMOD_RALT, Key::AltReturn},
        {SDLK_a, KMOD_NONE, {}},                 {SDLK_SPACE, KMOD_NONE, {}},
        {SDLK_F1, KMOD_NONE, {}},                {SDLK_LSHIFT, KMOD_LSHIFT, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyMap::KeyOf(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym);
    for (Key held : {Key::Left, Key::Down, Key::Tab, Key::ShiftTab, Key::BackSpace}) EXPECT_TRUE(KeyMap::Repeats(held));
    for (Key once : {Key::Return, Key::Escape, Key::Digit1, Key::Q, Key::F11, Key::AltReturn}) EXPECT_FALSE(KeyMap::Repeats(once));
}

class FocusRingDrawingTest : public ScreensTest {};

TEST_F(FocusRingDrawingTest, TheRingIsDrawnAroundTheFocusedButtonAndLeavesEveryPixelOfItAsItWas) {
    UIKeyFocus::Install();
    UIHelper::OpenUI(UINameCode::GameHelpUI);
    Frames(3);
    ASSERT_TRUE(UIHelper::IsUIOpen(UINameCode::GameHelpUI)) << log.Dump();
    const int width = DesignCanvas().width, height = DesignCanvas().height;
    Frontend::OffscreenFrame frame(width, height);
    frame.Render();
    frame.Render();   // sprite sizes seen two frames running are drawn baked from now on, as in play
    std::vector<SDL_Color> before;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) before.push_back(frame.Pixel(x, y));

    ASSERT_TRUE(Engine::Keyboard::Press(Key::ShiftTab));   // the next page's button, with its label
    const Engine::Button* focused = UIKeyFocus::Focused();
    ASSERT_NE(focused, nullptr);
    const Engine::Rect r = Engine::Layout::CanvasRect(focused->Object());
    frame.Render();
    // Pixels of the output (y down) inside the button, in the ring's band around it, and elsewhere.
    int inside = 0, insideChanged = 0, bandChanged = 0, elsewhereChanged = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(height) - (static_cast<float>(y) + 0.5f);
            const SDL_Color a = before[static_cast<std::size_t>(y * width + x)], b = frame.Pixel(x, y);
            const bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
            const bool inButton = cx >= r.x && cx <= r.x + r.w && cy >= r.y && cy <= r.y + r.h;
            const bool inBand = cx >= r.x - 10 && cx <= r.x + r.w + 10 && cy >= r.y - 10 && cy <= r.y + r.h + 10;
            if (inButton) {
                ++inside;
                insideChanged += changed;
            } else if (inBand) {
                bandChanged += changed;
            } else {
                elsewhereChanged += changed;
            }
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(insideChanged, 0) << "the ring covers nothing of the button or its text";
    // The band is 10 units wide on each side; the ring's lines fill a good part of it.
    EXPECT_GT(bandChanged, static_cast<int>(2 * (r.w + r.h) * 4)) << bandChanged;
    EXPECT_EQ(elsewhereChanged, 0);
}

} // namespace
} // namespace Quillfen::Test
