// The sky red packet: _flyingGo drifts at _speed from one random point of the region to the next
// and, clicked, asks the host for the packet; once the host reports it finished the day's sky
// count grows and the packet hides for WaitSeconds of game time, or until the next day once the
// day's packets are used up. Shown from the start only while some are left today. While its request
// waits it shows the wait and asks nothing; one that ends without paying shows "_failTip".
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "foundation/EventBase.h"
#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

#include <string>
#include <string_view>

namespace Quillfen {

class RedSkyRPRegion final : public RedHomeButtonBase {
public:
    static constexpr std::string_view TAG = "ZZ[RedSkyRPRegion]";
    static constexpr float WaitSeconds = 120;
    static constexpr float ReachDistanceSquared = 5;
    static constexpr std::string_view Reward = "SkyRp";   // the name its request waits under

    bool IsEnable() const override { return KoSdkMgr::ServesPage(HostRequestType::FloatBox); }
    void ReadSettings(const nlohmann::json& settings) override;   // "_speed", units a second; "_failTip"
    void Awake() override;                  // binds _flyingGo
    void Start() override;                  // a first target; the packet shown while some are left today
    void Update(float dt) override;         // the packet shows whether its request waits
    void LateUpdate(float dt) override;     // after the frame's updates: a new target when reached, then the step,
                                            // which stops on the target when it would pass it
    void OnDestroy() override;

    void ResetTargetAnchorPosition();
    bool IsReachTargetPosition() const;
    Engine::Routine WaitForNextSkyRP();

    Engine::SceneObject* FlyingGo() const { return _flyingGo; }
    Engine::Vec2 TargetAnchorPosition() const { return _targetAnchorPosition; }
    Engine::Vec2 MoveVelocity() const { return _moveVelocity; }
    float Speed() const { return _speed; }

protected:
    void OnClick() override;

private:
    void OnRedDataChangeEvent(const EventBase& e);   // a new day brings a used-up packet back

    Engine::SceneObject* _flyingGo = nullptr;
    Engine::RoutineHandle _waitForNext;
    bool _subscribed = false;
    float _speed = 100;
    Engine::Vec2 _targetAnchorPosition{};
    Engine::Vec2 _moveVelocity{};
    std::string _failTip;
};

} // namespace Quillfen
