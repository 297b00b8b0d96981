/*
 * Finds the design canvas by walking the node tree of the UI template, and keeps the answer for
 * the rest of the process. A tree without a usable size ends in an exception, not a default, so a
 * test cannot go on with made-up numbers.
 */
#include "support/CanvasSize.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace Quillfen::Test {

namespace {

// The first canvas with a size, depth first, as the window takes its design size.
std::optional<CanvasSize> FirstSizedCanvas(const nlohmann::json& node) {
    // The node's own components come before its children; a Canvas sized [0, 0] or [1.5, 2] is
    // passed over and the search goes on.
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const auto size = component.find("size");
        if (component.value("type", "") == "Canvas" && size != component.end() && size->is_array() &&
            size->size() == 2 && (*size)[0].is_number_integer() && (*size)[1].is_number_integer()) {
            const CanvasSize canvas{(*size)[0].get<int>(), (*size)[1].get<int>()};
            if (canvas.width > 0 && canvas.height > 0) return canvas;
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (const auto found = FirstSizedCanvas(child)) return found;
    return std::nullopt;
}

CanvasSize Read() {
    const std::string path = std::string(QUILLFEN_SOURCE_RESOURCES) + "/UIRoot.json";
    std::ifstream in(path);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (const auto canvas = FirstSizedCanvas(root)) return *canvas;
    throw std::runtime_error(path + " gives no canvas a size");
}

} // namespace

Engine::Vec2 CanvasSize::Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

const CanvasSize& DesignCanvas() {
    // If Read throws, the static stays unset and the next call reads again, so each test that asks
    // fails.
    static const CanvasSize canvas = Read();
    return canvas;
}

} // namespace Quillfen::Test
