// The tips layer: every open (or re-open) with a "text" floats one more tip line up the screen.
// It stays open once opened; its lines come from a pool of copies of the template's tip line.
#pragma once

#include "engine/Prefab.h"
#include "foundation/ObjectPool.h"
#include "screens/SimpleTipsItem.h"
#include "ui/UIBase.h"

#include <memory>
#include <string>

namespace Quillfen {

class SimpleTipsUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[SimpleTipsUI]";

    ~SimpleTipsUI() override { _tearingDown = true; }   // the items went with the children already

    static void TipMessage(const std::string& text);

    ObjectPool<SimpleTipsItem>& Pool();   // made on first use: checked, capacity 5, at most 10 kept

    void ReadSettings(const nlohmann::json& settings) override;   // "_tipItemPrefab": the tip line's node
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    SimpleTipsItem* CreateItem();

    Engine::Prefab _tipItemPrefab;
    bool _tearingDown = false;
    std::unique_ptr<ObjectPool<SimpleTipsItem>> _pool;   // after _tearingDown: destroyed before it
};

} // namespace Quillfen
