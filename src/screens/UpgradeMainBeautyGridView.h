// The beauty grid: the game's side of the engine GridView on the same object. It fills each cell
// (an UpgradeMainBeautyCell) from the context it is given and jumps or scrolls to an item, centred.
#pragma once

#include "engine/Component.h"
#include "engine/GridView.h"
#include "screens/UpgradeMainBeautyGridViewContext.h"

#include <string_view>

namespace Quillfen {

class UpgradeMainBeautyGridView : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[UpgradeMainBeautyGridView]";
    static constexpr float Alignment = 0.5f;

    void Awake() override;

    // Shows the context's items; it must outlive the grid's use of it (the screen owns it).
    void UpdateContents(const UpgradeMainBeautyGridViewContext* context);
    void JumpTo(int index);
    Engine::TweenHandle ScrollTo(int index, float duration, Engine::Ease ease);
    Engine::GridView* Grid();   // null, with a log line, when the object lacks one

private:
    Engine::GridView* _grid = nullptr;
    const UpgradeMainBeautyGridViewContext* _context = nullptr;
    bool _looked = false;
};

} // namespace Quillfen
