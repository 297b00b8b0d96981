/*
 * Deals up to three cards, lets one be chosen, and opens the result once the choice is taken. A
 * card's press comes in through StartChooseCandidate, which starts a routine that turns the cards
 * in order and then shows the confirm buttons. _isTurningStart blocks a second choice and
 * _candidateId carries the chosen beauty to the confirm press, with -1 meaning none; OnUIOpen
 * resets both.
 */
#include "screens/BeautyUpgradeUI.h"

#include "foundation/ListPool.h"
#include "game/UpgradeManager.h"
#include "screens/TrackScreens.h"
#include "ui/UIHelper.h"

#include <utility>

namespace Quillfen {

void BeautyUpgradeUI::OnUIAwake() {
    Engine::SceneObject* holder = FindNode("_candidates");
    for (int i = 0; i < CardCount; ++i) {
        Engine::SceneObject* card = holder ? holder->Child(static_cast<std::size_t>(i)) : nullptr;
        // A missing card leaves a null entry at its index, which is why the later loops test each
        // entry.
        _candidates[i] = card ? card->GetComponent<BeautyUpgradeCardItem>() : nullptr;
        if (!_candidates[i]) ZLog::E(TAG, "template BeautyUpgradeUI lacks _candidates card " + std::to_string(i));
    }
    _normalGO = FindNode("_normalGO");
    _specialGO = FindNode("_specialGO");
}

void BeautyUpgradeUI::OnUIOpen() {
    UIBase::OnUIOpen();
    _isTurningStart = false;
    _candidateId = -1;
    // A choice still running from an earlier opening would turn the fresh cards and show the
    // confirm buttons without a press.
    if (_chooseRoutine.IsRunning()) StopRoutine(_chooseRoutine);
    std::vector<std::int32_t>* ids = UpgradeManager::Instance().GetBeautyCandidateIdList(CardCount);
    // With no beauty left to meet, no card is dealt, and a card not dealt is not shown.
    if (ids->empty()) ZLog::E(TAG, "OnUIOpen; no beauty left to draw");
    for (int i = 0; i < CardCount; ++i) {
        if (!_candidates[i]) continue;
        // With two ids, cards 0 and 1 are dealt and card 2 is hidden.
        if (i < static_cast<int>(ids->size()))
            _candidates[i]->InitData((*ids)[static_cast<std::size_t>(i)], this);
        else
            _candidates[i]->Hide();
    }
    // The list goes back to the pool only after dealing; the cards were given the ids by value, so
    // none of them still needs it.
    ListPool<std::int32_t>::Release(ids);
    ShowConfirm(false);
}

void BeautyUpgradeUI::ShowConfirm(bool show) {
    if (_normalGO) _normalGO->SetActive(show);
    if (_specialGO) _specialGO->SetActive(show);
}

void BeautyUpgradeUI::StartChooseCandidate(BeautyUpgradeCardItem* item) {
    if (_isTurningStart || !item) return;
    _isTurningStart = true;
    _chooseRoutine = StartRoutine(ChooseRoutine(item));
}

// The Ref is taken by value so that it lives in the coroutine across both waits, where the
// caller's pointer could go stale.
Engine::Routine BeautyUpgradeUI::ChooseRoutine(Engine::Ref<BeautyUpgradeCardItem> item) {
    if (!item) co_return;
    _candidateId = item->BeautyId();
    ZLog::D(TAG, "ChooseRoutine; beautyId=" + std::to_string(_candidateId));
    item->PlayAnimation(true);
    co_await Engine::WaitSeconds{TurnOthersAfter};
    // Hidden cards are inactive and are skipped, since PlayAnimation would start a turn on a card
    // that was not dealt.
    for (BeautyUpgradeCardItem* card : _candidates)
        if (card && card != item.Get() && card->Object().ActiveSelf()) card->PlayAnimation(false);
    co_await Engine::WaitSeconds{ConfirmAfter};
    // This comes 3.2 seconds after the press (1.6 + 1.6). The other cards, turned at 1.6, show
    // their faces at about 2.3, so all faces are up before the buttons.
    ShowConfirm(true);
}

void BeautyUpgradeUI::UnlockAndOpenResultUI(std::int32_t beautyId, bool isSpecial) {
    // The step is taken before the result screen opens, so a refused step shows no congratulation.
    if (!UpgradeManager::Instance().TakeBeautyStep(beautyId, isSpecial)) return;
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("isSpecial", isSpecial);
    bag->PutExtra("beautyId", static_cast<int>(beautyId));
    UIHelper::OpenUI(ScreensOf(Track::Beauty).result, bag);
}

void BeautyUpgradeUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == TakeArg) {
        // Only a choice that has been shown can be taken (the buttons show once the cards are up).
        if (_candidateId < 0) {
            ZLog::E(TAG, "OnButtonClickEvent; no beauty chosen yet");
            return;
        }
        // Taken once: a second press before the screen has gone would take the next waiting step.
        const std::int32_t beautyId = std::exchange(_candidateId, -1);
        UnlockAndOpenResultUI(beautyId, false);
    }
    // Reached after a take, even a refused one, and for each other arg; only a take without a
    // chosen beauty returns early and keeps the screen open.
    DestroySelf();
}

bool BeautyUpgradeUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
