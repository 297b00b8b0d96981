/*
 * Shows short messages as lines that float up the screen. Each opening takes the text from the
 * extra parameters, gets an item from a pool, starts its float and then moves it into the larger
 * free strip above or below the dialog in front. Items are copies of _tipItemPrefab, so
 * ReadSettings has to supply it before the first tip.
 */
#include "screens/SimpleTipsUI.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "ui/UIBackKey.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Quillfen {

void SimpleTipsUI::TipMessage(const std::string& text) { UIHelper::TipMessage(text); }

void SimpleTipsUI::ReadSettings(const nlohmann::json& settings) {
    _tipItemPrefab = ReadPrefab(settings, "_tipItemPrefab");
}

// Built on first use. CreateItem calls Pool() again to give the item its owner, so _pool must
// already be assigned when the first item is made.
ObjectPool<SimpleTipsItem>& SimpleTipsUI::Pool() {
    if (!_pool) {
        _pool = std::make_unique<ObjectPool<SimpleTipsItem>>(
            [this] { return CreateItem(); }, [](SimpleTipsItem* item) { item->Object().SetActive(true); },
            [](SimpleTipsItem* item) { item->Object().SetActive(false); },
            [this](SimpleTipsItem* item) {
                if (_tearingDown) return;
                item->Pool = nullptr;
                Engine::SceneObject::Destroy(&item->Object());
            },
            true, 5, 10);
    }
    return *_pool;
}

namespace {

// A dialog in front: a screen of the dialog layers whose backdrop takes every press.
bool IsDialog(const UIBase& screen) {
    // The backdrop is the Image on the screen's root. A screen without one, or whose image is
    // disabled or takes no presses, does not count as a dialog.
    const auto* backdrop = screen.Object().GetComponent<Engine::Image>();
    return backdrop && backdrop->Enabled() && backdrop->raycastTarget;
}

// What of a dialog a tip must not cover: every shown piece of its parts that hold text (a panel
// with its title ribbon and close button, a hint line), not its glows and rays. Empty (w 0) when none.
Engine::Rect Content(const UIBase& dialog) {
    Engine::Rect all{};
    auto add = [&all](const Engine::SceneObject& piece) {
        if (!piece.GetComponent<Engine::Image>() && !piece.GetComponent<Engine::Label>()) return;
        const Engine::Rect r = Engine::Layout::CanvasRect(piece);
        if (r.w <= 0 || r.h <= 0) return;
        // A width of 0 means no piece has been found yet. The first one is taken whole, as joining
        // it to the empty rectangle would stretch the result to the origin.
        if (all.w <= 0) {
            all = r;
            return;
        }
        // The smallest rectangle around both: {10, 10, 20, 20} and {25, 5, 10, 10} give {10, 5,
        // 25, 25}.
        const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
        all = {x0, y0, std::max(all.x + all.w, r.x + r.w) - x0, std::max(all.y + all.h, r.y + r.h) - y0};
    };
    std::function<void(const Engine::SceneObject&)> walk = [&](const Engine::SceneObject& piece) {
        // A hidden piece ends the walk for everything beneath it as well.
        if (!piece.ActiveSelf()) return;
        add(piece);
        for (std::size_t i = 0; i < piece.ChildCount(); ++i) walk(*piece.Child(i));
    };
    const Engine::SceneObject& root = dialog.Object();
    // Only the root's children are walked; the root holds the backdrop, which would otherwise
    // count as content.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::SceneObject* part = root.Child(i);
        std::vector<Engine::Label*> labels;
        part->GetComponentsInChildren<Engine::Label>(labels);
        if (!labels.empty()) walk(*part);
    }
    return all;
}

} // namespace

// Returns the bottom of a path of length rise, centred in the larger gap. On a canvas from 0 to
// 1000 with content from 300 to 600 the gaps are 400 above and 300 below; a rise of 240 is centred
// on 800 and starts at 680. Equal gaps choose the upper one. A gap shorter than the rise is still
// used, and the path then overruns it equally at both ends. There is no result when the content
// has no height or leaves no gap.
std::optional<float> SimpleTipsUI::RiseStart(float canvasBottom, float canvasTop, float contentBottom, float contentTop,
                                             float rise) {
    const float above = canvasTop - std::max(contentTop, canvasBottom);
    const float below = std::min(contentBottom, canvasTop) - canvasBottom;
    if (contentTop <= contentBottom || (above <= 0 && below <= 0)) return std::nullopt;
    const float middle = above >= below ? canvasTop - above / 2 : canvasBottom + below / 2;
    return middle - rise / 2;
}

void SimpleTipsUI::PlaceClearOfTheDialog(SimpleTipsItem& item) const {
    Engine::RectTransform& rect = item.Object().Rect();
    const Engine::Vec2 own = _itemAnchor;
    // A pooled item may still carry the anchor of an earlier dialog, so the template's own is
    // restored first; the early returns below leave the line there.
    rect.anchorMin = rect.anchorMax = own;
    const UIBase* dialog = UIManager::FindFromTop(UIBackKey::FirstDialogLayer, UIBackKey::LastDialogLayer, IsDialog);
    if (!dialog) return;
    const Engine::Rect canvas = Engine::Layout::CanvasRect(Object());
    const Engine::Rect content = Content(*dialog);
    if (canvas.h <= 0 || content.w <= 0) return;
    // The line's whole way up: its own height and its rise.
    const float rise = rect.sizeDelta.y + item.Distance();
    const std::optional<float> start = RiseStart(canvas.y, canvas.y + canvas.h, content.y, content.y + content.h, rise);
    if (!start) return;
    // Its middle starts half its height above the bottom of its way.
    rect.anchorMin = rect.anchorMax = {own.x, (*start + rect.sizeDelta.y / 2 - canvas.y) / canvas.h};
}

SimpleTipsItem* SimpleTipsUI::CreateItem() {
    Engine::SceneObject* copy = _tipItemPrefab ? _tipItemPrefab.Instantiate(&Object()) : nullptr;
    SimpleTipsItem* item = copy ? copy->GetComponent<SimpleTipsItem>() : nullptr;
    if (!item) {
        Engine::SceneObject::Destroy(copy);
        throw std::invalid_argument("template " + Object().Name() +
                                    " lacks _tipItemPrefab with a SimpleTipsItem at its root");
    }
    item->Pool = &Pool();
    // Read from the fresh copy before any placement changes it, so it holds the template's anchor.
    _itemAnchor = copy->Rect().anchorMin;
    return item;
}

void SimpleTipsUI::OnUIOpen() {
    UIBase::OnUIOpen();
    const std::string text = ExtraParam() ? ExtraParam()->GetExtra<std::string>("text") : std::string();
    ClearExtraParam();
    if (text.empty()) return;
    // Checked here so that a missing prefab is logged with the text of the tip; otherwise
    // CreateItem would throw.
    if (!_tipItemPrefab) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks _tipItemPrefab; tip not shown: " + text);
        return;
    }
    // Get comes before the placement because making the first item is what fills _itemAnchor. Each
    // opening starts its own line, and lines already rising are not touched.
    SimpleTipsItem* item = Pool().Get();
    item->PlayLinearFloat(text);
    PlaceClearOfTheDialog(*item);
}

void SimpleTipsUI::OnUIDestroy() {
    UIBase::OnUIDestroy();
    // The pool is still null if no tip was ever shown.
    if (_pool) _pool->Clear();
}

} // namespace Quillfen
