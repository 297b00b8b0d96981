// The tips layer: every open (or re-open) with a "text" floats one more tip line up the screen.
// It stays open once opened; its lines come from a pool of copies of the template's tip line.
// A line floats where the template puts it, or, while a dialog is open, in the larger band the
// dialog's content leaves above or below it, so that it covers none of the dialog.
#pragma once

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "foundation/ObjectPool.h"
#include "screens/SimpleTipsItem.h"
#include "ui/UIBase.h"

#include <memory>
#include <optional>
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

    // The canvas height where a line's rise starts (the middle of its rise in the band the dialog
    // leaves), or none to float where the template puts it; all in canvas units, y up.
    static std::optional<float> RiseStart(float canvasBottom, float canvasTop, float contentBottom, float contentTop,
                                          float rise);

private:
    SimpleTipsItem* CreateItem();
    void PlaceClearOfTheDialog(SimpleTipsItem& item) const;

    Engine::Prefab _tipItemPrefab;
    Engine::Vec2 _itemAnchor{0.5f, 0.5f};   // where the template puts a line
    bool _tearingDown = false;
    std::unique_ptr<ObjectPool<SimpleTipsItem>> _pool;   // after _tearingDown: destroyed before it
};

} // namespace Quillfen
