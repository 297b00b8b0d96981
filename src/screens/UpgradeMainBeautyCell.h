// One cell of the beauty grid: the selected or unselected background for a beauty (none past the
// end of the list), the locked mask, the red dot of an award not yet claimed, her card picture,
// name and unlock level. Its button (no arg) opens the info screen of an unlocked beauty; a locked
// one shows the tip.
#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "screens/UpgradeMainBeautyGridViewContext.h"

#include <string_view>

namespace Quillfen {

class UpgradeMainBeautyCell : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[UpgradeMainBeautyCell]";

    void Awake() override;   // finds its parts and hooks its button

    // Shows the item at index of the context; an index past its items shows the empty cell.
    void UpdateContent(const UpgradeMainBeautyGridViewContext* context, int index);
    void OnCellClicked();
    int Index() const { return _index; }

private:
    void Bind();

    Engine::SceneObject* _bgSelected = nullptr;
    Engine::SceneObject* _bgUnselected = nullptr;
    Engine::SceneObject* _bgNone = nullptr;
    Engine::SceneObject* _bgMask = nullptr;
    Engine::SceneObject* _redPointGO = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _unlockMissionTMP = nullptr;
    const UpgradeMainBeautyGridViewContext* _context = nullptr;
    int _index = -1;
    bool _bound = false;
};

} // namespace Quillfen
