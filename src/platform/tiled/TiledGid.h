// A global tile id as stored in tile data and tile objects: the tile in the low 28 bits,
// the flip flags in the top four.
#pragma once

#include <cstdint>

namespace rv::platform {

struct TiledGid {
    static constexpr uint32_t FLIPPED_HORIZONTALLY = 0x80000000u;
    static constexpr uint32_t FLIPPED_VERTICALLY = 0x40000000u;
    static constexpr uint32_t FLIPPED_DIAGONALLY = 0x20000000u;
    // Only meaningful on hexagonal maps; cleared so it never reads as part of the id.
    static constexpr uint32_t ROTATED_HEXAGONAL_120 = 0x10000000u;
    static constexpr uint32_t FLAG_MASK =
        FLIPPED_HORIZONTALLY | FLIPPED_VERTICALLY | FLIPPED_DIAGONALLY | ROTATED_HEXAGONAL_120;

    uint32_t id = 0;  // 0 = no tile
    bool flipHorizontally = false;
    bool flipVertically = false;
    // Applied first: swaps the tile's x and y axes.
    bool flipDiagonally = false;

    static constexpr TiledGid Decode(uint32_t raw) {
        TiledGid g;
        g.id = raw & ~FLAG_MASK;
        g.flipHorizontally = (raw & FLIPPED_HORIZONTALLY) != 0;
        g.flipVertically = (raw & FLIPPED_VERTICALLY) != 0;
        g.flipDiagonally = (raw & FLIPPED_DIAGONALLY) != 0;
        return g;
    }
    bool Empty() const { return id == 0; }
    bool Flipped() const { return flipHorizontally || flipVertically || flipDiagonally; }
};

}  // namespace rv::platform
