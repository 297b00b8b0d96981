/*
 * Builds the item pool on the first effect and clears it when the screen is destroyed, so a screen
 * that never plays an effect makes no items.
 */
#include "screens/GlobalClickEffectUI.h"

namespace Quillfen {

void GlobalClickEffectUI::ReadSettings(const nlohmann::json& settings) {
    _clickEffectItemPrefab = ReadPrefab(settings, "_clickEffectItemPrefab");
}

void GlobalClickEffectUI::PlayClickEffect(Engine::Vec2 anchorPosition) {
    if (!_clickEffectItemPrefab) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks _clickEffectItemPrefab; no click effect");
        return;
    }
    // _tearingDown goes in by reference, because its value changes only later, in the destructor.
    if (!_pool) _pool = ClickEffectItem::MakePool(_clickEffectItemPrefab, Object(), _tearingDown);
    _pool->Get()->PlayAnimation(anchorPosition);
}

void GlobalClickEffectUI::OnUIDestroy() {
    UIBase::OnUIDestroy();
    if (_pool) _pool->Clear();
}

} // namespace Quillfen
