// The coin balance the host reports (KoSdkMgr::RpNum) with a withdraw button (code 0, the child
// "WithdrawButton", shown only where the host serves withdrawal), on any screen template that
// carries it. Shows the balance when it first becomes active and again at
// every KoSdkMgr::DataChangeEvent, except while coins are on their way to it (Hold): the number
// rises when the last of them has landed (Release). Instance() is the newest bar, cleared when
// that bar goes.
#pragma once

#include "engine/Component.h"
#include "foundation/EventBase.h"
#include "ui/IButtonClickHandler.h"

#include <string_view>

namespace Quillfen::Engine {
class Label;
class SceneObject;
} // namespace Quillfen::Engine

namespace Quillfen {

class MoneyBar final : public Engine::Component, public IButtonClickHandler {
public:
    static constexpr std::string_view TAG = "[MoneyBar]";
    static constexpr int WithdrawArg = 0;   // the bar's own button

    static MoneyBar* Instance() { return s_instance; }
    Engine::SceneObject* Icon() const { return _icon; }   // where coins fly to
    bool IsEnable() const { return _isEnable; }

    void UpdateMoneyNum();
    static void Hold();      // a packet of coins is on its way: the number stays as it is
    static void Release();   // one has landed; after the last the balance shows
    static int Holds();
    static void ResetForTest();   // nothing held
    void OnButtonClickEvent(int arg) override;   // the click sound; 0 opens the host's withdrawal

    void Awake() override;       // binds _numTMP and _icon, shown by IsEnable, the balance, subscribes
    void OnDestroy() override;

private:
    void OnDataChangeEvent(const EventBase& e);

    Engine::Label* _numTMP = nullptr;
    Engine::SceneObject* _icon = nullptr;
    Engine::SceneObject* _withdraw = nullptr;
    bool _isEnable = true;
    bool _subscribed = false;

    static MoneyBar* s_instance;
    static int s_holds;
};

} // namespace Quillfen
