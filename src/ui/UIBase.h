// Base of every screen class: the component on a screen template's root object. It turns the
// engine's hooks into the screen hooks, holds the screen's parameter bag, routes the template's
// buttons to OnButtonClickEvent and finds the nodes a screen binds its fields to.
// Screens override the OnUI* hooks; the engine hooks are closed.
//
// Hook order: new screen OnUIAwake -> OnUIEnable -> OnUIOpen -> (registered) -> OnUIStart before its
// first frame; re-open OnUIEnable (if hidden) -> OnUIOpen; hide OnUIDisable; destroy OnUIDisable (if
// shown) -> bag reset and returned -> OnUIDestroy.
#pragma once

#include "engine/Component.h"
#include "engine/Keyboard.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "foundation/ZLog.h"
#include "ui/IButtonClickHandler.h"
#include "ui/UIExtraParam.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class UIBase : public Engine::Component, public IButtonClickHandler {
public:
    static constexpr std::string_view TAG = "ZZ[UIBase]";

    UIBase();
    ~UIBase() override;

    int UICode() const { return _uiCode; }                 // 0 until the manager created the screen
    void SetUICode(int code) { _uiCode = code; }
    UIExtraParam* ExtraParam() const { return _extraParam; }
    // Resets the bag; a given bag (handed over by the caller) takes its place, the old one goes back.
    void TakeExtraParam(UIExtraParam* extraParam);
    void ClearExtraParam();                                 // Reset of the bag
    void ReleaseExtraParam();                               // the bag goes back to the pool; none afterwards

    // The type name the screen was registered under ("HomeUI"), or "UIBase".
    const std::string& ClassName() const { return _className; }

    // Settings the template gives the screen's component entry beside its "type"; read before Awake.
    virtual void ReadSettings(const nlohmann::json& /*settings*/) {}
    // The texts of the settings list under key (entries that are not texts skipped); none when it
    // is missing, and a log line naming what the list should hold when it is not a list.
    std::vector<std::string> ReadTextList(const nlohmann::json& settings, std::string_view key, std::string_view holds) const;
    // The text of the settings under key into out; a log line naming the key when it is missing or
    // not a text, and out keeps what it held.
    void ReadText(const nlohmann::json& settings, std::string_view key, std::string& out) const;
    // The node template under key (an item the screen copies); empty when missing, and a log line
    // naming the key and why when it is there but broken.
    Engine::Prefab ReadPrefab(const nlohmann::json& settings, std::string_view key) const;

    virtual void OnUIAwake() {}
    virtual void OnUIStart() {}
    virtual void OnUIEnable() {}
    virtual void OnUIDisable() {}
    virtual void OnUIOpen() {}      // after the bag is in place, at every open and re-open
    virtual void OnUIDestroy() {}
    virtual void DestroySelf();     // UIManager::DestroyUI(UICode); logs and does nothing when UICode is 0
    void OnButtonClickEvent(int arg) override;   // plays the click sound; screens call it first
    // The back key reached this screen, the top-most on the dialog layers (UIBackKey). True takes
    // it: a dialog closes itself as its close button would, or keeps it while it must stay open.
    // False (the base) passes it to the screen beneath, as effect layers do.
    virtual bool OnBackKey() { return false; }
    // A key (not Escape) reached this screen, the top-most with buttons (UIKeyFocus), before its
    // button focus; buttonFocused says whether one of its buttons holds the keyboard focus. True
    // takes it; false (the base) lets the button focus move or press.
    virtual bool OnKey(Engine::Key /*key*/, bool /*buttonFocused*/) { return false; }
    // The button focus left the screen's buttons with this key (Tab past the last, Shift+Tab
    // before the first, an arrow with no button ahead). True: the screen's own focus (the board's
    // cursor) takes over; false (the base): the focus goes round its buttons.
    virtual bool TakeKeyFocus(Engine::Key /*key*/) { return false; }
    // Text typed (UTF-8 as it came, any bytes) reached this screen, the top-most with buttons. True
    // takes it; false (the base): the text falls on nothing, as on every screen without a text box.
    virtual bool OnText(std::string_view /*utf8*/) { return false; }

    // Presses the active button with this arg in the screen's tree whose presses come to this
    // screen (the automation driver's "press"; a button component's own buttons are not the
    // screen's); false when there is none or it did not take the press.
    bool PressButton(int arg);
    // Routes every Button with an arg below root whose nearest handler is this screen (ButtonBinder). The
    // template's own tree is bound before OnUIAwake; call it for nodes cloned in later.
    void BindButtons(Engine::SceneObject& root);

    // The node of that name below the screen (a path "a/b" or a name at any depth, inactive nodes
    // included), or null with the log line "template <name> lacks <child>".
    Engine::SceneObject* FindNode(std::string_view child) const;
    template <class T>
    T* FindNodeComponent(std::string_view child) const;     // its component T, or null with a log line

    // Registers T as a template component type under its class name.
    template <class T>
    static void Register(std::string className);

    static constexpr int CloseArg = 0;   // a dialog's close button

protected:
    // OnBackKey of a dialog whose back key is its close button (CloseArg): presses it, takes the key.
    bool PressCloseButton() {
        OnButtonClickEvent(CloseArg);
        return true;
    }

    void Awake() final;
    void Start() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    // Logs "template <name> lacks <what><detail>"; the text is joined here, not in the templates above.
    void LogLacks(std::string_view what, std::string_view detail = {}) const;

    int _uiCode = 0;
    UIExtraParam* _extraParam = nullptr;
    std::string _className = "UIBase";
};

template <class T>
T* UIBase::FindNodeComponent(std::string_view child) const {
    Engine::SceneObject* node = FindNode(child);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) LogLacks(child, " with the component it needs");
    return component;
}

template <class T>
void UIBase::Register(std::string className) {
    static_assert(std::is_base_of_v<UIBase, T>);
    Engine::ComponentRegistry::Register(className, [className](Engine::SceneObject& object, const nlohmann::json& settings) {
        T* screen = object.AddComponent<T>();
        screen->_className = className;
        screen->ReadSettings(settings);
        return static_cast<Engine::Component*>(screen);
    });
}

} // namespace Quillfen
