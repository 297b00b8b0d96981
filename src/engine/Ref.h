// A weak reference to a scene object or component: it turns null once the target is destroyed,
// so a screen or routine that outlives its target never touches freed memory.
#pragma once

#include <memory>

namespace Quillfen::Engine {

// Shared by SceneObject and Component: a token that expires with its owner.
class LifeToken {
public:
    std::weak_ptr<const void> Watch() const { return _token; }

private:
    std::shared_ptr<const void> _token = std::make_shared<char>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _ptr(target) {   // NOLINT: implicit on purpose, like a pointer
        if (target) _life = target->Life().Watch();
    }

    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace Quillfen::Engine
