// Screen templates for the drawing benchmarks, read from the shipped resources with the game's
// own components left out, so that what the templates draw is measured. Header-only: the
// front-end benchmarks use it.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Template.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Quillfen::Bench {

inline const std::string kResources = QUILLFEN_SOURCE_RESOURCES;

inline nlohmann::json ReadResource(const std::string& path) {
    std::ifstream in(kResources + "/" + path);
    return nlohmann::json::parse(in);
}

inline void StubScreenComponents(const nlohmann::json& node) {
    if (auto cs = node.find("components"); cs != node.end())
        for (const auto& c : *cs) {
            const std::string type = c["type"];
            if (!Engine::ComponentRegistry::Find(type))
                Engine::ComponentRegistry::Register(
                    type, [](Engine::SceneObject&, const nlohmann::json&) -> Engine::Component* { return nullptr; });
        }
    if (auto ch = node.find("children"); ch != node.end())
        for (const auto& child : *ch) StubScreenComponents(child);
}

inline Engine::SceneObject* BuildScreen(const nlohmann::json& tree, Engine::SceneObject* parent) {
    StubScreenComponents(tree);
    return Engine::Template::FromJson(tree, "bench").prefab.Instantiate(parent);
}

inline nlohmann::json* FindNode(nlohmann::json& node, const std::string& name) {
    if (node["name"] == name) return &node;
    if (auto ch = node.find("children"); ch != node.end())
        for (auto& child : *ch)
            if (nlohmann::json* found = FindNode(child, name)) return found;
    return nullptr;
}

} // namespace Quillfen::Bench
