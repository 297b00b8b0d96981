/*
 * Moves a clickable packet between random points and hides it for a while after each one the host
 * reports finished. Start picks the first target, then LateUpdate moves the packet each frame and
 * picks the next target on arrival. A finished request counts the packet and starts
 * WaitForNextSkyRP, while data changes can bring back a hidden packet once that routine has ended.
 */
#include "screens/RedSkyRPRegion.h"

#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "host/ClientDataManager.h"
#include "host/KoSdkMgr.h"
#include "ui/UIHelper.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Quillfen {

void RedSkyRPRegion::ReadSettings(const nlohmann::json& settings) {
    ReadTip(settings, "_failTip", _failTip, TAG);
    auto it = settings.find("_speed");
    if (it == settings.end()) return;
    // Zero is allowed and leaves the packet standing; a negative speed would drive it away from
    // its target.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
        _speed = it->get<float>();
    else
        ZLog::E(TAG, "_speed must be a number of units a second, 0 or more; keeping " + std::to_string(_speed));
}

void RedSkyRPRegion::Awake() {
    RedHomeButtonBase::Awake();
    _flyingGo = FindPart("_flyingGo", TAG);
    EventManager::Subscribe<ClientDataManager::RedDataChangeEvent>(
        EventHandler::Of(this, &RedSkyRPRegion::OnRedDataChangeEvent));
    _subscribed = true;
}

void RedSkyRPRegion::OnDestroy() {
    RedHomeButtonBase::OnDestroy();
    if (_subscribed)
        EventManager::UnSubscribe<ClientDataManager::RedDataChangeEvent>(
            EventHandler::Of(this, &RedSkyRPRegion::OnRedDataChangeEvent));
    _subscribed = false;
}

void RedSkyRPRegion::OnRedDataChangeEvent(const EventBase& /*e*/) {
    // Without the check on the routine, a data change during its 120 seconds would bring the
    // packet back early.
    if (!_flyingGo || _flyingGo->ActiveSelf() || _waitForNext.IsRunning()) return;
    if (ClientDataManager::Instance().LeftSkyRpNum() > 0) _flyingGo->SetActive(true);
}

void RedSkyRPRegion::Start() {
    if (!_flyingGo) return;
    ResetTargetAnchorPosition();
    _flyingGo->SetActive(ClientDataManager::Instance().LeftSkyRpNum() > 0);
}

void RedSkyRPRegion::Update(float /*dt*/) { UIHelper::ShowWaiting(_flyingGo, KoSdkMgr::IsWaiting(Reward)); }

void RedSkyRPRegion::ResetTargetAnchorPosition() {
    if (!_flyingGo) return;
    const Engine::Vec2 size = Engine::Layout::LocalSize(Object());
    // A region 600 wide gives an x from -300 to 300.
    _targetAnchorPosition = {Engine::Random::Range(-size.x / 2, size.x / 2), Engine::Random::Range(-size.y / 2, size.y / 2)};
    const Engine::Vec2 at = _flyingGo->Rect().anchoredPosition;
    Engine::Vec2 d{_targetAnchorPosition.x - at.x, _targetAnchorPosition.y - at.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The guard avoids dividing by zero when the new target is where the packet already is. From
    // (0, 0) to (30, 40) the length is 50, the direction (0.6, 0.8) and, at speed 100, the
    // velocity (60, 80).
    d = length > 0.00001f ? Engine::Vec2{d.x / length, d.y / length} : Engine::Vec2{};
    _moveVelocity = d * _speed;
}

bool RedSkyRPRegion::IsReachTargetPosition() const {
    if (!_flyingGo) return false;
    const Engine::Vec2 at = _flyingGo->Rect().anchoredPosition;
    const float dx = at.x - _targetAnchorPosition.x, dy = at.y - _targetAnchorPosition.y;
    // Squared distances spare the root: 5 means a reach of about 2.24 units.
    return dx * dx + dy * dy < ReachDistanceSquared;
}

// A long frame's step may be longer than the way left: the packet then stops on the target and
// turns to the next one, instead of passing it and drifting off for good.
void RedSkyRPRegion::LateUpdate(float dt) {
    if (!_flyingGo) return;
    if (IsReachTargetPosition()) ResetTargetAnchorPosition();
    Engine::Vec2& at = _flyingGo->Rect().anchoredPosition;
    const Engine::Vec2 step{_moveVelocity.x * dt, _moveVelocity.y * dt};
    const Engine::Vec2 left{_targetAnchorPosition.x - at.x, _targetAnchorPosition.y - at.y};
    // The step points at the target, so comparing squared lengths is enough. With velocity (60,
    // 80) and half a second, the step (30, 40) just covers the same way left, and the packet lands
    // on the target.
    if (step.x * step.x + step.y * step.y >= left.x * left.x + left.y * left.y) {
        at = _targetAnchorPosition;
        ResetTargetAnchorPosition();
        return;
    }
    at = {at.x + step.x, at.y + step.y};
}

void RedSkyRPRegion::OnClick() {
    if (ClientDataManager::Instance().LeftSkyRpNum() <= 0) {
        ZLog::W(TAG, "OnClick; today's sky red packets are used up, no request");
        return;
    }
    // One packet at a time: a second click before the host's answer would be paid twice.
    if (KoSdkMgr::IsWaiting(Reward)) {
        ZLog::D(TAG, "OnClick; a sky red packet waits for the host's answer, ignored");
        return;
    }
    // The region may be destroyed before the host answers; the packet is still counted then, and
    // only the hiding is skipped.
    Engine::Ref<RedSkyRPRegion> self(this);
    KoSdkMgr::OpenFloatBox(
        [self] {
            // Counted before the routine starts, because the routine reads what is left to choose
            // between waiting and ending.
            ClientDataManager::Instance().IncSkyRpNum();
            if (self) self->_waitForNext = self->StartRoutine(self->WaitForNextSkyRP());
        },
        {std::string(Reward), UIHelper::FailTip(_failTip)});
}

Engine::Routine RedSkyRPRegion::WaitForNextSkyRP() {
    if (_flyingGo) _flyingGo->SetActive(false);
    // Ending here instead of waiting leaves the routine not running, so OnRedDataChangeEvent can
    // show the packet once some are left again.
    if (ClientDataManager::Instance().LeftSkyRpNum() <= 0) co_return;
    co_await Engine::WaitSeconds{WaitSeconds};
    if (_flyingGo) _flyingGo->SetActive(true);
}

} // namespace Quillfen
