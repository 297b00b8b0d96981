// A vertically scrolling grid of cells over a list of `Count()` items, for screens' lists. Cells
// are made from a cell template and reused: only the rows that can show at once, plus one, exist;
// a row that scrolls out moves to the row scrolling in and is filled again through the filler.
// Its object's rectangle is the view; drags and the wheel scroll it (PointerInput).
#pragma once

#include "engine/DragTarget.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace Quillfen::Engine {

class SceneObject;

// A template declares one as
//   { "type": "GridView", "columns": 3, "spacing": [16, 16], "padding": [20, 20],
//     "cell": { "name": "Cell", "rect": { "size": [220, 260] }, "components": [...], "children": [...] } }
// where "cell" is the grid's template child, a node built only as cells; "cellSize" (default the
// cell's own size), "padding" (above the first and below the last row), "padLastRow" and
// "wheelStep" are optional, and the template adds the RectMask that clips the cells. The columns
// are centred across the view; cells are placed by their top-left corner. A game's screen item on
// the same object finds the grid with GetComponent.
class GridView : public DragTarget {
public:
    // Fills one cell for the item at index. With padLastRow the empty places of the last row are
    // cells too, filled with an index at or past Count(), so that a screen can show them as empty.
    using Filler = std::function<void(SceneObject& cell, int index)>;

    int columns = 1;
    Vec2 cellSize{0, 0};           // 0 on an axis: the cell template's own size
    Vec2 spacing{0, 0};            // between columns, between rows
    float paddingTop = 0, paddingBottom = 0;
    bool padLastRow = true;
    float wheelStep = 120;         // how far one wheel notch scrolls

    void SetCellTemplate(Prefab cell);   // the cells made so far are replaced
    void SetFiller(Filler filler) { _filler = std::move(filler); }
    // The list has that many items now: every cell is filled again and the scroll position is
    // kept within the new content. A negative count is a caller's mistake: invalid_argument.
    void SetCount(int count);
    int Count() const { return _count; }
    void Refresh();                      // fills every shown cell again: the items changed in place

    // Scrolls so that the row of the item lies at `alignment` of the view (0 its top at the top,
    // 0.5 centred, 1 its bottom at the bottom), as far as the content allows; an index before the
    // first item or past the last goes to the first or last.
    void JumpTo(int index, float alignment = 0.5f);
    TweenHandle ScrollTo(int index, float duration, Ease ease = Ease::OutQuad, float alignment = 0.5f);
    void StopScrolling();                // ends a ScrollTo where it is

    float ScrollOffset() const { return _offset; }   // how far the content is scrolled down from its top
    void SetScrollOffset(float offset);              // kept within 0..MaxScrollOffset()
    float MaxScrollOffset() const;
    float ContentHeight() const;

    int CellCount() const { return static_cast<int>(_cells.size()); }   // cells made
    SceneObject* CellOf(int index) const;   // the cell showing that item now, or null
    std::optional<int> ShownIndexOf(const SceneObject& cell) const;   // the item a cell shows; none when hidden

    void LateUpdate(float dt) override;      // follows a change of the view's size
    void OnBeginDrag(Vec2 canvasPoint) override;
    void OnDrag(Vec2 canvasDelta) override;
    void OnScroll(float notches) override;

private:
    struct Cell {
        Ref<SceneObject> object;
        int index = -1;      // the item shown, -1 while hidden
    };

    int Columns() const { return columns < 1 ? 1 : columns; }
    Vec2 CellSize() const;
    float RowPitch() const;
    int RowCount() const;
    float OffsetFor(int index, float alignment) const;
    void EnsureCells(int rows);
    void Place(bool refill);   // shows the rows in view at the current offset

    Prefab _template;
    Vec2 _templateSize{0, 0};
    Filler _filler;
    int _count = 0;
    float _offset = 0;
    Vec2 _viewSize{-1, -1};    // the size laid out last
    std::vector<Cell> _cells;  // row-major: rows of `columns` cells; content row r uses row r % rows
    TweenHandle _scroll;
};

} // namespace Quillfen::Engine
