// The top layer that click effects play on: PlayClickEffect shows one copy of the template's
// _clickEffectItemPrefab at a point of the layer (canvas-centred, y up) from its pool. Nothing
// else; a tap on the game's own screens plays no effect by itself.
#pragma once

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "foundation/ObjectPool.h"
#include "screens/ClickEffectItem.h"
#include "ui/UIBase.h"

#include <memory>

namespace Quillfen {

class GlobalClickEffectUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[GlobalClickEffectUI]";

    ~GlobalClickEffectUI() override { _tearingDown = true; }   // the items went with the children already

    void ReadSettings(const nlohmann::json& settings) override;   // "_clickEffectItemPrefab": the item's node
    void PlayClickEffect(Engine::Vec2 anchorPosition);              // logged and skipped without a template
    ObjectPool<ClickEffectItem>* Pool() const { return _pool.get(); }   // null until the first effect

    void OnUIDestroy() override;

private:
    Engine::Prefab _clickEffectItemPrefab;
    bool _tearingDown = false;
    std::unique_ptr<ObjectPool<ClickEffectItem>> _pool;   // after _tearingDown: destroyed before it
};

} // namespace Quillfen
