/*
 * Connects the beauty list of a context to the engine grid on the same object. UpdateContents
 * stores the context and sets the cell count, and the filler hands that context with an index to
 * each cell. The context is held by pointer, so it must stay alive until another replaces it.
 */
#include "screens/UpgradeMainBeautyGridView.h"

#include "engine/SceneObject.h"
#include "foundation/ZLog.h"
#include "screens/UpgradeMainBeautyCell.h"

namespace Quillfen {

void UpgradeMainBeautyGridView::Awake() { Grid(); }

Engine::GridView* UpgradeMainBeautyGridView::Grid() {
    if (_looked) return _grid;
    // Set even if the search fails, so a missing GridView is logged once and later calls just get
    // null.
    _looked = true;
    _grid = Object().GetComponent<Engine::GridView>();
    if (!_grid) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks the GridView beside the beauty grid");
        return nullptr;
    }
    _grid->SetFiller([this](Engine::SceneObject& cell, int index) {
        if (auto* c = cell.GetComponent<UpgradeMainBeautyCell>()) c->UpdateContent(_context, index);
    });
    return _grid;
}

void UpgradeMainBeautyGridView::UpdateContents(const UpgradeMainBeautyGridViewContext* context) {
    _context = context;
    // The context is stored before the count is set, as the filler reads it; a null context
    // empties the grid.
    if (Engine::GridView* grid = Grid()) grid->SetCount(context ? static_cast<int>(context->items.size()) : 0);
}

void UpgradeMainBeautyGridView::JumpTo(int index) {
    if (Engine::GridView* grid = Grid()) grid->JumpTo(index, Alignment);
}

Engine::TweenHandle UpgradeMainBeautyGridView::ScrollTo(int index, float duration, Engine::Ease ease) {
    Engine::GridView* grid = Grid();
    return grid ? grid->ScrollTo(index, duration, ease, Alignment) : Engine::TweenHandle{};
}

} // namespace Quillfen
