// The level list (关卡, code 32): every passed level with its best stars on a scrolling grid,
// opened at the last one passed. A level's cell replays it as a level is played: the power is
// checked (short of it, the power screen opens) and the board opens on that level's main
// question (GameUI::OpenReplay), closing this list and home; the current level and its board stay
// as they are. A cell's button carries its level as its arg; button 0 closes, as the back key does.
#pragma once

#include "engine/GridView.h"
#include "engine/Label.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen {

class LevelListUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[LevelListUI]";

    void ReadSettings(const nlohmann::json& settings) override;   // "_summaryFormat", "_emptyText"
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    void Replay(std::int32_t level);
    std::int32_t PassedCount() const { return _passed; }
    Engine::GridView* Grid() const { return _grid; }

private:
    void Fill(Engine::SceneObject& cell, int index) const;

    Engine::GridView* _grid = nullptr;
    Engine::Label* _summaryTMP = nullptr;
    std::int32_t _passed = 0;
    std::string _summaryFormat;   // "{0}" the passed levels, "{1}" their stars
    std::string _emptyText;
};

} // namespace Quillfen
