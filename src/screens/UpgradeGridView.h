// The game's side of an engine GridView on the same object: it keeps the list of rows the grid
// shows and hands each cell its row through TCell::UpdateContent (null for a place past the
// end), and centres an index. Shared by the track grids: the rank and house grid
// (UpgradeMainGridView) and the beauty grid. TCell is the cell template's root component and
// offers UpdateContent(const TItem*) and SetIndex(int).
#pragma once

#include "engine/Component.h"
#include "engine/GridView.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "foundation/ZLog.h"

#include <string>
#include <vector>

namespace Quillfen {

template <class TItem, class TCell>
class UpgradeGridView : public Engine::Component {
public:
    using ItemList = std::vector<const TItem*>;
    static constexpr float CentreAlignment = 0.5f;

    // Binds the engine grid's cells to this list; done at Awake, again after the grid was replaced.
    void SetupCellTemplate() {
        _grid = Object().template GetComponent<Engine::GridView>();
        if (!_grid) {
            ZLog::E(TCell::TAG, Object().Path() + " has no GridView beside it: the grid shows nothing");
            return;
        }
        _grid->SetFiller([this](Engine::SceneObject& cell, int index) { Fill(cell, index); });
    }
    void UpdateContents(ItemList items) {
        _items = std::move(items);
        if (_grid) _grid->SetCount(static_cast<int>(_items.size()));
    }
    const ItemList& Items() const { return _items; }
    const TItem* ItemAt(int index) const {
        return index >= 0 && index < static_cast<int>(_items.size()) ? _items[static_cast<std::size_t>(index)] : nullptr;
    }

    void JumpTo(int index) {
        if (_grid) _grid->JumpTo(index, CentreAlignment);
    }
    Engine::TweenHandle ScrollTo(int index, float duration, Engine::Ease ease) {
        return _grid ? _grid->ScrollTo(index, duration, ease, CentreAlignment) : Engine::TweenHandle{};
    }
    Engine::GridView* Grid() const { return _grid; }

    void Awake() override { SetupCellTemplate(); }

private:
    void Fill(Engine::SceneObject& cell, int index) {
        TCell* content = cell.GetComponent<TCell>();
        if (!content) {
            ZLog::E(TCell::TAG, cell.Path() + " lacks its cell component: left as the template has it");
            return;
        }
        content->SetIndex(index);
        content->UpdateContent(ItemAt(index));
    }

    Engine::GridView* _grid = nullptr;
    ItemList _items;
};

} // namespace Quillfen
