// One cell of the rank or house grid: the row's card picture, name and the level that unlocks
// it, on the selected background for the track's current row, masked while locked. A place past
// the end of the list shows only its empty background. Filled by UpgradeMainGridView.
#pragma once

#include "data/UpgradeTableDataItem.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

#include <string_view>

namespace Quillfen {

class UpgradeMainCell : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[UpgradeMainCell]";

    void Awake() override;
    void UpdateContent(const UpgradeTableDataItem* row);   // null: an empty place
    void OnCellClicked() {}                                // a cell only shows its row
    void SetIndex(int index) { _index = index; }
    int Index() const { return _index; }

private:
    void Bind();
    template <class T>
    T* BindComponent(std::string_view child);
    Engine::SceneObject* BindNode(std::string_view child);

    bool _bound = false;
    int _index = -1;
    Engine::SceneObject* _bgSelected = nullptr;
    Engine::SceneObject* _bgUnselected = nullptr;
    Engine::SceneObject* _bgNone = nullptr;
    Engine::SceneObject* _bgMask = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _unlockMissionTMP = nullptr;
};

} // namespace Quillfen
