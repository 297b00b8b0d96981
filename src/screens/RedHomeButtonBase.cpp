/*
 * Shared behaviour of the home entry buttons, with the choices left to virtual methods. Awake asks
 * the subclass whether to show the button and its red point, binds the clicks and subscribes to
 * host data changes, which ask IsEnable again. The part and settings helpers log what a template
 * lacks and let the caller go on.
 */
#include "screens/RedHomeButtonBase.h"

#include "audio/AudioManager.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "host/KoSdkMgr.h"
#include "ui/ButtonBinder.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

void RedHomeButtonBase::Awake() {
    Object().SetActive(IsEnable());
    CheckRedPoint();
    ButtonBinder::Bind(*this, Object());
    // A button hidden above subscribes as well, so that a later host change can show it.
    EventManager::Subscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(this, &RedHomeButtonBase::OnHostInfo));
    _hostSubscribed = true;
}

void RedHomeButtonBase::OnDestroy() {
    if (_hostSubscribed)
        EventManager::UnSubscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(this, &RedHomeButtonBase::OnHostInfo));
    _hostSubscribed = false;
}

// Only the button's visibility is renewed here; the red point keeps its state until CheckRedPoint
// is called.
void RedHomeButtonBase::OnHostInfo(const EventBase& /*e*/) { Object().SetActive(IsEnable()); }

void RedHomeButtonBase::OnButtonClickEvent(int arg) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    if (arg == PressArg) OnClick();
}

void RedHomeButtonBase::CheckRedPoint() {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        Engine::SceneObject* child = Object().Child(i);
        if (child->Name() != "redpoint") continue;
        child->SetActive(IsRedPointDisplay());
        // Only the first child of that name is set.
        return;
    }
}

Engine::SceneObject* RedHomeButtonBase::FindPart(std::string_view name, std::string_view tag) const {
    Engine::SceneObject* node = Object().FindBelow(name);
    if (!node) LogLacks(std::string(name), tag);
    return node;
}

void RedHomeButtonBase::LogLacks(const std::string& what, std::string_view tag) const {
    ZLog::E(tag, "template " + Object().Name() + " lacks " + what);
}

void RedHomeButtonBase::ReadTip(const nlohmann::json& settings, std::string_view key, std::string& out,
                                std::string_view tag) {
    auto it = settings.find(key);
    // A missing or non-string entry leaves out as it was, so a default set beforehand survives.
    if (it != settings.end() && it->is_string())
        out = it->get<std::string>();
    else
        ZLog::E(tag, "the template entry lacks the text " + std::string(key));
}

} // namespace Quillfen
