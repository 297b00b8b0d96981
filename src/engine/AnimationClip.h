// A named clip: tracks that each drive one property of one node below the animated object.
// Read from our JSON, which follows glTF 2.0 animations (channels pointing at samplers), with
// node paths for glTF's node indices and 2D properties for its 3D ones. A file or a template's
// "clips" entry holds { "clips": [ clip, ... ] } or the bare array; one clip:
//   { "name": "tap",
//     "samplers": [ { "input": [0, 0.5, 1], "interpolation": "LINEAR",          (STEP, LINEAR, CUBICSPLINE)
//                     "output": [[0, 0], [40, 20], [0, 0]] } ],
//     "channels": [ { "sampler": 0, "target": { "node": "Hand", "property": "position" } } ] }
// Properties and their values: "position" and "scale" [x, y] (anchored position, local scale),
// "rotation" degrees, "color" "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1 (the node's Image and Label),
// "alpha" 0..1 (their alpha only), "sprite" a resource path (STEP only). A CUBICSPLINE output holds
// in-tangent, value, out-tangent for each key, as in glTF. "node" "" is the animated object itself.
// The clip lasts until its last key time. A clip with any bad channel is logged and left out whole.
#pragma once

#include "engine/AnimationSampler.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

enum class AnimatedProperty { Position, Rotation, Scale, Color, Alpha, Sprite };

struct AnimationTrack {
    std::string node;                  // path below the animated object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    AnimationSampler sampler;
    std::size_t channel = 0;           // its channel's index in the clip, for log lines
};

struct AnimationClip {
    std::string name;
    float duration = 0;                // the last key time of any track
    std::vector<AnimationTrack> tracks;

    // The good clips of a document; each bad one gives one error line naming source, clip and
    // channel. A document that is not clips at all gives one line and no clips.
    [[nodiscard]] static std::vector<AnimationClip> ReadAll(const nlohmann::json& document, std::string_view source);

    [[nodiscard]] static std::optional<AnimatedProperty> ParseProperty(std::string_view name);
    static std::string_view PropertyName(AnimatedProperty property);
};

} // namespace Quillfen::Engine
