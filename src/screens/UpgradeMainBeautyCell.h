// One cell of the beauty grid: the selected background for the equipped beauty, the unselected
// one for the others and none past the end of the list, the mask while locked, the red dot while
// her box award waits, her card picture, name and the level of the place she fills. Its button
// (no arg) opens the info screen of an unlocked beauty; a locked cell shows the tip. The template
// entry gives the texts: "_unlockMissionFormat" ("{0}" the level), "_metText", "_lockedTip".
#pragma once

#include "data/BeautyTableDataItem.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quillfen {

class UpgradeMainBeautyCell : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[UpgradeMainBeautyCell]";

    void ReadSettings(const nlohmann::json& settings);
    void Awake() override;   // finds its parts and hooks its button

    void UpdateContent(const BeautyTableDataItem* beauty);   // null: a place past the end
    void SetIndex(int index) { _index = index; }
    int Index() const { return _index; }
    const BeautyTableDataItem* Beauty() const { return _beauty; }
    void OnCellClicked();

private:
    void Bind();
    std::string UnlockText(bool unlocked) const;

    Engine::SceneObject* _bgSelected = nullptr;
    Engine::SceneObject* _bgUnselected = nullptr;
    Engine::SceneObject* _bgNone = nullptr;
    Engine::SceneObject* _bgMask = nullptr;
    Engine::SceneObject* _redPointGO = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _unlockMissionTMP = nullptr;
    const BeautyTableDataItem* _beauty = nullptr;
    int _index = -1;
    // What the labels and picture show now: a fill that changes none of it builds nothing.
    const BeautyTableDataItem* _shownBeauty = nullptr;
    int _shownIndex = -1;
    int _shownUnlocked = -1;
    bool _bound = false;
    std::string _unlockMissionFormat;
    std::string _metText;
    std::string _lockedTip;
};

} // namespace Quillfen
