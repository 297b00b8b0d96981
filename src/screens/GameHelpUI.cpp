/*
 * Shows one help page at a time, each a text, a looping clip and a marked dot chosen by the same
 * index. Opening and both turn buttons set _currentIndex first and then call TurnToPage, which
 * does the drawing. The number of texts read by ReadSettings decides how many pages there are.
 */
#include "screens/GameHelpUI.h"

#include "engine/Image.h"

namespace Quillfen {

void GameHelpUI::ReadSettings(const nlohmann::json& settings) { _words = ReadTextList(settings, "_words", "page texts"); }

void GameHelpUI::OnUIAwake() {
    _animation = FindNodeComponent<Engine::AnimationPlayer>("_animation");
    _hintWordTMP = FindNodeComponent<Engine::Label>("_hintWordTMP");
    _progPointBgParentRT = FindNode("_progPointBgParentRT");
    _progPointFgRT = FindNode("_progPointFgRT");
}

void GameHelpUI::OnUIOpen() {
    UIBase::OnUIOpen();
    _currentIndex = 0;
    TurnToPage(_currentIndex);
}

// Clips count from 1 and pages from 0: page 0 plays "anim_playintroduction_1".
std::string GameHelpUI::ClipName(int index) { return "anim_playintroduction_" + std::to_string(index + 1); }

void GameHelpUI::TurnToPage(int index) {
    // This check also guards the lookup in _words below, whose size is PageCount. With no texts,
    // opening ends here with a log entry.
    if (index < 0 || index >= PageCount()) {
        ZLog::E(TAG, "TurnToPage; no page " + std::to_string(index) + " of " + std::to_string(PageCount()));
        return;
    }
    ZLog::D(TAG, "TurnToPage; index=" + std::to_string(index));
    // Reset before the new clip starts, so that its first values are not overwritten.
    ResetAnimationState();
    if (_animation) _animation->PlayLoop(ClipName(index));
    if (_progPointFgRT && _progPointBgParentRT) {
        if (Engine::SceneObject* dot = _progPointBgParentRT->Child(static_cast<std::size_t>(index)))
            _progPointFgRT->Rect().anchoredPosition = dot->Rect().anchoredPosition;
        else
            ZLog::E(TAG, "TurnToPage; no page dot " + std::to_string(index));
    }
    if (_hintWordTMP) _hintWordTMP->SetText(_words[static_cast<std::size_t>(index)]);
}

void GameHelpUI::ResetAnimationState() {
    if (!_animation) return;
    Engine::SceneObject& root = _animation->Object();
    // Direct children only; the root and deeper nodes keep their state.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::SceneObject* child = root.Child(i);
        if (auto* image = child->GetComponent<Engine::Image>()) image->color = {1, 1, 1, 1};
        child->Rect().scale = {1, 1};
    }
}

void GameHelpUI::TurnLeft() {
    // Without pages the wrap below would store -1 as the current index.
    if (PageCount() == 0) return;
    _currentIndex = _currentIndex <= 0 ? PageCount() - 1 : _currentIndex - 1;
    TurnToPage(_currentIndex);
}

void GameHelpUI::TurnRight() {
    if (PageCount() == 0) return;
    // With 5 pages, page 4 is followed by 0, and TurnLeft goes from 0 to 4.
    _currentIndex = _currentIndex + 1 >= PageCount() ? 0 : _currentIndex + 1;
    TurnToPage(_currentIndex);
}

void GameHelpUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); break;
    case LeftArg: TurnLeft(); break;
    case RightArg: TurnRight(); break;
    default: break;
    }
}

bool GameHelpUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
