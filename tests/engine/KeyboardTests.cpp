// The keys as engine events: their script names, their rows, Escape as the back key, the handler
// inside the error boundary; and the focus rules that move a cursor among points by them.
#include "engine/BackKey.h"
#include "engine/FocusNavigation.h"
#include "engine/Keyboard.h"
#include "engine/WindowMode.h"
#include "support/QuillfenTest.h"

#include <stdexcept>
#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::BackKey;
using Engine::FocusNavigation;
using Engine::Key;
using Engine::Keyboard;
using Engine::Vec2;

// The tests count on starting with no key handler and a window that is not full screen: two of
// them check just that before they set anything.
class KeyboardTest : public QuillfenTest {};

TEST_F(KeyboardTest, EveryKeyHasTheNameScriptsWriteAndComesBackFromIt) {
    const std::vector<std::pair<Key, const char*>> cases = {
        {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Up, "Up"},         {Key::Down, "Down"},
        {Key::Tab, "Tab"},       {Key::ShiftTab, "Shift+Tab"}, {Key::Digit1, "1"}, {Key::Digit9, "9"},
        {Key::Digit0, "0"},      {Key::Q, "Q"},           {Key::T, "T"},           {Key::P, "P"},
        {Key::BackSpace, "BackSpace"}, {Key::Return, "Return"}, {Key::Escape, "Escape"},
        {Key::F11, "F11"},       {Key::AltReturn, "Alt+Return"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(Keyboard::Name(key), name);
        EXPECT_EQ(Keyboard::FromName(name), key) << name;
    }
    // The match is exact: case, spaces and the plus sign count, and other common names such as
    // Enter or Esc are refused.
    for (const char* wrong : {"", "left", "Enter", "Esc", "Shift-Tab", "q", "A", "10", "Tab "})
        EXPECT_FALSE(Keyboard::FromName(wrong).has_value()) << '"' << wrong << '"';
    // rfind from position 0 can match at the start alone, so this is a starts-with check and the
    // rest of the list may change freely.
    EXPECT_EQ(Keyboard::NameList().rfind("Left, Right, Up, Down, Tab, Shift+Tab, 1, 2", 0), 0u) << Keyboard::NameList();
}

TEST_F(KeyboardTest, TheNumberRowAndTheRowFromQHaveTheirPlaces) {
    struct Case {
        Key key;
        // Columns follow the keyboard and not the digit's value: 1 is in column 0 and 0 in column
        // 9. Empty means the key is in neither row.
        std::optional<std::pair<int, int>> place;   // row, column
    };
    const std::vector<Case> cases = {
        {Key::Digit1, {{0, 0}}}, {Key::Digit6, {{0, 5}}}, {Key::Digit0, {{0, 9}}},
        {Key::Q, {{1, 0}}},      {Key::Y, {{1, 5}}},      {Key::P, {{1, 9}}},
        {Key::Tab, {}},          {Key::Return, {}},       {Key::Left, {}},
    };
    for (const Case& c : cases) {
        const auto place = Keyboard::PlaceInRow(c.key);
        // This has to be an ASSERT: c.place is dereferenced below, and only their agreement here
        // makes that valid.
        ASSERT_EQ(place.has_value(), c.place.has_value()) << Keyboard::Name(c.key);
        if (place) {
            EXPECT_EQ(std::make_pair(place->row, place->column), *c.place) << Keyboard::Name(c.key);
        }
    }
}

TEST_F(KeyboardTest, EscapeIsTheBackKeyAndTheOtherKeysGoToTheHandler) {
    std::vector<Key> seen;
    int backs = 0;
    EXPECT_FALSE(Keyboard::Press(Key::Tab)) << "nothing takes a key without a handler";
    Keyboard::SetHandler([&](Key key) {
        seen.push_back(key);
        // Turning down Digit5 shows that the handler's answer becomes that of Press, while the key
        // still counts as seen.
        return key != Key::Digit5;
    });
    BackKey::SetHandler([&] { ++backs; });
    EXPECT_TRUE(Keyboard::Press(Key::Tab));
    EXPECT_FALSE(Keyboard::Press(Key::Digit5));
    // The back handler returns nothing, yet Press reports Escape as taken, and the key handler
    // does not see it.
    EXPECT_TRUE(Keyboard::Press(Key::Escape));
    EXPECT_EQ(seen, (std::vector<Key>{Key::Tab, Key::Digit5}));
    EXPECT_EQ(backs, 1);
}

TEST_F(KeyboardTest, F11AndAltReturnToggleTheFullScreenAndTheModeTellsItsHandlerOfEachChange) {
    using Engine::WindowMode;
    std::vector<Key> seen;
    std::vector<bool> told;
    Keyboard::SetHandler([&](Key key) {
        seen.push_back(key);
        return true;
    });
    WindowMode::SetHandler([&](bool on) { told.push_back(on); });
    EXPECT_FALSE(WindowMode::Fullscreen());
    EXPECT_TRUE(Keyboard::Press(Key::F11));
    EXPECT_TRUE(WindowMode::Fullscreen());
    EXPECT_TRUE(Keyboard::Press(Key::AltReturn));
    EXPECT_FALSE(WindowMode::Fullscreen());
    EXPECT_TRUE(seen.empty()) << "the screens never see the window's keys";
    // A stored value applied quietly is not stored again; setting what it is already tells nothing.
    WindowMode::SetFullscreen(true, false);
    // The quiet call has already turned it on, so this changes nothing and told keeps the two
    // entries from the key presses.
    WindowMode::SetFullscreen(true);
    EXPECT_TRUE(WindowMode::Fullscreen());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    WindowMode::SetHandler([](bool) { throw std::runtime_error("no record"); });
    // Goes from on to off. The handler's exception ends in the log and does not reach the caller.
    WindowMode::Toggle();
    EXPECT_FALSE(WindowMode::Fullscreen()) << "a failing handler does not undo the change";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "window mode handler: no record")) << log.Dump();
}

TEST_F(KeyboardTest, AThrowingHandlerIsLoggedAndTheGameGoesOn) {
    Keyboard::SetHandler([](Key) -> bool { throw std::runtime_error("no screen"); });
    // A handler that throws counts as one that did not take the key.
    EXPECT_FALSE(Keyboard::Press(Key::Return));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "key handler (Return): no screen")) << log.Dump();
    Keyboard::SetHandler(nullptr);
    EXPECT_FALSE(Keyboard::Press(Key::Return));
}

// Points of a small board, y up:      (0,2)       (2,2)
//                                     (0,1) (1,1)       (3,1)
//                                           (1,0)
const std::vector<Vec2> kPoints = {{0, 2}, {2, 2}, {0, 1}, {1, 1}, {3, 1}, {1, 0}};

// A point scores its distance along the arrow plus twice its distance aside, and the lowest score
// wins. From (1,0) leftwards, (0,1) scores 1 + 2 * 1 = 3 and (0,2) scores 1 + 2 * 2 = 5, so the
// cursor goes to index 2. Points that are not ahead are left out: from (0,1) leftwards, (0,2) is 0
// ahead, so there is no answer.
TEST_F(KeyboardTest, AnArrowGoesToTheNearestPointAheadOrNowhere) {
    struct Case {
        std::size_t from;
        Key arrow;
        std::optional<std::size_t> to;
    };
    const std::vector<Case> cases = {
        {2, Key::Right, 3},   // the next in the row
        {3, Key::Right, 4},   // past the gap in the row (2) before the nearer one up-right (1 + 2 * 1)
        {4, Key::Right, {}},  // the right edge
        {2, Key::Left, {}},   // the left edge
        {3, Key::Up, 0},      // two ahead at the same score (1 + 2): the lower index
        {5, Key::Up, 3},      // straight up
        {0, Key::Up, {}},     // the top edge
        {0, Key::Down, 2},
        {1, Key::Down, 3},    // (1,1) and (3,1) both at 1 + 2 * 1: the lower index
        {5, Key::Down, {}},   // the bottom edge
        {5, Key::Left, 2},    // nothing level with it: the nearest up-left
    };
    for (const Case& c : cases) {
        // DirectionOf is dereferenced unchecked, so a case may name arrow keys only; Tab, for one,
        // has no direction. The starting point is itself in the list and is not returned, being 0
        // ahead.
        const auto to = FocusNavigation::Nearest(kPoints, kPoints[c.from], *FocusNavigation::DirectionOf(c.arrow));
        EXPECT_EQ(to, c.to) << "from " << c.from << " " << Keyboard::Name(c.arrow);
    }
    EXPECT_FALSE(FocusNavigation::Nearest({}, {0, 0}, {1, 0}).has_value());
    EXPECT_FALSE(FocusNavigation::DirectionOf(Key::Tab).has_value());
}

// Cycle takes the length of the list, the current index if there is one, and whether to go
// backwards. With 3 items, 2 forwards wraps to 0 and 0 backwards wraps to 2. An empty list has no
// index to give.
TEST_F(KeyboardTest, CyclingGoesRoundBothEndsAndStartsAtTheFirstOrTheLast) {
    EXPECT_EQ(FocusNavigation::Cycle(3, std::nullopt, false), 0u);
    EXPECT_EQ(FocusNavigation::Cycle(3, std::nullopt, true), 2u);
    EXPECT_EQ(FocusNavigation::Cycle(3, 1, false), 2u);
    EXPECT_EQ(FocusNavigation::Cycle(3, 2, false), 0u);
    EXPECT_EQ(FocusNavigation::Cycle(3, 0, true), 2u);
    EXPECT_EQ(FocusNavigation::Cycle(3, 7, false), 0u) << "an index past the list starts afresh";
    EXPECT_EQ(FocusNavigation::Cycle(1, 0, false), 0u);
    EXPECT_FALSE(FocusNavigation::Cycle(0, std::nullopt, false).has_value());
}

} // namespace
} // namespace Quillfen::Test
