// The engine's one uniform random generator; every draw of the game comes from here.
// A test may install its own source to see or steer the draws.
#pragma once

#include <cstdint>
#include <memory>

namespace Quillfen::Engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float Value() = 0;                    // uniform in [0, 1]
    virtual int Range(int minInclusive, int maxExclusive) = 0;   // uniform integer; min when max <= min
};

class Random {
public:
    Random() = delete;
    static float Value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static void Seed(std::uint32_t seed);                      // reseeds the default generator
    static void Install(std::shared_ptr<RandomSource> source); // null restores the default generator
};

} // namespace Quillfen::Engine
