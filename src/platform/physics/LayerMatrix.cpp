/*
 * Switches a pair of layers by writing the bit in both rows, so the matrix stays symmetric and
 * either layer's Mask shows the change.
 */
#include "platform/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace rv::platform {

int LayerMatrix::Index(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT)
        throw std::out_of_range("physics layer out of range: " + std::to_string(layer));
    return layer;
}

bool LayerMatrix::Set(int a, int b, bool collide) {
    // Collides checks both indices, so a bad layer throws before any row changes.
    if (Collides(a, b) == collide)
        return false;
    const uint32_t bitB = 1u << Index(b), bitA = 1u << Index(a);
    if (collide) {
        rows[a] |= bitB;
        rows[b] |= bitA;
    } else {
        rows[a] &= ~bitB;
        rows[b] &= ~bitA;
    }
    return true;
}

}  // namespace rv::platform
