// Base of the reward entry buttons that screen templates place: on creation each shows or hides
// its own element (IsEnable, again at every host user info: it may tell which pages the host
// serves) and its direct child "redpoint" (IsRedPointDisplay), and routes the Buttons below it to
// OnButtonClickEvent; a click plays the click sound and code 0 does the button's OnClick, nearly
// always one host request. Buttons store nothing.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "foundation/EventBase.h"
#include "ui/IButtonClickHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Quillfen {

class RedHomeButtonBase : public Engine::Component, public IButtonClickHandler {
public:
    static constexpr int PressArg = 0;   // the button's own
    virtual bool IsEnable() const = 0;
    virtual bool IsRedPointDisplay() const { return false; }
    // The template entry beside "type", read before Awake (tip texts, numbers).
    virtual void ReadSettings(const nlohmann::json& /*settings*/) {}

    void Awake() override;                       // the creation hook: shown, red point, buttons bound
    void OnDestroy() override;                   // subclasses that override it call it
    void OnButtonClickEvent(int arg) override;   // the click sound; code 0 then OnClick
    void CheckRedPoint();                        // the direct child "redpoint" shown exactly when due

protected:
    virtual void OnClick() {}
    void OnHostInfo(const EventBase& e);         // shown or hidden as IsEnable says now
    // The node of that name below the button (a name at any depth, or a path "a/b"), or null with
    // the log line "template <button> lacks <name>" under tag.
    Engine::SceneObject* FindPart(std::string_view name, std::string_view tag) const;
    template <class T>
    T* FindPartComponent(std::string_view name, std::string_view tag) const {
        Engine::SceneObject* node = FindPart(name, tag);
        T* component = node ? node->GetComponent<T>() : nullptr;
        if (node && !component) {
            std::string what(name);   // appended, not added: GCC 12 warns falsely on string + literal
            what += " with the component it needs";
            LogLacks(what, tag);
        }
        return component;
    }
    // The text under key of the settings into out, or a log line naming the key under tag.
    void LogLacks(const std::string& what, std::string_view tag) const;
    static void ReadTip(const nlohmann::json& settings, std::string_view key, std::string& out, std::string_view tag);

private:
    bool _hostSubscribed = false;
};

} // namespace Quillfen
