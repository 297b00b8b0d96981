// The game-help screen: pages of a text and a looping clip on a mini board, with one dot per page.
// Buttons: 0 closes, 1 the previous page, 2 the next; the pages wrap around. Opens on page 0.
// The page texts come from the template ("_words"), the clips from the animation player's file.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Label.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

namespace Quillfen {

class GameHelpUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[GameHelpUI]";
    static constexpr int LeftArg = 1, RightArg = 2;   // beside CloseArg

    void ReadSettings(const nlohmann::json& settings) override;   // "_words": the page texts
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    // Shows page index: its clip from the start, its dot and its text. Leaves _currentIndex alone;
    // an index without a page is logged and changes nothing.
    void TurnToPage(int index);
    // Every child of the animation object back to opaque white and scale 1, so that a clip
    // interrupted halfway leaves nothing behind.
    void ResetAnimationState();
    void TurnLeft();    // the previous page; before the first comes the last
    void TurnRight();   // the next page; after the last comes the first

    int CurrentIndex() const { return _currentIndex; }
    int PageCount() const { return static_cast<int>(_words.size()); }
    static std::string ClipName(int index);   // "anim_playintroduction_{index + 1}"

private:
    Engine::AnimationPlayer* _animation = nullptr;
    Engine::Label* _hintWordTMP = nullptr;
    Engine::SceneObject* _progPointBgParentRT = nullptr;
    Engine::SceneObject* _progPointFgRT = nullptr;
    int _currentIndex = 0;
    std::vector<std::string> _words;
};

} // namespace Quillfen
