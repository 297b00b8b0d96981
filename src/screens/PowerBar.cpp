/*
 * Keeps a power label and a countdown label in step with PowerManager. Awake binds both labels,
 * hooks the button and subscribes; after that PowerEvent and the tick in Update both end in
 * RefreshTMPDisplay, which reads the manager's state afresh. Either label may be missing from the
 * template, and the other still works.
 */
#include "screens/PowerBar.h"

#include "audio/AudioManager.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "game/PowerManager.h"
#include "screens/SimpleHelpUI.h"

#include <string>

namespace Quillfen {

PowerBar* PowerBar::s_instance = nullptr;

namespace {

Engine::Label* FindLabel(Engine::SceneObject& bar, std::string_view name, std::string_view tag) {
    Engine::SceneObject* node = bar.Find(name);
    Engine::Label* label = node ? node->GetComponent<Engine::Label>() : nullptr;
    if (!label) ZLog::E(tag, "template " + bar.Name() + " lacks " + std::string(name) + " with a label");
    return label;
}

} // namespace

void PowerBar::Awake() {
    _numTMP = FindLabel(Object(), "_numTMP", TAG);
    _cooldownTMP = FindLabel(Object(), "_cooldownTMP", TAG);
    if (auto* button = Object().GetComponent<Engine::Button>()) {
        // The listener tests its Ref at click time, so a click arriving once the bar is gone does
        // nothing.
        Engine::Ref<PowerBar> self(this);
        button->AddListener([self] {
            if (self) self->OnButtonClickEvent();
        });
    }
    EventManager::Subscribe<PowerEvent>(EventHandler::Of(this, &PowerBar::OnPowerEvent));
    _subscribed = true;
    RefreshTMPDisplay();
    s_instance = this;
}

void PowerBar::OnDestroy() {
    if (_subscribed) EventManager::UnSubscribe<PowerEvent>(EventHandler::Of(this, &PowerBar::OnPowerEvent));
    _subscribed = false;
    // A newer bar may have replaced s_instance in its own Awake; an older bar going later must
    // leave that pointer alone.
    if (s_instance == this) s_instance = nullptr;
}

void PowerBar::Update(float dt) {
    _timer += dt;
    if (_timer <= 1) return;
    // The excess over a second is dropped: with frames of 0.4 the refresh comes at 1.2, then again
    // 1.2 later.
    _timer = 0;
    RefreshTMPDisplay();
}

void PowerBar::OnPowerEvent(const EventBase& e) {
    if (!dynamic_cast<const PowerEvent*>(&e)) return;
    RefreshTMPDisplay();
}

void PowerBar::RefreshTMPDisplay() {
    const PowerManager& power = PowerManager::Instance();
    if (_numTMP) _numTMP->SetText(std::to_string(power.Data().Num));
    if (!_cooldownTMP) return;
    const bool recovering = power.IsRecovering();
    if (recovering) _cooldownTMP->SetText(power.LeftCooldownTimeText());
    // Outside recovery the label keeps its last text but is hidden, so a stale countdown never
    // shows.
    _cooldownTMP->Object().SetActive(recovering);
}

void PowerBar::OnButtonClickEvent() {
    AudioManager::PlaySound(AudioSoundCode::Click);
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::PowerGet);
}

} // namespace Quillfen
