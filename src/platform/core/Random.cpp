#include "platform/core/Random.h"

#include <algorithm>

namespace rv::platform {

int Random::Int(int a, int b) {
    if (a > b)
        std::swap(a, b);
    // Not std::uniform_int_distribution: its output differs between standard libraries,
    // and a seeded run must repeat on every platform we ship.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = engine();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Float(float a, float b) {
    if (a > b)
        std::swap(a, b);
    // 24 random bits over 2^24 - 1 reaches both ends exactly.
    double unit = static_cast<double>(engine() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace rv::platform
