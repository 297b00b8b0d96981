// One animated value over time, shaped like a glTF 2.0 animation sampler: key times ("input"),
// values ("output", `width` floats a key) and how to go between keys. Owned by an AnimationClip;
// evaluated by the AnimationPlayer once a frame. Knows nothing of scene objects or files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Quillfen::Engine {

enum class Interpolation {
    Step,          // the value of the key at or before the time
    Linear,        // straight between two keys
    CubicSpline,   // Hermite between two keys; each key holds in-tangent, value, out-tangent
};

struct AnimationSampler {
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;          // seconds, strictly increasing, at least one
    std::size_t width = 1;             // floats per value
    std::vector<float> values;         // times.size() * width; three times that for CubicSpline
    std::vector<std::string> names;    // one per key for a sprite track (Step only); values empty then

    float Duration() const { return times.empty() ? 0 : times.back(); }
    // The value at time t into out[0..width); before the first key the first value, after the
    // last the last.
    void Evaluate(float t, float* out) const;
    std::size_t KeyAt(float t) const;  // index of the last key at or before t (0 before the first)
};

} // namespace Quillfen::Engine
