// Screen templates: a JSON description of a tree of scene objects with their components,
// turned into a Prefab. The shape of a node:
//   { "name": "Start", "active": true,
//     "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
//               "pos": [0, 120], "size": [420, 120], "scale": [1, 1], "rotation": 0 },
//     "components": [ { "type": "Image", "sprite": "Sprites/button.png", "slice": 24 },
//                     { "type": "Button", "arg": 1 },
//                     { "type": "HomeUI" } ],
//     "children": [ ... ] }
// Component types are looked up in the registry: the engine registers Canvas, Image, Label, Button,
// AnimationPlayer, RectMask and GridView; the game registers its screens and items. The whole tree
// is built before any Awake runs.
#pragma once

#include "engine/Prefab.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

class Component;
class SceneObject;

class ComponentRegistry {
public:
    // Adds the component to the object and reads its settings from the template entry.
    using Factory = std::function<Component*(SceneObject& object, const nlohmann::json& settings)>;

    ComponentRegistry() = delete;
    static void Register(std::string type, Factory factory);   // a later registration replaces an earlier one
    static const Factory* Find(std::string_view type);
    static void RegisterBuiltIns();   // puts back the engine's types, there from the first use
};

struct [[nodiscard]] TemplateResult {
    Prefab prefab;        // empty when the template could not be read
    std::string error;    // why, for the log
};

class Template {
public:
    Template() = delete;
    // Checks the shape of the whole tree first, so that a broken template builds nothing.
    static TemplateResult FromJson(const nlohmann::json& root, std::string name);
    static TemplateResult FromText(std::string_view text, std::string name);
};

} // namespace Quillfen::Engine
