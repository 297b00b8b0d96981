/*
 * Passes the engine's hooks on to the screen's own and looks after the one parameter bag a screen
 * holds. The bag comes from the constructor, may be swapped by TakeExtraParam, and goes back in
 * OnDestroy or, failing that, in the destructor. Awake routes the template's buttons before the
 * screen's hook runs. The Read methods and FindNode log what is wrong with a template and return
 * what they have, so the caller must cope with null or empty results.
 */
#include "ui/UIBase.h"

#include "audio/AudioManager.h"
#include "engine/Button.h"
#include "ui/ButtonBinder.h"
#include "ui/UIManager.h"

#include <vector>

namespace Quillfen {

UIBase::UIBase() : _extraParam(UIExtraParam::GetInstance()) {}

UIBase::~UIBase() {
    // A screen whose object never became active never ran OnDestroy; its bag still goes back.
    ReleaseExtraParam();
}

// The identity check comes first because the reset below would wipe the parameters the caller has
// just filled in. With null the screen keeps its own bag, emptied; with another bag the old one is
// reset and released before the pointer changes.
void UIBase::TakeExtraParam(UIExtraParam* extraParam) {
    if (extraParam && extraParam == _extraParam) return;   // the screen's own bag handed back in: keep it
    ClearExtraParam();
    if (!extraParam) return;
    ReleaseExtraParam();
    _extraParam = extraParam;
}

void UIBase::ClearExtraParam() {
    if (_extraParam) _extraParam->Reset();
}

// Clearing the pointer keeps the destructor from handing the same bag back a second time after
// OnDestroy.
void UIBase::ReleaseExtraParam() {
    UIExtraParam::Release(_extraParam);
    _extraParam = nullptr;
}

void UIBase::Awake() {
    BindButtons(Object());
    OnUIAwake();
}

void UIBase::Start() { OnUIStart(); }
void UIBase::OnEnable() { OnUIEnable(); }
void UIBase::OnDisable() { OnUIDisable(); }

// The bag is gone before the screen's hook, so ExtraParam() is null inside OnUIDestroy; a screen
// must read what it needs earlier.
void UIBase::OnDestroy() {
    ReleaseExtraParam();
    OnUIDestroy();
}

void UIBase::DestroySelf() {
    if (_uiCode == 0) {
        ZLog::E(TAG, "did not set UINameCode");
        return;
    }
    UIManager::DestroyUI(_uiCode);
}

void UIBase::OnButtonClickEvent(int /*arg*/) { AudioManager::PlaySound(AudioSoundCode::Click); }

// The first match in depth-first order decides: if its Press returns false, no later button with
// the same arg is tried.
bool UIBase::PressButton(int arg) {
    std::vector<Engine::Button*> buttons;
    ButtonBinder::CollectButtons(Object(), buttons);
    for (Engine::Button* button : buttons)
        if (button->arg == arg && button->IsActiveAndEnabled() &&
            ButtonBinder::HandlerOf(button->Object()) == static_cast<const IButtonClickHandler*>(this))
            return button->Press();
    return false;
}

void UIBase::BindButtons(Engine::SceneObject& root) { ButtonBinder::Bind(*this, root); }

Engine::SceneObject* UIBase::FindNode(std::string_view child) const {
    Engine::SceneObject* node = Object().FindBelow(child);
    if (!node) LogLacks(child);
    return node;
}

std::vector<std::string> UIBase::ReadTextList(const nlohmann::json& settings, std::string_view key,
                                              std::string_view holds) const {
    std::vector<std::string> texts;
    auto it = settings.find(key);
    if (it == settings.end()) return texts;
    if (!it->is_array()) {
        ZLog::E("ZZ[" + _className + "]", std::string(key) + " must be a list of " + std::string(holds));
        return texts;
    }
    for (const auto& text : *it)
        if (text.is_string()) texts.push_back(text.get<std::string>());
    return texts;
}

// Unlike in ReadTextList and ReadPrefab, a missing key is logged here too.
void UIBase::ReadText(const nlohmann::json& settings, std::string_view key, std::string& out) const {
    auto it = settings.find(key);
    if (it != settings.end() && it->is_string())
        out = it->get<std::string>();
    else
        ZLog::E("ZZ[" + _className + "]", "template " + _className + " lacks the text " + std::string(key));
}

Engine::Prefab UIBase::ReadPrefab(const nlohmann::json& settings, std::string_view key) const {
    auto it = settings.find(key);
    if (it == settings.end()) return {};   // reported when the screen first needs it
    Engine::TemplateResult item = Engine::Template::FromJson(*it, _className + "/" + std::string(key));
    if (!item.prefab) ZLog::E("ZZ[" + _className + "]", std::string(key) + " template is broken: " + item.error);
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid a
    // copy.
    return std::move(item.prefab);
}

void UIBase::LogLacks(std::string_view what, std::string_view detail) const {
    ZLog::E("ZZ[" + _className + "]", "template " + Object().Name() + " lacks " + std::string(what) + std::string(detail));
}

} // namespace Quillfen
