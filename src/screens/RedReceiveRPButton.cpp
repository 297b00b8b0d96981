#include "screens/RedReceiveRPButton.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "host/ClientDataManager.h"
#include "host/KoSdkMgr.h"
#include "ui/UIHelper.h"

namespace Quillfen {

bool RedReceiveRPButton::IsRedPointDisplay() const { return ClientDataManager::Instance().LeftReceiveRpNum() > 0; }

void RedReceiveRPButton::ReadSettings(const nlohmann::json& settings) { ReadTip(settings, "_usedUpTip", _usedUpTip, TAG); }

void RedReceiveRPButton::Awake() {
    RedHomeButtonBase::Awake();
    _fullTxtGo = FindPart("_fullTxtGo", TAG);
    _barImg = FindPartComponent<Engine::Image>("_barImg", TAG);
    UpdateProgress();
    EventManager::Subscribe<ClientDataManager::RedDataChangeEvent>(
        EventHandler::Of(this, &RedReceiveRPButton::OnRedDataChangeEvent));
    _subscribed = true;
}

void RedReceiveRPButton::OnDestroy() {
    RedHomeButtonBase::OnDestroy();
    if (_subscribed)
        EventManager::UnSubscribe<ClientDataManager::RedDataChangeEvent>(
            EventHandler::Of(this, &RedReceiveRPButton::OnRedDataChangeEvent));
    _subscribed = false;
}

void RedReceiveRPButton::OnRedDataChangeEvent(const EventBase& /*e*/) { CheckRedPoint(); }

void RedReceiveRPButton::UpdateProgress() {
    if (_barImg) _barImg->SetFillAmount(static_cast<float>(_currentNum) / static_cast<float>(_totalNum));
    if (_fullTxtGo) _fullTxtGo->SetActive(_currentNum >= _totalNum);
}

void RedReceiveRPButton::OnClick() {
    if (ClientDataManager::Instance().LeftReceiveRpNum() <= 0) {
        UIHelper::TipMessage(_usedUpTip);
        return;
    }
    if (_currentNum < _totalNum) {
        ++_currentNum;
        UpdateProgress();
        return;
    }
    _currentNum = 0;
    UpdateProgress();
    KoSdkMgr::OpenFreeRp();
    // The host pays this packet without a reply, so the claim counts when a host takes the
    // request; that is what makes the daily limit hold. Nor does it say when it has paid: the
    // balance is asked for at once, and a host that pays later shows it at the next refresh.
    if (KoSdkMgr::HostAttached()) {
        ClientDataManager::Instance().IncReceiveRpNum();
        KoSdkMgr::RequestUserInfo();
    }
    CheckRedPoint();
}

} // namespace Quillfen
