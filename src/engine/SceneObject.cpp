/*
 * Keeps the tree of named objects and passes changes of activity and lifetime on to their
 * components. Each object is owned by its parent's child list or, without a parent, by the
 * engine's root list, and the raw pointers handed out own nothing. _activeSelf is an object's own
 * switch, while _activeInHierarchy also depends on its ancestors and is updated by
 * PropagateActive, which wakes or idles the components. Destruction has separate stages: Destroy
 * marks the subtree and queues it, TearDown runs the closing hooks while the objects still exist,
 * and the destructor frees them.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

#include <algorithm>
#include <stdexcept>

namespace Quillfen::Engine {

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    if (parent) {
        object->_parent = parent;
        // The child takes on the parent's state directly. It has no components yet, so there is
        // nothing to wake, and under a parent marked for destruction it counts as marked too.
        object->_activeInHierarchy = parent->_activeInHierarchy;
        object->_pendingDestroy = parent->_pendingDestroy;
        parent->_children.push_back(std::move(owned));
    } else {
        Engine::Instance().AddRoot(std::move(owned));
    }
    return object;
}

SceneObject::~SceneObject() {
    // Cleared explicitly to fix the order: the children go while this object's components still
    // exist.
    _children.clear();
    _lookups.clear();
    _components.clear();
}

void SceneObject::Destroy(SceneObject* object) {
    // Marking covers the whole subtree, so destroying a child of an object already marked does
    // nothing and it is not queued twice.
    if (!object || object->_pendingDestroy) return;
    object->MarkDestroyed();
    Engine::Instance().QueueDestroy(object);
}

void SceneObject::MarkDestroyed() {
    _pendingDestroy = true;
    // Off the per-frame lists at once: no Update or LateUpdate after the destroy, without a check per call.
    for (auto& c : _components) Engine::Instance().Unregister(c.get());
    for (auto& child : _children) child->MarkDestroyed();
}

SceneObject* SceneObject::FindRoot(std::string_view name) {
    for (const auto& root : Engine::Instance().Roots())
        if (root->_activeInHierarchy && !root->_pendingDestroy && root->_name == name) return root.get();
    return nullptr;
}

// Depth first: each child's whole subtree is searched before the next sibling. With children A
// (holding X) and X, this finds A's X, while FindBelow finds the direct one. An inactive or marked
// child hides everything below it.
SceneObject* SceneObject::FindIn(const SceneObject& object, std::string_view name) {
    for (const auto& child : object._children) {
        if (!child->_activeInHierarchy || child->_pendingDestroy) continue;
        if (child->_name == name) return child.get();
        if (SceneObject* found = FindIn(*child, name)) return found;
    }
    return nullptr;
}

// A root of that name wins over a deeper object, even one under an earlier root.
SceneObject* SceneObject::FindAnywhere(std::string_view name) {
    if (SceneObject* root = FindRoot(name)) return root;
    for (const auto& root : Engine::Instance().Roots()) {
        if (!root->_activeInHierarchy || root->_pendingDestroy) continue;
        if (SceneObject* found = FindIn(*root, name)) return found;
    }
    return nullptr;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!_parent) return Engine::Instance().TakeRoot(this);
    auto& siblings = _parent->_children;
    // The result is used without a check: an object with a _parent must be in that parent's child
    // list.
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is moved out before the erase, which would otherwise delete this very object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return owned;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return;
    // Walks up from the new parent, which also catches an object given itself. It runs before
    // Detach, so a throw leaves the tree unchanged.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) throw std::invalid_argument("SetParent: an object cannot become a child of its own descendant");
    std::unique_ptr<SceneObject> owned = Detach();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        Engine::Instance().AddRoot(std::move(owned));
    }
    // Under a parent on its way out it goes too, as an object created there does.
    if (_parent && _parent->_pendingDestroy && !_pendingDestroy) MarkDestroyed();
    // Worked out after the new parent is in place. An object that is switched on but moves under
    // an inactive parent goes idle; if the outcome is the same as before, no hooks run.
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (active != _activeInHierarchy) PropagateActive(active);
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

namespace {
// Gives the size of the list when the object is not in it.
template <class Vector>
std::size_t IndexIn(const Vector& siblings, const SceneObject* object) {
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == object) return i;
    return siblings.size();
}

// The list must not be empty, or size() - 1 would wrap around; the callers pass a list that holds
// the object being moved. A target past the end becomes the last place.
template <class Vector>
void MoveWithin(Vector& siblings, std::size_t from, std::size_t to) {
    to = std::min(to, siblings.size() - 1);
    // Rotating shifts those in between by one and keeps their order: in A B C D, moving 0 to 2
    // gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}
} // namespace

std::size_t SceneObject::SiblingIndex() const {
    return _parent ? IndexIn(_parent->_children, this) : IndexIn(Engine::Instance().Roots(), this);
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (_parent) {
        MoveWithin(_parent->_children, SiblingIndex(), index);
    } else {
        auto& roots = Engine::Instance()._roots;
        MoveWithin(roots, SiblingIndex(), index);
    }
}

// -1 becomes the largest std::size_t, which MoveWithin cuts down to the last index.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// Follows the path one level per segment, inactive objects included; an empty path gives this
// object. It takes the first child of each name and does not go back: if two children are named
// "a" and only the second holds "b", "a/b" gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == name) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindBelow(std::string_view pathOrName) const {
    // A path with a slash is followed from this object only, not tried at deeper levels.
    if (pathOrName.find('/') != std::string_view::npos) return Find(pathOrName);
    // The direct children are compared before any of their subtrees, so a near match wins over a
    // deeper one.
    for (const auto& child : _children)
        if (child->_name == pathOrName) return child.get();
    for (const auto& child : _children)
        if (SceneObject* found = child->FindBelow(pathOrName)) return found;
    return nullptr;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent only _activeSelf changes; the object wakes later, when
    // PropagateActive reaches it from above.
    const bool inHierarchy = active && (!_parent || _parent->_activeInHierarchy);
    if (inHierarchy != _activeInHierarchy) PropagateActive(inHierarchy);
}

void SceneObject::PropagateActive(bool activeInHierarchy) {
    // Set before any hook runs, so that a hook which calls SetActive compares against the new
    // state.
    _activeInHierarchy = activeInHierarchy;
    if (activeInHierarchy) {
        // Parent first: a child may rely on its parent's Awake having run.
        for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) _components[i]->WakeUp();
        // The size and the flag are read again each round, because a hook may add children or
        // switch this object off halfway.
        for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) {
            SceneObject* child = _children[i].get();
            // A child created by a hook just now already took over the active state and needs no
            // second pass.
            if (child->_activeSelf && !child->_activeInHierarchy) child->PropagateActive(true);
        }
    } else {
        // Children first, the mirror of activation.
        for (std::size_t i = _children.size(); i-- > 0;) {
            // A hook may have shortened the list since the index was taken.
            if (i >= _children.size()) continue;
            SceneObject* child = _children[i].get();
            if (child->_activeInHierarchy) child->PropagateActive(false);
        }
        for (std::size_t i = _components.size(); i-- > 0;)
            if (i < _components.size()) _components[i]->GoIdle();
    }
}

void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    // The flag goes on the topmost ancestor, so calling this on a child keeps the whole tree.
    root->_survivesLoad = true;
}

void SceneObject::Attach(Component* component, bool wantsUpdate, bool wantsLateUpdate) {
    Engine& engine = Engine::Instance();
    component->_object = this;
    component->_wantsUpdate = wantsUpdate;
    component->_wantsLateUpdate = wantsLateUpdate;
    engine.Register(component);
    // The owner and the flags are set by now, so the hooks can rely on them. On an inactive object
    // the component waits for PropagateActive.
    if (_activeInHierarchy && !_pendingDestroy) component->WakeUp();
}

void SceneObject::TearDown() {
    Engine& engine = Engine::Instance();
    for (std::size_t i = _children.size(); i-- > 0;)
        if (i < _children.size()) _children[i]->TearDown();
    for (std::size_t i = _components.size(); i-- > 0;) {
        if (i >= _components.size()) continue;
        Component* c = _components[i].get();
        c->GoIdle();
        if (c->_awoken) {
            // Cleared before the hook, so OnDestroy runs once even if TearDown comes again, and
            // not at all for a component that had not awoken.
            c->_awoken = false;
            engine.CallHook(c, "OnDestroy", &Component::OnDestroy);
        }
        // After OnDestroy, so that routines started in that hook are stopped as well.
        engine.Routines().StopAllOf(c);
        engine.Unregister(c);
    }
    _activeInHierarchy = false;
}

// Replaces the function under a name already present, so a name has at most one entry.
void SceneObject::SetMessageHandler(std::string handler, MessageHandler fn) {
    for (auto& [name, existing] : _messageHandlers)
        if (name == handler) {
            existing = std::move(fn);
            return;
        }
    _messageHandlers.emplace_back(std::move(handler), std::move(fn));
}

// An entry with an empty function counts as no handler, so setting one switches the name off. The
// pointer leads into this object's list and should not be kept across a later SetMessageHandler.
const SceneObject::MessageHandler* SceneObject::FindMessageHandler(std::string_view handler) const {
    for (const auto& [name, fn] : _messageHandlers)
        if (name == handler && fn) return &fn;
    return nullptr;
}

} // namespace Quillfen::Engine
