/*
 * Sends the draws of Random to one current source: the installed one if there is one, else a
 * Mersenne Twister that starts from std::random_device. Seeding touches the default generator
 * alone, so it does not change draws while another source is installed. Its effect shows once that
 * source is removed.
 */
#include "engine/Random.h"

#include <random>

namespace Quillfen::Engine {

namespace {

class TwisterSource final : public RandomSource {
public:
    float Value() override {
        // 24 random bits give every float step of [0, 1] with both ends reachable.
        return static_cast<float>(_engine() >> 8) / static_cast<float>((1u << 24) - 1);
    }
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        // Widened to 64 bits first, since the distance between two ints may not fit an int. For
        // Range(0, 10) the span is 10 and 2^32 % 10 is 6, so limit is 4294967290 and the top six
        // values are drawn again.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Rejection sampling keeps the draw unbiased and the same on every standard library.
        const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
        std::uint64_t x;
        do {
            x = _engine();
        } while (x >= limit);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % span));
    }
    void Seed(std::uint32_t seed) { _engine.seed(seed); }

private:
    std::mt19937 _engine{std::random_device{}()};
};

TwisterSource& Default() {
    static TwisterSource source;
    return source;
}

std::shared_ptr<RandomSource>& Installed() {
    static std::shared_ptr<RandomSource> source;
    return source;
}

RandomSource& Current() {
    auto& installed = Installed();
    return installed ? *installed : Default();
}

} // namespace

float Random::Value() { return Current().Value(); }

int Random::Range(int minInclusive, int maxExclusive) { return Current().Range(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Current().Value();
}

void Random::Seed(std::uint32_t seed) { Default().Seed(seed); }

void Random::Install(std::shared_ptr<RandomSource> source) { Installed() = std::move(source); }

} // namespace Quillfen::Engine
