// Something that builds a tree of scene objects under a parent: a screen template or a test stand-in.
#pragma once

#include <functional>
#include <utility>

namespace Quillfen::Engine {

class SceneObject;

class Prefab {
public:
    using Builder = std::function<SceneObject*(SceneObject* parent)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    SceneObject* Instantiate(SceneObject* parent) const { return _builder ? _builder(parent) : nullptr; }
    explicit operator bool() const { return static_cast<bool>(_builder); }

private:
    Builder _builder;
};

} // namespace Quillfen::Engine
