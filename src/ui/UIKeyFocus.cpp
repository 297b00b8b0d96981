#include "ui/UIKeyFocus.h"

#include "engine/DragTarget.h"
#include "engine/FocusNavigation.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/ResetRegistry.h"
#include "engine/Slider.h"
#include "ui/UIBackKey.h"
#include "ui/UIFocusRing.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <limits>

namespace Quillfen {

namespace {

bool CanHoldFocus(const Engine::Button& button) {
    if (!button.IsActiveAndEnabled() || !button.interactable || !button.focusable || button.hidden) return false;
    const Engine::Rect r = Engine::Layout::CanvasRect(button.Object());
    return r.w > 0 && r.h > 0;
}

// As a finger finds it: a screen with a button or an image that takes presses is in front of the
// screens beneath it, even while it offers no button to focus (a loading mask, an ad playing).
bool TakesPresses(const UIBase& screen) {
    std::vector<Engine::Button*> buttons;
    screen.Object().GetComponentsInChildren<Engine::Button>(buttons);
    if (std::any_of(buttons.begin(), buttons.end(), [](const Engine::Button* b) { return b->Enabled(); })) return true;
    std::vector<Engine::Image*> images;
    screen.Object().GetComponentsInChildren<Engine::Image>(images);
    return std::any_of(images.begin(), images.end(), [](const Engine::Image* i) { return i->Enabled() && i->raycastTarget; });
}

// Where the focus starts on a screen: the button its template marks, else its first.
std::optional<std::size_t> StartOf(const std::vector<Engine::Button*>& buttons) {
    if (buttons.empty()) return std::nullopt;
    const auto marked = std::find_if(buttons.begin(), buttons.end(), [](const Engine::Button* b) { return b->focusFirst; });
    return marked == buttons.end() ? 0 : static_cast<std::size_t>(marked - buttons.begin());
}

bool IsDialog(const UIBase& screen) {
    const UIConfigObject* config = UIManager::GetUIConfig(screen.UICode());
    return config && config->UiLayer >= UIBackKey::FirstDialogLayer && config->UiLayer <= UIBackKey::LastDialogLayer;
}

UIFocusRing* Ring() {
    Engine::SceneObject* root = UIManager::UIRoot();
    Engine::SceneObject* node = root ? root->Find(UIKeyFocus::RingPath) : nullptr;
    if (!node) return nullptr;
    auto* ring = node->GetComponent<UIFocusRing>();
    return ring ? ring : node->AddComponent<UIFocusRing>();
}

} // namespace

void UIKeyFocus::Install() {
    static const Engine::ResetRegistry::Entry reset(&UIKeyFocus::ResetForTest);
    Engine::Keyboard::SetHandler([](Engine::Key key) { return Press(key); });
    Engine::Keyboard::SetTextHandler([](std::string_view utf8) { return Type(utf8); });
    Ring();   // the ring's component joins now, hidden, so that it follows the focus from the first frame
}

void UIKeyFocus::ResetForTest() {
    s_focused.Reset();
    s_screen.Reset();
}

UIBase* UIKeyFocus::TopScreen() {
    // Effects and tips take no presses: the keys go on to the screen beneath them.
    return UIManager::FindFromTop(0, std::numeric_limits<int>::max(), [](UIBase& screen) { return TakesPresses(screen); });
}

std::vector<Engine::Button*> UIKeyFocus::FocusableButtons(const UIBase& screen) {
    std::vector<Engine::Button*> buttons;
    screen.Object().GetComponentsInChildren<Engine::Button>(buttons);
    std::erase_if(buttons, [](const Engine::Button* b) { return !CanHoldFocus(*b); });
    return buttons;
}

Engine::Button* UIKeyFocus::Focused() {
    Engine::Button* button = s_focused.Get();
    UIBase* screen = s_screen.Get();
    if (!button || !screen || !CanHoldFocus(*button) || TopScreen() != screen) return nullptr;
    return button;
}

void UIKeyFocus::Focus(Engine::Button* button) {
    s_focused = button;
    PlaceRing();
}

void UIKeyFocus::PlaceRing() {
    // A finger or the mouse holding a button of the screen: the player has left the keys, and the
    // ring would only point somewhere else than the press. The next key brings the focus back.
    if (UIBase* screen = s_focused ? s_screen.Get() : nullptr) {
        std::vector<Engine::Button*> buttons;
        screen->Object().GetComponentsInChildren<Engine::Button>(buttons);
        if (std::any_of(buttons.begin(), buttons.end(), [](const Engine::Button* b) { return b->held; })) s_focused.Reset();
    }
    if (UIFocusRing* ring = Ring()) ring->Place(Focused());
}

bool UIKeyFocus::Type(std::string_view utf8) {
    UIBase* screen = TopScreen();
    return screen && screen->OnText(utf8);
}

bool UIKeyFocus::Press(Engine::Key key) {
    UIBase* screen = TopScreen();
    if (!screen) return false;
    Engine::Button* focused = Focused();
    if (s_screen.Get() != screen || !focused) {
        // A new screen on top, or the focused button went away: the focus starts afresh.
        s_screen = screen;
        s_focused.Reset();
        focused = nullptr;
    }
    if (screen->OnKey(key, focused != nullptr)) {
        PlaceRing();
        return true;
    }
    if (key == Engine::Key::Return) {
        // A dialog just opened answers Return with its default button; a page waits for a focus,
        // as Return there would start whatever its first button does.
        if (!focused && IsDialog(*screen)) {
            const std::vector<Engine::Button*> buttons = FocusableButtons(*screen);
            if (const std::optional<std::size_t> start = StartOf(buttons)) focused = buttons[*start];
        }
        if (!focused) return false;
        Focus(focused);
        focused->Press();
        PlaceRing();
        return true;
    }
    const std::vector<Engine::Button*> buttons = FocusableButtons(*screen);
    std::optional<std::size_t> at;
    if (focused) at = static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), focused) - buttons.begin());

    if (key == Engine::Key::Tab || key == Engine::Key::ShiftTab) {
        const bool backward = key == Engine::Key::ShiftTab;
        const bool atEnd = at && *at == (backward ? 0 : buttons.size() - 1);
        if (atEnd && screen->TakeKeyFocus(key)) {
            Focus(nullptr);
            return true;
        }
        const std::optional<std::size_t> next =
            at || backward ? Engine::FocusNavigation::Cycle(buttons.size(), at, backward) : StartOf(buttons);
        Focus(next ? buttons[*next] : nullptr);
        return next.has_value();
    }
    const std::optional<Engine::Vec2> direction = Engine::FocusNavigation::DirectionOf(key);
    if (!direction) return false;
    // Left and Right on a focused slider move its level; Up and Down still go to the next button.
    if (Engine::Slider* slider = focused ? focused->Object().GetComponent<Engine::Slider>() : nullptr;
        slider && direction->x != 0) {
        slider->StepBy(direction->x > 0 ? 1 : -1);
        PlaceRing();
        return true;
    }
    if (!at) {
        const std::optional<std::size_t> start = StartOf(buttons);
        Focus(start ? buttons[*start] : nullptr);
        return start.has_value();
    }
    std::vector<Engine::Vec2> centres;
    centres.reserve(buttons.size());
    for (const Engine::Button* b : buttons) centres.push_back(Engine::Layout::CanvasRect(b->Object()).Center());
    const std::optional<std::size_t> next = Engine::FocusNavigation::Nearest(centres, centres[*at], *direction);
    if (next) {
        Focus(buttons[*next]);
        return true;
    }
    if (screen->TakeKeyFocus(key)) {
        Focus(nullptr);
        return true;
    }
    // Up or down past the last button: a list of the screen scrolls a wheel notch that way, so its
    // rows out of view come in; without one the focus just stays.
    if (direction->y != 0) {
        std::vector<Engine::DragTarget*> lists;
        screen->Object().GetComponentsInChildren<Engine::DragTarget>(lists);
        for (Engine::DragTarget* list : lists)
            if (list->IsActiveAndEnabled() && !dynamic_cast<Engine::Slider*>(list)) {
                list->OnScroll(direction->y > 0 ? 1.0f : -1.0f);
                return true;
            }
    }
    return false;
}

} // namespace Quillfen
