// Which colliders an overlap query reports.
#pragma once

#include <cstdint>

namespace rv::platform {

struct QueryFilter {
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;
    // Bit n set: colliders on physics layer n are reported.
    uint32_t layerMask = ALL_LAYERS;
    bool includeTriggers = true;

    static QueryFilter Layers(uint32_t mask) { return {mask, true}; }
    static QueryFilter Solid(uint32_t mask = ALL_LAYERS) { return {mask, false}; }
    bool Accepts(int layer, bool trigger) const {
        return (layerMask >> layer & 1u) != 0 && (includeTriggers || !trigger);
    }
};

}  // namespace rv::platform
