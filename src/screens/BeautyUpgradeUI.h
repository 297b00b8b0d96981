// The beauty-track step: three face-down cards dealt from the beauties not yet met. The first card
// pressed turns as the chosen one, the others turn 1.6 seconds later, and 1.6 seconds after that
// the confirm buttons show: arg 2 unlocks the waiting step with the chosen beauty and opens the
// result screen; any other closes, leaving the step waiting for three fresh cards.
#pragma once

#include "engine/Routine.h"
#include "screens/BeautyUpgradeCardItem.h"
#include "ui/UIBase.h"

#include <array>
#include <cstdint>
#include <string>

namespace Quillfen {

class BeautyUpgradeUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyUpgradeUI]";
    static constexpr int TakeArg = 2;   // the confirm buttons; any other arg closes
    static constexpr int CardCount = 3;
    static constexpr float TurnOthersAfter = 1.6f;   // seconds from the chosen card's turn to the others'
    static constexpr float ConfirmAfter = 1.6f;      // and from theirs to the confirm buttons

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    // Starts the choice with this card, once per opening; later presses change nothing.
    void StartChooseCandidate(BeautyUpgradeCardItem* item);
    // Takes the waiting step with the beauty (UpgradeManager::TakeBeautyStep) and opens the result
    // screen; when it is not taken, nothing opens.
    static void UnlockAndOpenResultUI(std::int32_t beautyId, bool isSpecial);

    bool IsTurningStart() const { return _isTurningStart; }
    std::int32_t CandidateId() const { return _candidateId; }
    BeautyUpgradeCardItem* Candidate(int i) const { return i >= 0 && i < CardCount ? _candidates[i] : nullptr; }

private:
    Engine::Routine ChooseRoutine(Engine::Ref<BeautyUpgradeCardItem> item);
    void ShowConfirm(bool show);

    std::array<BeautyUpgradeCardItem*, CardCount> _candidates{};
    Engine::SceneObject* _normalGO = nullptr;
    Engine::SceneObject* _specialGO = nullptr;
    bool _isTurningStart = false;
    std::int32_t _candidateId = -1;
    Engine::RoutineHandle _chooseRoutine;
};

} // namespace Quillfen
