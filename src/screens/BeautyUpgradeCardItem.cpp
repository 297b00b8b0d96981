/*
 * Runs one card through three looks: the back, the turning animation, and the face. InitData
 * resets the card to its back, a press is passed to the screen, and the screen answers by calling
 * PlayAnimation on this card and later on the others. The face is shown by a timed routine, while
 * the end of the clip only hides the animation, so the two do not depend on each other.
 */
#include "screens/BeautyUpgradeCardItem.h"

#include "audio/AudioManager.h"
#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"
#include "screens/BeautyUpgradeUI.h"
#include "screens/UpgradeArt.h"
#include "ui/ButtonBinder.h"

#include <string>

namespace Quillfen {

namespace {

Engine::SceneObject* Part(Engine::SceneObject& card, std::string_view name) {
    Engine::SceneObject* node = card.Find(name);
    if (!node) ZLog::E(BeautyUpgradeCardItem::TAG, "template " + card.Name() + " lacks " + std::string(name));
    return node;
}

template <class T>
T* PartComponent(Engine::SceneObject& card, std::string_view name) {
    Engine::SceneObject* node = Part(card, name);
    T* component = node ? node->GetComponent<T>() : nullptr;
    // Part has already logged a missing node, so this logs only when the node exists without the
    // component.
    if (node && !component)
        ZLog::E(BeautyUpgradeCardItem::TAG, "template " + card.Name() + " lacks " + std::string(name) + " with the component it needs");
    return component;
}

void SetActive(Engine::SceneObject* node, bool active) {
    if (node) node->SetActive(active);
}

} // namespace

void BeautyUpgradeCardItem::Awake() { Bind(); }

void BeautyUpgradeCardItem::Bind() {
    // Awake, InitData and Hide all call this, so the card works whichever comes first; the flag
    // keeps the lookups and the button binding to one run.
    if (_bound) return;
    _bound = true;
    Engine::SceneObject& card = Object();
    _downGO = Part(card, "_downGO");
    _upGO = Part(card, "_upGO");
    _cursorGO = Part(card, "_cursorGO");
    _iconImg = PartComponent<Engine::Image>(card, "_upGO/_iconImg");
    _nameTMP = PartComponent<Engine::Label>(card, "_upGO/_nameTMP");
    _turnAnim = PartComponent<Engine::AnimationPlayer>(card, "_turnAnim");
    ButtonBinder::Bind(*this, card);
}

void BeautyUpgradeCardItem::InitData(std::int32_t beautyId, BeautyUpgradeUI* ui) {
    Bind();
    _beautyId = beautyId;
    _ui = ui;
    _isSelected = false;
    // A face routine left from an earlier deal would otherwise turn the newly dealt card face up,
    // up to 0.7 seconds later.
    if (_faceRoutine.IsRunning()) StopRoutine(_faceRoutine);
    Object().SetActive(true);
    const BeautyTableDataItem* td = UpgradeManager::GetBeautyTableDataItem(beautyId);
    if (!td) ZLog::E(TAG, "InitData; 空表; beautyId=" + std::to_string(beautyId));
    SetActive(_downGO, true);
    SetActive(_upGO, false);
    SetActive(_cursorGO, false);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "main", "beauty", td ? td->Alias : "", td ? td->Name : "", TAG);
    if (_nameTMP) _nameTMP->SetText(td ? td->Name : "");
    if (_turnAnim) {
        // Stopped as well as hidden, so that a turn cut short by a new deal does not carry on.
        _turnAnim->Stop();
        _turnAnim->Object().SetActive(false);
    }
}

void BeautyUpgradeCardItem::Hide() {
    Bind();
    _beautyId = 0;
    _ui.Reset();
    if (_faceRoutine.IsRunning()) StopRoutine(_faceRoutine);
    Object().SetActive(false);
}

// While the card turns, both back and face are inactive, so IsFaceDown and IsFaceUp are both false
// until the face shows.
bool BeautyUpgradeCardItem::IsFaceDown() const { return _downGO && _downGO->ActiveSelf(); }
bool BeautyUpgradeCardItem::IsFaceUp() const { return _upGO && _upGO->ActiveSelf(); }

void BeautyUpgradeCardItem::PlayAnimation(bool isSelected) {
    _isSelected = isSelected;
    SetActive(_downGO, false);
    SetActive(_upGO, false);
    if (_turnAnim) {
        _turnAnim->Object().SetActive(true);
        Engine::Ref<BeautyUpgradeCardItem> self(this);
        _turnAnim->PlayOnce(TurnClip, [self] {
            if (self) self->OnTurnComplete();
        });
    }
    // Started even when the template has no animation, so the face still appears after
    // FaceShownAfter.
    _faceRoutine = StartRoutine(ShowFaceLater());
}

Engine::Routine BeautyUpgradeCardItem::ShowFaceLater() {
    co_await Engine::WaitSeconds{FaceShownAfter};
    SetActive(_downGO, false);
    SetActive(_upGO, true);
    // The mark waits for the face and appears only on the card turned with isSelected = true.
    SetActive(_cursorGO, _isSelected);
}

void BeautyUpgradeCardItem::OnTurnComplete() {
    if (_turnAnim) _turnAnim->Object().SetActive(false);
}

void BeautyUpgradeCardItem::OnButtonClickEvent(int arg) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    if (arg != TurnArg) return;
    // A card already turning fails the face-down test; presses on the other cards are still passed
    // on, and the screen ignores them once a choice has begun.
    if (IsFaceDown() && _ui) _ui->StartChooseCandidate(this);
}

} // namespace Quillfen
