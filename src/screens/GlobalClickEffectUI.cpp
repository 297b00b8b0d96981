#include "screens/GlobalClickEffectUI.h"

#include "engine/Template.h"

namespace Quillfen {

void GlobalClickEffectUI::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("_clickEffectItemPrefab");
    if (it == settings.end()) return;   // reported when the first effect needs it
    Engine::TemplateResult item = Engine::Template::FromJson(*it, "GlobalClickEffectUI/_clickEffectItemPrefab");
    if (!item.prefab) ZLog::E(TAG, "click effect template is broken: " + item.error);
    _clickEffectItemPrefab = std::move(item.prefab);
}

void GlobalClickEffectUI::PlayClickEffect(Engine::Vec2 anchorPosition) {
    if (!_clickEffectItemPrefab) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks _clickEffectItemPrefab; no click effect");
        return;
    }
    if (!_pool) _pool = ClickEffectItem::MakePool(_clickEffectItemPrefab, Object(), _tearingDown);
    _pool->Get()->PlayAnimation(anchorPosition);
}

void GlobalClickEffectUI::OnUIDestroy() {
    UIBase::OnUIDestroy();
    if (_pool) _pool->Clear();
}

} // namespace Quillfen
