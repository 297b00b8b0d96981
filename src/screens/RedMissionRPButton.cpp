/*
 * Shows a banked count on a label and turns a click into one host request. Awake draws the number
 * and subscribes, and each later data change redraws it through ShowNum. OnClick never lowers the
 * count itself: the callback handed to the host does. The name Reward ties that request to the
 * wait that Update shows and OnClick checks.
 */
#include "screens/RedMissionRPButton.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "host/ClientDataManager.h"
#include "host/KoSdkMgr.h"
#include "ui/UIHelper.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

void RedMissionRPButton::ReadSettings(const nlohmann::json& settings) {
    ReadTip(settings, "_emptyTip", _emptyTip, TAG);
    ReadTip(settings, "_failTip", _failTip, TAG);
    auto it = settings.find("_location");
    if (it != settings.end() && it->is_number_integer()) _location = it->get<int>();
}

void RedMissionRPButton::Awake() {
    RedHomeButtonBase::Awake();
    _numTMP = FindPartComponent<Engine::Label>("_numTMP", TAG);
    ShowNum();
    EventManager::Subscribe<ClientDataManager::RedDataChangeEvent>(
        EventHandler::Of(this, &RedMissionRPButton::OnRedDataChangeEvent));
    _subscribed = true;
}

void RedMissionRPButton::OnDestroy() {
    RedHomeButtonBase::OnDestroy();
    // The flag is set last in Awake, so a button destroyed before that has nothing to unsubscribe.
    if (_subscribed)
        EventManager::UnSubscribe<ClientDataManager::RedDataChangeEvent>(
            EventHandler::Of(this, &RedMissionRPButton::OnRedDataChangeEvent));
    _subscribed = false;
}

void RedMissionRPButton::Update(float /*dt*/) { UIHelper::ShowWaiting(&Object(), KoSdkMgr::IsWaiting(Reward)); }

void RedMissionRPButton::OnRedDataChangeEvent(const EventBase& /*e*/) { ShowNum(); }

void RedMissionRPButton::ShowNum() {
    if (_numTMP) _numTMP->SetText(std::to_string(ClientDataManager::Instance().MissionRpNum()));
}

void RedMissionRPButton::OnClick() {
    if (ClientDataManager::Instance().MissionRpNum() <= 0) {
        UIHelper::TipMessage(_emptyTip);
        return;
    }
    // A second click before the host's answer would have it pay twice for one packet counted.
    if (KoSdkMgr::IsWaiting(Reward)) {
        ZLog::D(TAG, "OnClick; a level-pass red packet waits for the host's answer, ignored");
        return;
    }
    // The callback captures nothing of the button, so the count falls even if the button is gone
    // when the host answers.
    KoSdkMgr::OpenMissionRp([] { ClientDataManager::Instance().DecMissionRpNum(); },
                            {std::string(Reward), UIHelper::FailTip(_failTip)});
}

} // namespace Quillfen
