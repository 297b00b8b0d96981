// The level-pass red-packet entry: shows how many level-pass red packets wait (following every
// RedDataChangeEvent) and asks the host for one; the count falls only when the host reports it
// finished. With none waiting, the tip "_emptyTip" of the template. While a level-pass red packet
// waits for the host (this button's or the result screen's) it shows the wait and asks nothing;
// one that ends without paying shows "_failTip".
#pragma once

#include "foundation/EventBase.h"
#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

#include <string>
#include <string_view>

namespace Quillfen::Engine {
class Label;
}

namespace Quillfen {

class RedMissionRPButton final : public RedHomeButtonBase {
public:
    static constexpr std::string_view TAG = "ZZ[RedMissionRPButton]";
    static constexpr std::string_view Reward = "MissionRp";   // the name every level-pass request waits under

    bool IsEnable() const override { return KoSdkMgr::ServesPage(HostRequestType::MissionRp); }
    void ReadSettings(const nlohmann::json& settings) override;
    void Awake() override;       // binds _numTMP, shows the count, subscribes
    void OnDestroy() override;   // unsubscribes
    void Update(float dt) override;   // shows whether a level-pass red packet waits for the host
    int Location() const { return _location; }

protected:
    void OnClick() override;

private:
    void OnRedDataChangeEvent(const EventBase& e);
    void ShowNum();

    Engine::Label* _numTMP = nullptr;
    int _location = 0;           // where the template placed it; nothing reads it
    std::string _emptyTip;
    std::string _failTip;
    bool _subscribed = false;
};

} // namespace Quillfen
