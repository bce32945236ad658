// A pair of 32-bit integers: grid cells, and level ranges (x lowest, y highest, inclusive).
#pragma once

#include <cstdint>
#include <functional>

namespace rv::platform {

struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Int2&) const = default;
    constexpr auto operator<=>(const Int2&) const = default;
};

struct Int2Hash {
    size_t operator()(Int2 v) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};

}  // namespace rv::platform
