// Pictures of square chunks of a tile layer, composed at the size they take on screen, so that
// drawing a chunk is one unscaled copy instead of many scaled tile copies: with SDL's software
// renderer every scaled copy is a CPU stretch. A chunk is composed again when its screen scale
// or its tiles change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace rv::platform {

class TileChunkCache {
public:
    // Chunks are CHUNK_TILES x CHUNK_TILES tiles.
    static constexpr int CHUNK_TILES = 4;
    // Off: layers draw tile by tile (the benchmarks' plain reference).
    static inline bool enabled = true;

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // One tile: `src` pixels of `source` copied (stretched, not blended) to `dst` in the chunk.
    struct Blit {
        const Texture* source = nullptr;
        Rect src;
        Rect dst;
    };

    // The chunk's picture of `size` pixels at `scale` (screen pixels per tile) for tiles whose
    // digest is `contents`; `blits` lists its tiles when it must be composed. Null when the chunk
    // shows nothing.
    template <class ListBlits>
    std::shared_ptr<Texture> Get(Int2 chunk, Vec2 scale, uint64_t contents, Int2 size, ListBlits&& blits) {
        Entry& e = chunks[{chunk.x, chunk.y}];
        if (!e.composed || e.scale != scale || e.contents != contents || e.size != size) {
            std::vector<Blit> list;
            blits(list);
            e.texture = list.empty() ? nullptr : Compose(size, list);
            e.scale = scale;
            e.contents = contents;
            e.size = size;
            e.composed = true;
        }
        return e.texture;
    }
    void Clear() { chunks.clear(); }
    size_t Size() const { return chunks.size(); }

    // A transparent picture of `size` with every blit copied in, in order.
    static std::shared_ptr<Texture> Compose(Int2 size, const std::vector<Blit>& blits);

private:
    struct Entry {
        bool composed = false;
        Vec2 scale;
        uint64_t contents = 0;
        Int2 size;
        std::shared_ptr<Texture> texture;
    };
    std::map<std::pair<int, int>, Entry> chunks;
};

}  // namespace rv::platform
