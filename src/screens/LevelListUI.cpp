/*
 * Maps grid positions to passed levels and starts replays from them. Opening the screen fixes the
 * number of passed levels, and the summary, the grid's count, Fill and the range check in Replay
 * all use that one number. A press in a cell comes back through OnButtonClickEvent with the level
 * as its arg and goes on to Replay.
 */
#include "screens/LevelListUI.h"

#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "screens/GameUI.h"
#include "screens/LevelListCell.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void LevelListUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_summaryFormat", _summaryFormat);
    ReadText(settings, "_emptyText", _emptyText);
}

void LevelListUI::OnUIAwake() {
    _grid = FindNodeComponent<Engine::GridView>("_cellGridView");
    _summaryTMP = FindNodeComponent<Engine::Label>("_summaryTMP");
    if (_grid) _grid->SetFiller([this](Engine::SceneObject& cell, int index) { Fill(cell, index); });
}

void LevelListUI::OnUIOpen() {
    UIBase::OnUIOpen();
    // The cells are filled as they scroll into view, so any number of passed levels costs only
    // the cells on screen.
    _passed = MissionManager::Instance().CurrentLevel() - 1;
    // The total stops before the level given, so one is added to include the last passed level:
    // with 12 passed, the bound is 13.
    const std::int64_t stars = LevelStarsManager::Instance().TotalStarsBefore(_passed + 1);
    if (_summaryTMP)
        _summaryTMP->SetText(_passed == 0 ? _emptyText
                                          : TextFormat::Format(_summaryFormat, {std::to_string(_passed), std::to_string(stars)}));
    if (!_grid) return;
    _grid->SetCount(_passed);
    // Skipped when nothing is passed, as the index would be -1.
    if (_passed > 0) _grid->JumpTo(_passed - 1, 0.5f);
}

void LevelListUI::Fill(Engine::SceneObject& cell, int index) const {
    LevelListCell* content = cell.GetComponent<LevelListCell>();
    if (!content) {
        ZLog::E(TAG, cell.Path() + " lacks its cell component: left as the template has it");
        return;
    }
    // A position outside the passed levels still needs a Show call, or a reused cell would keep
    // its former level and stay pressable.
    if (index < 0 || index >= _passed) {
        content->Show(std::nullopt, 0);
        return;
    }
    // Positions count from 0 and levels from 1, so position 11 is level 12.
    const std::int32_t level = index + 1;
    content->Show(level, LevelStarsManager::Instance().BestStars(level));
}

void LevelListUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    // Closing and replaying share one number space; 0 is free for closing because levels start at
    // 1.
    if (arg == 0) {
        DestroySelf();
        return;
    }
    Replay(arg);
}

void LevelListUI::Replay(std::int32_t level) {
    // Checked before the power, so an arg that is no passed level is logged and does not bring up
    // the power screen.
    if (level < 1 || level > _passed) {
        ZLog::E(TAG, "Replay; level " + std::to_string(level) + " is not among the " + std::to_string(_passed) +
                         " passed; nothing opens");
        return;
    }
    // Power is only checked here, as for a level; the board's win takes it.
    if (!PowerManager::Instance().HasEnterGameNum()) {
        UIHelper::OpenUI(UINameCode::PowerGetUI);
        return;
    }
    // The callback captures nothing and names the screens by code, so it does not depend on this
    // object, which it destroys.
    GameUI::OpenReplay(level, [] {
        UIHelper::DestroyUI(UINameCode::LevelListUI);
        UIHelper::DestroyUI(UINameCode::HomeUI);
    });
}

bool LevelListUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
