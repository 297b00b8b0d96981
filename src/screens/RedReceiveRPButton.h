// The receive-red-packet entry: ten clicks fill its bar (the full text shows), the next opens the
// host's free red packet and empties it. Its red point shows while today's receive red packets
// are not used up (again from the day's turn); used up, a click shows the template's "_usedUpTip".
// The progress is not stored.
#pragma once

#include "foundation/EventBase.h"
#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

#include <string>
#include <string_view>

namespace Quillfen::Engine {
class Image;
class SceneObject;
} // namespace Quillfen::Engine

namespace Quillfen {

class RedReceiveRPButton final : public RedHomeButtonBase {
public:
    static constexpr std::string_view TAG = "ZZ[RedReceiveRPButton]";

    bool IsEnable() const override { return KoSdkMgr::ServesPage(HostRequestType::FreeRp); }
    bool IsRedPointDisplay() const override;
    void ReadSettings(const nlohmann::json& settings) override;
    void Awake() override;   // binds _fullTxtGo and _barImg, shows the empty bar
    void OnDestroy() override;
    void UpdateProgress();
    int CurrentNum() const { return _currentNum; }
    int TotalNum() const { return _totalNum; }

protected:
    void OnClick() override;

private:
    void OnRedDataChangeEvent(const EventBase& e);

    Engine::SceneObject* _fullTxtGo = nullptr;
    bool _subscribed = false;
    Engine::Image* _barImg = nullptr;
    const int _totalNum = 10;
    int _currentNum = 0;
    std::string _usedUpTip;
};

} // namespace Quillfen
