// A named node of the scene: parent and children, an active flag, a rectangle, and its components.
// It owns its children and components; roots belong to the engine. Destroy is deferred to the
// end of the frame and takes the children with it.
#pragma once

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quillfen::Engine {

class SceneObject {
public:
    using MessageHandler = std::function<void(const std::string& text)>;

    // A new active object, last child of parent, or a root of the current scene when parent is null.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    static void Destroy(SceneObject* object);                  // deferred; null is ignored
    static SceneObject* FindRoot(std::string_view name);       // an active root of that name, or null
    static SceneObject* FindAnywhere(std::string_view name);   // first active object of that name, depth first

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    SceneObject* Parent() const { return _parent; }
    void SetParent(SceneObject* parent);                       // last child of parent; null makes a root
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const;               // null when out of range
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    SceneObject* Find(std::string_view path) const;            // "a/b/c" below this object, or null
    // A path ("a/b") as Find, or a lone name at any depth below: a child of that name first, else
    // each child's subtree in turn; inactive objects included; null when there is none.
    SceneObject* FindBelow(std::string_view pathOrName) const;
    std::string Path() const;                                  // "root/a/b", for log lines

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _pendingDestroy; }      // destroy asked for; gone at frame end
    void DontDestroyOnLoad();                                  // survives LoadScene (roots only)
    bool SurvivesSceneLoad() const { return _survivesLoad; }

    // The template node this object was built from (empty for objects made in code): instantiating
    // it makes a fresh copy of the object and its children as the template describes them, not as
    // they were changed since. Screens use it to add more of a model child.
    const Prefab& Origin() const { return _origin; }
    void SetOrigin(Prefab origin) { _origin = std::move(origin); }

    RectTransform& Rect() { return _rect; }
    const RectTransform& Rect() const { return _rect; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;   // this object first, depth first
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    void SetMessageHandler(std::string handler, MessageHandler fn);   // target of Engine::SendMessage
    const MessageHandler* FindMessageHandler(std::string_view handler) const;

    const LifeToken& Life() const { return _life; }

private:
    friend class Engine;
    friend class Layout;
    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    void Attach(Component* component, bool wantsUpdate, bool wantsLateUpdate);
    void PropagateActive(bool activeInHierarchy);
    void MarkDestroyed();
    void TearDown();   // hooks of the subtree, children first; then the memory goes with the owner
    std::unique_ptr<SceneObject> Detach();
    static SceneObject* FindIn(const SceneObject& object, std::string_view name);

    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<std::pair<const std::type_info*, void*>> _lookups;   // GetComponent's answers
    mutable Vec2 _size{};                     // kept by Layout while a still scene lives
    mutable std::uint64_t _sizeOfScene = 0;   // which one
    std::vector<std::pair<std::string, MessageHandler>> _messageHandlers;
    RectTransform _rect;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    bool _survivesLoad = false;
    Prefab _origin;
    LifeToken _life;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    _components.push_back(std::move(owned));
    _lookups.clear();
    // Components that keep the base's empty Update are never put on the per-frame list.
    constexpr bool wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    constexpr bool wantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>;
    Attach(component, wantsUpdate, wantsLateUpdate);
    return component;
}

// The drawing and the input ask every object for the same few types every frame: each answer is
// kept (found or not) until a component is added.
template <class T>
T* SceneObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [asked, found] : _lookups)
        if (asked == type) return static_cast<T*>(found);
    T* typed = nullptr;
    for (const auto& c : _components)
        if ((typed = dynamic_cast<T*>(c.get()))) break;
    _lookups.emplace_back(type, typed);
    return typed;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace Quillfen::Engine
