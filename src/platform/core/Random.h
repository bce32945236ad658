// Seeded random source. Ranges follow the game's wording: whole numbers include both
// ends, floats lie in [a, b].
#pragma once

#include <cstdint>
#include <random>

namespace rv::platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine(seed) {}

    void Seed(uint64_t seed) { engine.seed(seed); }
    // A random whole number from a to b, both included (order of a and b does not matter).
    int Int(int a, int b);
    // A uniformly random value between a and b, in [a, b].
    float Float(float a, float b);
    // In [0, 1].
    float Value() { return Float(0.0f, 1.0f); }
    bool Chance(float probability) { return Value() < probability; }

private:
    std::mt19937_64 engine;
};

}  // namespace rv::platform
