/*
 * Turns the "text" parameter of each open into a floating line. OnUIOpen takes an item from the
 * lazily made pool, which calls CreateItem when it needs a new one, and the item releases itself
 * after its run.
 */
#include "screens/SimpleTipsUI.h"

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void SimpleTipsUI::TipMessage(const std::string& text) { UIHelper::TipMessage(text); }

void SimpleTipsUI::ReadSettings(const nlohmann::json& settings) {
    _tipItemPrefab = ReadPrefab(settings, "_tipItemPrefab");
}

ObjectPool<SimpleTipsItem>& SimpleTipsUI::Pool() {
    if (!_pool) {
        _pool = std::make_unique<ObjectPool<SimpleTipsItem>>(
            [this] { return CreateItem(); }, [](SimpleTipsItem* item) { item->Object().SetActive(true); },
            [](SimpleTipsItem* item) { item->Object().SetActive(false); },
            [this](SimpleTipsItem* item) {
                // In the destructor the items are already gone, so touching one here would be a
                // use after free.
                if (_tearingDown) return;
                item->Pool = nullptr;
                Engine::SceneObject::Destroy(&item->Object());
            },
            true, 5, 10);
    }
    return *_pool;
}

SimpleTipsItem* SimpleTipsUI::CreateItem() {
    Engine::SceneObject* copy = _tipItemPrefab ? _tipItemPrefab.Instantiate(&Object()) : nullptr;
    SimpleTipsItem* item = copy ? copy->GetComponent<SimpleTipsItem>() : nullptr;
    if (!item) {
        // A copy without the component would otherwise stay behind as a child of this screen.
        Engine::SceneObject::Destroy(copy);
        throw std::invalid_argument("template " + Object().Name() +
                                    " lacks _tipItemPrefab with a SimpleTipsItem at its root");
    }
    item->Pool = &Pool();
    return item;
}

void SimpleTipsUI::OnUIOpen() {
    UIBase::OnUIOpen();
    const std::string text = ExtraParam() ? ExtraParam()->GetExtra<std::string>("text") : std::string();
    // The text was copied out first. Clearing the bag keeps a later open without a new text from
    // floating this one again.
    ClearExtraParam();
    if (text.empty()) return;
    if (!_tipItemPrefab) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks _tipItemPrefab; tip not shown: " + text);
        return;
    }
    Pool().Get()->PlayLinearFloat(text);
}

void SimpleTipsUI::OnUIDestroy() {
    UIBase::OnUIDestroy();
    // _tearingDown is still false here, so items the pool passes to its destroy callback are
    // really destroyed.
    if (_pool) _pool->Clear();
}

} // namespace Quillfen
