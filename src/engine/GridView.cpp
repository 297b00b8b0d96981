/*
 * Lays a long list out through a small pool of reused cells. Setters, drags, the wheel and the
 * scroll tween change the count or the offset and then call Place, which works out the rows in
 * view, has EnsureCells grow the pool, and moves, shows, hides and fills cells. Place(true) fills
 * each shown cell again, while Place(false) fills just those whose item changed. A content row
 * maps to a pool row by its remainder, so it keeps its cell while it stays in view.
 */
#include "engine/GridView.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Quillfen::Engine {

void GridView::SetCellTemplate(Prefab cell) {
    for (Cell& c : _cells) SceneObject::Destroy(c.object.Get());
    _cells.clear();
    _template = std::move(cell);
    _templateSize = {0, 0};
    Place(true);
}

void GridView::SetCount(int count) {
    if (count < 0) throw std::invalid_argument("GridView::SetCount: a list of " + std::to_string(count) + " items");
    _count = count;
    Place(true);
}

void GridView::Refresh() { Place(true); }

Vec2 GridView::CellSize() const {
    return {cellSize.x > 0 ? cellSize.x : _templateSize.x, cellSize.y > 0 ? cellSize.y : _templateSize.y};
}

float GridView::RowPitch() const { return CellSize().y + spacing.y; }

// Rounded up without adding first: a count near the int range must not overflow.
int GridView::RowCount() const { return _count / Columns() + (_count % Columns() != 0 ? 1 : 0); }

// n rows have n - 1 gaps: 3 rows of 260 with spacing 16 and paddings of 20 give 20 + 780 + 32 + 20
// = 852. An empty list is 0, without paddings.
float GridView::ContentHeight() const {
    const int rows = RowCount();
    if (rows == 0) return 0;
    return paddingTop + static_cast<float>(rows) * CellSize().y + static_cast<float>(rows - 1) * spacing.y +
           paddingBottom;
}

float GridView::MaxScrollOffset() const {
    return std::max(0.0f, ContentHeight() - Layout::LocalSize(Object()).y);
}

// Leaves a running tween alone, since ScrollTo's tween writes through here. NaN and infinity are
// dropped because Place turns the offset into row numbers.
void GridView::SetScrollOffset(float offset) {
    if (!std::isfinite(offset)) return;
    _offset = offset;
    Place(false);
}

float GridView::OffsetFor(int index, float alignment) const {
    if (_count == 0) return 0;
    index = std::clamp(index, 0, _count - 1);
    alignment = std::isfinite(alignment) ? std::clamp(alignment, 0.0f, 1.0f) : 0.5f;
    const float top = paddingTop + static_cast<float>(index / Columns()) * RowPitch();
    // With cells of 260, spacing 16, top padding 20, 3 columns and a view of 800, item 7 is in row
    // 2 with its top at 572; centred that gives 572 + 0.5 * (260 - 800) = 302.
    const float offset = top + alignment * (CellSize().y - Layout::LocalSize(Object()).y);
    return std::clamp(offset, 0.0f, MaxScrollOffset());
}

void GridView::JumpTo(int index, float alignment) {
    StopScrolling();
    _offset = OffsetFor(index, alignment);
    Place(false);
}

TweenHandle GridView::ScrollTo(int index, float duration, Ease ease, float alignment) {
    StopScrolling();
    const float target = OffsetFor(index, alignment);
    // Written as a negated test so that NaN also jumps at once; the handle returned is then an
    // empty one.
    if (!(duration > 0) || !std::isfinite(duration)) {
        _offset = target;
        Place(false);
        return {};
    }
    _scroll = Tween::To([this](float v) { SetScrollOffset(v); }, _offset, target, duration)
                  .SetEase(ease)
                  .SetLink(&Object());
    return _scroll;
}

void GridView::StopScrolling() { _scroll.Kill(); }

// Hidden cells hold -1, so without the index >= 0 test asking for -1 would return one of them.
SceneObject* GridView::CellOf(int index) const {
    for (const Cell& c : _cells)
        if (c.index == index && index >= 0) return c.object.Get();
    return nullptr;
}

std::optional<int> GridView::ShownIndexOf(const SceneObject& cell) const {
    for (const Cell& c : _cells)
        if (c.object.Get() == &cell && c.index >= 0) return c.index;
    return std::nullopt;
}

void GridView::LateUpdate(float) {
    if (!(Layout::LocalSize(Object()) == _viewSize)) Place(false);
}

void GridView::OnBeginDrag(Vec2) { StopScrolling(); }

void GridView::OnDrag(Vec2 canvasDelta) { SetScrollOffset(_offset + canvasDelta.y); }

void GridView::OnScroll(float notches) {
    StopScrolling();
    SetScrollOffset(_offset - notches * wheelStep);
}

// Rows are made, never unmade: `rows` is at most the rows that fit in the view plus one, so the
// pool stays that size however long the list. A new row count changes which row each content
// row uses, so every cell is filled again.
void GridView::EnsureCells(int rows) {
    const int have = CellCount() / Columns();
    if (rows <= have) return;
    for (int i = have * Columns(); i < rows * Columns(); ++i) {
        SceneObject* cell = _template.Instantiate(&Object());
        if (!cell) return;
        if (_templateSize.x <= 0 && _templateSize.y <= 0) _templateSize = Layout::LocalSize(*cell);
        RectTransform& rt = cell->Rect();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        cell->SetActive(false);
        _cells.push_back({cell, -1});
    }
    // Content row 5 sits in pool row 2 of 3 but in pool row 1 of 4. The -1 matches no item, so
    // Place fills the cell even when refill is false.
    for (Cell& c : _cells) c.index = -1;
}

void GridView::Place(bool refill) {
    const Vec2 view = Layout::LocalSize(Object());
    _viewSize = view;
    // Must come before CellSize: with neither cellSize nor spacing set, the pitch would stay 0 and
    // the block below would never make a cell.
    if (_template && _cells.empty() && _count > 0) EnsureCells(1);   // measures the cell
    const Vec2 size = CellSize();
    const float pitch = RowPitch();
    const int cols = Columns();
    const int rows = RowCount();
    // An empty range: with last at -1 each pool row lies past the end and is hidden, as after
    // SetCount(0).
    int first = 0, last = -1;
    if (_template && pitch > 0 && rows > 0 && view.y > 0) {
        _offset = std::clamp(_offset, 0.0f, MaxScrollOffset());
        // A view of 800 with pitch 276 needs ceil(2.9) + 1 = 4 rows; the extra one covers a view
        // that cuts rows at both edges.
        EnsureCells(std::min(rows, static_cast<int>(std::ceil(view.y / pitch)) + 1));
        const int poolRows = CellCount() / cols;
        // The first row whose cell ends below the top edge; a row that starts exactly at the
        // bottom edge is not in view either.
        first = std::max(0, static_cast<int>(std::floor((_offset - paddingTop - size.y) / pitch)) + 1);
        // The limit by poolRows keeps two content rows from claiming the same pool row.
        last = std::min({rows - 1, static_cast<int>(std::floor((_offset + view.y - paddingTop) / pitch - 1e-4f)),
                         first + poolRows - 1});
    } else if (refill && _count > 0 && !_template) {
        EngineLog::Error("GridView " + Object().Path() + ": no cell template");
    }
    const int poolRows = CellCount() / cols;
    const float left = (view.x - (static_cast<float>(cols) * size.x + static_cast<float>(cols - 1) * spacing.x)) / 2;
    for (int slot = 0; slot < poolRows; ++slot) {
        // The content row this pool row shows, if any: the one in first..last that maps to it.
        int row = first + ((slot - first % poolRows) + poolRows) % poolRows;
        // With first 5 and 4 pool rows, slots 0 to 3 stand for rows 8, 5, 6 and 7.
        if (row > last) row = -1;
        for (int c = 0; c < cols; ++c) {
            Cell& cell = _cells[static_cast<std::size_t>(slot * cols + c)];
            SceneObject* object = cell.object.Get();
            if (!object) continue;
            const int index = row * cols + c;
            if (row < 0 || (index >= _count && !padLastRow)) {
                if (object->ActiveSelf()) object->SetActive(false);
                cell.index = -1;
                continue;
            }
            RectTransform& rt = object->Rect();
            rt.sizeDelta = size;
            rt.anchoredPosition = {left + static_cast<float>(c) * (size.x + spacing.x),
                                   _offset - paddingTop - static_cast<float>(row) * pitch};
            if (!object->ActiveSelf()) object->SetActive(true);
            if (refill || cell.index != index) {
                // Set before the filler runs, so CellOf and ShownIndexOf already know the cell
                // inside it.
                cell.index = index;
                if (_filler) Engine::Guard("GridView filler", [&] { _filler(*object, index); });
            }
        }
    }
}

} // namespace Quillfen::Engine
