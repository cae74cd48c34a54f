#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The runtime's seeded random source.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // Uniform integer in [min, max), max excluded; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
        return static_cast<int>(d(_gen));
    }
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        std::uniform_real_distribution<float> d(min, max);
        return d(_gen);
    }
    float Value() { return Range(0.f, 1.f); }
    std::mt19937_64& Generator() { return _gen; }

private:
    std::mt19937_64 _gen;
};

}  // namespace engine
