// Seeded randomness that gives the same numbers with every standard library: std::mt19937's
// output is fixed by the language, the std distributions are not, so the draws are made here.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Quillfen::Content {

class DeterministicRandom {
public:
    explicit DeterministicRandom(uint32_t seed) : _engine(seed) {}

    // Uniform in [0, n) for n ≥ 1, by rejection so that no value is favoured.
    uint32_t Below(uint32_t n) {
        const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
        uint32_t value = 0;
        do {
            value = static_cast<uint32_t>(_engine());
        } while (value >= limit);
        return value % n;
    }

    // Uniform in [low, high], low ≤ high.
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1))); }

    // True with a chance of permille / 1000.
    bool Chance(int permille) { return static_cast<int>(Below(1000)) < permille; }

    // Fisher–Yates from the last element down.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
        }
    }

private:
    std::mt19937 _engine;
};

}  // namespace Quillfen::Content
