// Which of the 32 physics layers collide with which: every pair collides unless switched off.
#pragma once

#include <array>
#include <cstdint>

namespace rv::platform {

class LayerMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerMatrix() { rows.fill(0xffffffffu); }

    bool Collides(int a, int b) const { return (rows[Index(a)] >> Index(b) & 1u) != 0; }
    // Returns whether the switch changed.
    bool Set(int a, int b, bool collide);
    // Bit n set: `layer` collides with layer n.
    uint32_t Mask(int layer) const { return rows[Index(layer)]; }

private:
    static int Index(int layer);
    std::array<uint32_t, LAYER_COUNT> rows{};
};

}  // namespace rv::platform
