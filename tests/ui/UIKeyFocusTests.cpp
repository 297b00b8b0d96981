// The keyboard focus of the screens: which screen the keys go to, the order and the geometry the
// focus moves by, Return pressing the focused button, and the ring around it.
#include "UiTestSupport.h"

#include "engine/Button.h"
#include "engine/DragTarget.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Slider.h"
#include "ui/UIKeyFocus.h"

namespace Quillfen::Test {
namespace {

using Engine::Key;
using json = nlohmann::json;

// Codes of the screens the fixture registers. Tests below add their own under 44 and 45, so a new
// code here must avoid those.
constexpr int kPage = 40, kDialog = 41, kEffect = 42, kMask = 43;

// A button centred at (x, y) from the canvas centre, 100 by 60.
json ButtonNode(const std::string& name, int arg, float x, float y, json extra = json::object()) {
    json button = {{"type", "Button"}, {"arg", arg}};
    // Merged last, so extra can add keys to the button component or override its type and arg. It
    // does not reach the node around it.
    button.update(extra);
    return {{"name", name},
            {"rect", {{"pos", {x, y}}, {"size", {100, 60}}}},
            {"components", {{{"type", "Image"}, {"raycast", true}}, button}}};
}

// Registers four screens but opens none, so each test decides what is on show and in which order.
// The page is on layer 1, the dialog on layer 2, and the effect and the mask both on layer 9.
class UIKeyFocusTest : public UiTest {
protected:
    UIKeyFocusTest() {
        // A page whose buttons sit:   Left(0)   Right(1)
        //                                 Main(2, where the focus starts)
        // beside three that never hold the focus.
        json inactive = ButtonNode("Inactive", 7, 0, -300);
        // Being active belongs to the node and not to the button component, so it cannot go
        // through extra and is set here.
        inactive["active"] = false;
        // The order in this list is the Tab order: Left, Right, Main. Off, Cell and Inactive are
        // each kept out by a different property, and they stand between or after the others so
        // that a wrong stop on one of them shows up in the steps.
        AddScreen(kPage, "Page", 1,
                  ProbeTemplate("Page", {ButtonNode("Left", 0, -200, 200), ButtonNode("Right", 1, 200, 200),
                                         ButtonNode("Off", 5, 0, 0, {{"interactable", false}}),
                                         ButtonNode("Cell", 6, 0, 100, {{"focusable", false}}),
                                         ButtonNode("Main", 2, 0, -200, {{"focusFirst", true}}), inactive}));
        // Close is not marked focusFirst, so the dialog also covers a screen whose focus starts at
        // its first button.
        AddScreen(kDialog, "Dialog", 2, ProbeTemplate("Dialog", {ButtonNode("Close", 9, 0, 0)}));
        // Effect and Mask share a layer and differ in the raycast flag of their image. That flag
        // decides whether a screen without buttons lets the keys through to the one beneath.
        AddScreen(kEffect, "Effect", 9, ProbeTemplate("Effect", {{{"name", "Sparkle"}, {"components", {{{"type", "Image"}}}}}}));
        AddScreen(kMask, "Mask", 9,
                  ProbeTemplate("Mask", {{{"name", "Cover"}, {"components", {{{"type", "Image"}, {"raycast", true}}}}}}));
        UIKeyFocus::Install();
    }
    // Runs three frames so that the template can load, then returns the probe, which callers check
    // for null before they use it.
    ProbeUI* Open(int code) {
        UIManager::OpenUI(code);
        Frames(3);
        return Probe(code);
    }
    static std::string FocusedName() {
        const Engine::Button* b = UIKeyFocus::Focused();
        return b ? b->Object().Name() : "none";
    }
    // The result tells whether the key was taken: a move, a scroll or a press gives true, and an
    // arrow at an edge with nothing to scroll gives false.
    static bool Press(Key key) { return Engine::Keyboard::Press(key); }
    static Engine::SceneObject& Ring() { return *UIManager::UIRoot()->Find(UIKeyFocus::RingPath); }
};

TEST_F(UIKeyFocusTest, TabStartsAtTheMarkedButtonAndGoesRoundTheFocusableOnesInTemplateOrder) {
    ASSERT_NE(Open(kPage), nullptr) << log.Dump();
    EXPECT_EQ(FocusedName(), "none");
    // The first Tab lands on Main although it comes last of the three. Right to Main passes over
    // Off and Cell, and Main to Left passes over Inactive and wraps round.
    const std::vector<std::pair<Key, std::string>> steps = {
        {Key::Tab, "Main"}, {Key::Tab, "Left"}, {Key::Tab, "Right"}, {Key::Tab, "Main"},
        {Key::ShiftTab, "Right"}, {Key::ShiftTab, "Left"}, {Key::ShiftTab, "Main"},
    };
    for (const auto& [key, name] : steps) {
        EXPECT_TRUE(Press(key));
        EXPECT_EQ(FocusedName(), name) << Engine::Keyboard::Name(key);
    }
}

TEST_F(UIKeyFocusTest, ArrowsGoToTheNearestButtonAheadAndStayAtAnEdge) {
    ASSERT_NE(Open(kPage), nullptr);
    EXPECT_TRUE(Press(Key::Up)) << "the first arrow puts the focus where it starts";
    EXPECT_EQ(FocusedName(), "Main");
    // From Main at (0, -200), Left and Right are both 400 up and 200 to the side, so the tie goes
    // to Left, the first in the template. Cell and Off lie straight above Main and Inactive below
    // it, so they would win if they were counted.
    const std::vector<std::tuple<Key, bool, std::string>> steps = {
        {Key::Down, false, "Main"},   // nothing below: it stays
        {Key::Up, true, "Left"},      // two at the same distance: the first
        {Key::Right, true, "Right"},
        {Key::Right, false, "Right"},
        {Key::Down, true, "Main"},
        {Key::Left, true, "Left"},
    };
    for (const auto& [key, moved, name] : steps) {
        EXPECT_EQ(Press(key), moved) << Engine::Keyboard::Name(key);
        EXPECT_EQ(FocusedName(), name) << Engine::Keyboard::Name(key);
    }
}

// A list on a screen, as a grid view is: it counts the wheel notches it is scrolled by.
class ListProbe : public Engine::DragTarget {
public:
    // One entry for each scroll, in order: negative is down and positive is up.
    std::vector<float> notches;
    void OnScroll(float n) override { notches.push_back(n); }
};

TEST_F(UIKeyFocusTest, UpOrDownWithNoButtonAheadScrollsTheScreensListANotch) {
    ProbeUI* page = Open(kPage);
    ASSERT_NE(page, nullptr);
    auto* list = page->Object().AddComponent<ListProbe>();
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Main");
    EXPECT_TRUE(Press(Key::Down));    // nothing below Main: the list scrolls down (a notch towards the player)
    EXPECT_TRUE(Press(Key::Up));      // Left is above: the focus moves, the list stays
    EXPECT_EQ(FocusedName(), "Left");
    EXPECT_TRUE(Press(Key::Up));      // nothing above Left: up a notch
    EXPECT_FALSE(Press(Key::Left)) << "sideways a list does not scroll";
    // Four keys were pressed but two entries came: Down gave -1 and the second Up gave 1. The Up
    // that moved the focus and the sideways arrow must leave no trace here.
    EXPECT_EQ(list->notches, (std::vector<float>{-1, 1}));
    list->SetEnabled(false);
    EXPECT_FALSE(Press(Key::Up)) << "a list that is off takes nothing";
}

TEST_F(UIKeyFocusTest, LeftAndRightMoveAFocusedSlidersLevelUpAndDownTheFocusAndNoListScrollsBySlider) {
    // Main on its row, and a slider above it where Left and Right sat.
    json level = ButtonNode("Level", 3, 0, 0);
    // The slider joins the button on the same node, so the object that holds the focus is also the
    // one whose level the arrows change.
    level["components"].push_back({{"type", "Slider"}, {"max", 100}, {"step", 10}});
    // Neither button is marked, so the focus starts at Level, the first in the template.
    AddScreen(44, "Levels", 2, ProbeTemplate("Levels", {level, ButtonNode("Main", 2, 0, -200)}));
    ProbeUI* screen = Open(44);
    ASSERT_NE(screen, nullptr);
    auto* slider = screen->Object().Find("Level")->GetComponent<Engine::Slider>();
    slider->SetValue(50);
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Level");
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_TRUE(Press(Key::Left));
    // From 50, two steps of 10 up and one down give 60.
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_EQ(FocusedName(), "Level");
    EXPECT_FALSE(Press(Key::Up)) << "nothing above; the slider is no list to scroll";
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_TRUE(Press(Key::Down));
    EXPECT_EQ(FocusedName(), "Main");
    EXPECT_FALSE(Press(Key::Right)) << "off the slider an arrow only moves the focus, and nothing lies right of Main";
    EXPECT_EQ(slider->Value(), 60);
}

TEST_F(UIKeyFocusTest, AHiddenButtonNeverHoldsTheFocus) {
    // Reload comes first in the template and lies straight above Main, so the starting choice, Tab
    // and Up would each reach it if hidden buttons counted.
    AddScreen(45, "Secret", 2,
              ProbeTemplate("Secret", {ButtonNode("Reload", 999, 0, 200, {{"hidden", true}}), ButtonNode("Main", 2, 0, -200)}));
    ASSERT_NE(Open(45), nullptr);
    for (Key key : {Key::Tab, Key::Tab, Key::Up, Key::ShiftTab}) {
        Press(key);
        EXPECT_EQ(FocusedName(), "Main") << Engine::Keyboard::Name(key);
    }
}

TEST_F(UIKeyFocusTest, ReturnPressesTheFocusedButtonAndNothingWithoutAFocus) {
    ProbeUI* page = Open(kPage);
    ASSERT_NE(page, nullptr);
    // Unlike the dialog in the next test, the page ignores Return until another key has placed the
    // focus.
    EXPECT_FALSE(Press(Key::Return));
    EXPECT_TRUE(page->clicks.empty());
    Press(Key::Tab);
    // The second Tab moves from Main to Left, whose arg is 0; that is the number clicks receives
    // below.
    Press(Key::Tab);
    EXPECT_TRUE(Press(Key::Return));
    EXPECT_EQ(page->clicks, std::vector<int>{0});
    EXPECT_FALSE(Press(Key::Digit1)) << "keys the screen does not take do nothing";
    EXPECT_EQ(page->clicks, std::vector<int>{0});
}

TEST_F(UIKeyFocusTest, ReturnOnAFreshDialogPressesItsFirstButton) {
    ASSERT_NE(Open(kPage), nullptr);
    ProbeUI* dialog = Open(kDialog);
    ASSERT_NE(dialog, nullptr);
    // No Tab comes first: this one key both places the focus on Close and presses it, which
    // records its arg, 9.
    EXPECT_TRUE(Press(Key::Return));
    EXPECT_EQ(dialog->clicks, std::vector<int>{9});
    EXPECT_EQ(FocusedName(), "Close");
    EXPECT_TRUE(Probe(kPage)->clicks.empty()) << "the page beneath takes nothing";
}

TEST_F(UIKeyFocusTest, TheRingSurroundsTheFocusedButtonOutsideItAndFollowsItOrHides) {
    ASSERT_NE(Open(kPage), nullptr);
    Frames(1);
    auto* image = Ring().GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Enabled()) << "no focus, no ring";
    Press(Key::Tab);
    // No frame has run since the Tab, so the key press itself must bring up the ring. Later
    // changes to the button are picked up frame by frame.
    ASSERT_TRUE(image->Enabled());
    Engine::Rect button = Engine::Layout::CanvasRect(UIKeyFocus::Focused()->Object());
    Engine::Rect ring = Engine::Layout::CanvasRect(Ring());
    // The shipped ring is 10 units wider on each side than what it surrounds.
    EXPECT_FLOAT_EQ(ring.x, button.x - 10);
    EXPECT_FLOAT_EQ(ring.y, button.y - 10);
    EXPECT_FLOAT_EQ(ring.w, button.w + 20);
    EXPECT_FLOAT_EQ(ring.h, button.h + 20);

    // The button moves: the ring goes with it by the end of the frame.
    UIKeyFocus::Focused()->Object().Rect().anchoredPosition.x += 50;
    Frames(1);
    // The variable button still holds the rectangle from before the move, so the ring's left edge
    // is 50 further right less its margin of 10, which makes 40.
    EXPECT_FLOAT_EQ(Engine::Layout::CanvasRect(Ring()).x, button.x + 40);
    // The button goes away: so does the ring.
    UIKeyFocus::Focused()->Object().SetActive(false);
    Frames(1);
    EXPECT_FALSE(image->Enabled());
    // The focus itself ends with the button, not just the drawing of the ring.
    EXPECT_EQ(FocusedName(), "none");
}

TEST_F(UIKeyFocusTest, APressByFingerOrMouseEndsTheFocusUntilTheNextKey) {
    ProbeUI* page = Open(kPage);
    ASSERT_NE(page, nullptr);
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Main");
    Engine::Button* left = page->Object().Find("Left")->GetComponent<Engine::Button>();
    left->held = true;   // as the front-end marks a button under the finger
    // Setting held is a plain assignment, so a frame runs before the focus is checked.
    Frames(1);
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(Ring().GetComponent<Engine::Image>()->Enabled());
    left->held = false;
    Press(Key::Tab);
    // Had the old place been remembered, this Tab would have gone on from Main to Left.
    EXPECT_EQ(FocusedName(), "Main") << "the next key starts the focus afresh";
}

TEST_F(UIKeyFocusTest, ADialogOnTopTakesTheKeysAndThePageStartsAfreshWhenItCloses) {
    ProbeUI* page = Open(kPage);
    ASSERT_NE(page, nullptr);
    Press(Key::Tab);
    Press(Key::Tab);
    // The focus is moved past its starting button on purpose: after the dialog closes, Main means
    // a fresh start, while a resumed focus would go on from Left.
    EXPECT_EQ(FocusedName(), "Left");
    ProbeUI* dialog = Open(kDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UIKeyFocus::TopScreen(), dialog);
    EXPECT_EQ(FocusedName(), "none") << "the page's focus is not the dialog's";
    EXPECT_FALSE(Ring().GetComponent<Engine::Image>()->Enabled());
    Press(Key::Tab);
    Press(Key::Return);
    EXPECT_EQ(dialog->clicks, std::vector<int>{9});
    EXPECT_TRUE(page->clicks.empty());

    UIManager::DestroyUI(kDialog);
    Frames(1);
    EXPECT_EQ(UIKeyFocus::TopScreen(), page);
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "Main");
}

TEST_F(UIKeyFocusTest, AnEffectOnTopLetsTheKeysThroughAndACoverThatTakesPressesHoldsThem) {
    ProbeUI* page = Open(kPage);
    ASSERT_NE(Open(kEffect), nullptr);
    // The effect is open on a higher layer, yet the page still counts as the top screen because
    // nothing on the effect takes presses.
    EXPECT_EQ(UIKeyFocus::TopScreen(), page);
    EXPECT_TRUE(Press(Key::Tab));
    EXPECT_EQ(FocusedName(), "Main");

    ProbeUI* mask = Open(kMask);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(UIKeyFocus::TopScreen(), mask);
    // The mask has no button to focus, so the keys find nothing to do there, and they must not
    // fall through. The page's focus was on Main, so a leaked Return would show up in its clicks.
    EXPECT_FALSE(Press(Key::Tab));
    EXPECT_FALSE(Press(Key::Return));
    EXPECT_TRUE(page->clicks.empty());
    UIManager::DestroyUI(kMask);
    Frames(1);
    EXPECT_EQ(UIKeyFocus::TopScreen(), page);
}

TEST_F(UIKeyFocusTest, WithNoScreenOpenKeysDoNothing) {
    // The fixture has only registered its screens, so there is no top screen, and the keys must
    // cope with null.
    EXPECT_EQ(UIKeyFocus::TopScreen(), nullptr);
    for (Key key : {Key::Tab, Key::Left, Key::Return, Key::Digit1}) EXPECT_FALSE(Press(key));
}

} // namespace
} // namespace Quillfen::Test
