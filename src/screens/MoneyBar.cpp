/*
 * Shows the host's coin balance and keeps it in step with the host. Awake looks up the parts,
 * subscribes to the host's data changes and writes the first number; OnDestroy undoes the
 * subscription. The hold count is static, so it is shared by whichever bars exist: while it is
 * above zero a data change leaves the number alone, and the Release that brings it to zero reads
 * the balance afresh.
 */
#include "screens/MoneyBar.h"

#include "audio/AudioManager.h"
#include "engine/Label.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "host/KoSdkMgr.h"
#include "ui/ButtonBinder.h"

#include <string>

namespace Quillfen {

MoneyBar* MoneyBar::s_instance = nullptr;
int MoneyBar::s_holds = 0;

void MoneyBar::Awake() {
    s_instance = this;
    Object().SetActive(_isEnable);
    Engine::SceneObject* num = Object().Find("_numTMP");
    _numTMP = num ? num->GetComponent<Engine::Label>() : nullptr;
    if (!_numTMP) ZLog::E(TAG, "template " + Object().Name() + " lacks _numTMP with a label");
    _icon = Object().Find("_icon");
    _withdraw = Object().Find("WithdrawButton");
    if (_withdraw) _withdraw->SetActive(KoSdkMgr::ServesPage(HostRequestType::Withdraw));
    if (!_icon) ZLog::E(TAG, "template " + Object().Name() + " lacks _icon");
    ButtonBinder::Bind(*this, Object());
    EventManager::Subscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(this, &MoneyBar::OnDataChangeEvent));
    _subscribed = true;
    UpdateMoneyNum();
}

void MoneyBar::OnDestroy() {
    // An older bar destroyed after a newer one woke must not clear the newer bar's pointer.
    if (s_instance == this) s_instance = nullptr;
    if (_subscribed) EventManager::UnSubscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(this, &MoneyBar::OnDataChangeEvent));
    _subscribed = false;
}

void MoneyBar::OnDataChangeEvent(const EventBase& /*e*/) {
    // Holds freeze only the number; the withdraw button follows the host at once.
    if (_withdraw) _withdraw->SetActive(KoSdkMgr::ServesPage(HostRequestType::Withdraw));
    if (s_holds == 0) UpdateMoneyNum();
}

void MoneyBar::Hold() {
    static const Engine::ResetRegistry::Entry reset(&MoneyBar::ResetForTest);
    ++s_holds;
}

void MoneyBar::Release() {
    // A surplus Release is dropped: a negative count would fail the zero tests and keep the number
    // frozen.
    if (s_holds == 0) return;
    // With two holds, the first Release goes 2 to 1 and writes nothing; the second reaches 0 and
    // refreshes the bar, if one exists.
    if (--s_holds == 0 && s_instance) s_instance->UpdateMoneyNum();
}

int MoneyBar::Holds() { return s_holds; }

void MoneyBar::ResetForTest() { s_holds = 0; }

void MoneyBar::UpdateMoneyNum() {
    if (_numTMP) _numTMP->SetText(std::to_string(KoSdkMgr::RpNum()));
}

void MoneyBar::OnButtonClickEvent(int arg) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    if (arg == WithdrawArg) KoSdkMgr::OpenWithdraw();
}

} // namespace Quillfen
