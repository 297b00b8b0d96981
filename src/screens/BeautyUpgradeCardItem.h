// One face-down card of the beauty pick (BeautyUpgradeUI): its back, its face with the beauty's
// picture and name, the selection mark, and the turning animation (clip "newAnimation" of the
// AnimationPlayer on its child "_turnAnim"). Its button (arg 0) asks the screen to start the
// choice while the card is still face down. A card the screen did not deal stays hidden.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/IButtonClickHandler.h"

#include <cstdint>
#include <string_view>

namespace Quillfen {

class BeautyUpgradeUI;

class BeautyUpgradeCardItem : public Engine::Component, public IButtonClickHandler {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyUpgradeCardItem]";
    static constexpr int TurnArg = 0;   // the card's own button
    static constexpr std::string_view TurnClip = "newAnimation";
    static constexpr float FaceShownAfter = 0.7f;   // seconds into the turn when the face shows

    void Awake() override;   // finds its parts and takes its own button

    // Deals the beauty to the card, face down. An id without a row is logged; the card then shows
    // the placeholder face.
    void InitData(std::int32_t beautyId, BeautyUpgradeUI* ui);
    void Hide();                              // not dealt: the card is not shown at all
    void PlayAnimation(bool isSelected);      // turns the card over
    void OnButtonClickEvent(int arg) override;

    std::int32_t BeautyId() const { return _beautyId; }
    bool IsSelected() const { return _isSelected; }
    bool IsFaceDown() const;                  // the back is shown
    bool IsFaceUp() const;                    // the face is shown

private:
    void Bind();
    Engine::Routine ShowFaceLater();
    void OnTurnComplete();

    Engine::SceneObject* _downGO = nullptr;
    Engine::SceneObject* _upGO = nullptr;
    Engine::SceneObject* _cursorGO = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::Label* _nameTMP = nullptr;
    Engine::AnimationPlayer* _turnAnim = nullptr;
    std::int32_t _beautyId = 0;
    bool _isSelected = false;
    bool _bound = false;
    Engine::Ref<BeautyUpgradeUI> _ui;
    Engine::RoutineHandle _faceRoutine;
};

} // namespace Quillfen
