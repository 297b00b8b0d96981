/*
 * Finds the keys around a time by binary search and blends their values, holding the first and
 * last value outside the key range.
 */
#include "engine/AnimationSampler.h"

#include <algorithm>

namespace Quillfen::Engine {

// Takes the key just before the first one later than t. For times 0, 0.5, 1: t = 0.5 gives 1, t =
// 3 gives 2, t = -1 gives 0.
std::size_t AnimationSampler::KeyAt(float t) const {
    auto after = std::upper_bound(times.begin(), times.end(), t);
    return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

void AnimationSampler::Evaluate(float t, float* out) const {
    if (times.empty() || values.empty()) return;
    const bool cubic = interpolation == Interpolation::CubicSpline;
    // With width 2, cubic key 1 starts at float 6 and its value at float 8.
    const std::size_t stride = cubic ? 3 * width : width;
    // A cubic key is laid out in-tangent, value, out-tangent: its value sits one width in.
    auto value = [&](std::size_t key) { return values.data() + key * stride + (cubic ? width : 0); };
    const std::size_t k = KeyAt(t);
    const bool beforeFirst = t <= times.front();
    // Also catches a single key, so times[k + 1] exists below; strictly increasing times keep dt
    // above zero.
    if (beforeFirst || k + 1 >= times.size() || interpolation == Interpolation::Step) {
        std::copy_n(value(beforeFirst ? 0 : k), width, out);
        return;
    }
    const float t0 = times[k], dt = times[k + 1] - t0;
    const float u = (t - t0) / dt;
    const float* a = value(k);
    const float* b = value(k + 1);
    if (interpolation == Interpolation::Linear) {
        for (std::size_t i = 0; i < width; ++i) out[i] = a[i] + (b[i] - a[i]) * u;
        return;
    }
    const float* outTangent = a + width;   // of key k
    const float* inTangent = b - width;    // of key k + 1
    const float u2 = u * u, u3 = u2 * u;
    // Tangents are slopes per second, hence the factor dt. At u = 0.5 the weights are 0.5, 0.125,
    // 0.5 and -0.125.
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    for (std::size_t i = 0; i < width; ++i)
        out[i] = h00 * a[i] + h10 * dt * outTangent[i] + h01 * b[i] + h11 * dt * inTangent[i];
}

} // namespace Quillfen::Engine
