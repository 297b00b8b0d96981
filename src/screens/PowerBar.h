// The power count and, while recovery runs, the countdown to the next point, shown in a screen
// template's bar. Refreshes on PowerEvent and once a second; its button opens the power help.
// Instance() is the newest bar on screen (the coin rain of a video flies to it), or null.
#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "foundation/EventBase.h"

#include <string_view>

namespace Quillfen {

class PowerBar : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[PowerBar]";

    static PowerBar* Instance() { return s_instance; }

    void RefreshTMPDisplay();
    void OnButtonClickEvent();          // the bar's own button: the power help panel
    float Timer() const { return _timer; }

    void Awake() override;              // binds _numTMP and _cooldownTMP, subscribes, refreshes
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnPowerEvent(const EventBase& e);

    Engine::Label* _numTMP = nullptr;
    Engine::Label* _cooldownTMP = nullptr;
    float _timer = 0;
    bool _subscribed = false;

    static PowerBar* s_instance;
};

} // namespace Quillfen
