/*
 * Composes the picture of one chunk from its tile blits. Get in the header calls this when a
 * cached entry is stale and keeps the resulting texture. Later blits overwrite earlier ones where
 * they overlap, since pixels are copied with their alpha.
 */
#include "platform/render/TileChunkCache.h"

#include <SDL.h>

namespace rv::platform {

std::shared_ptr<Texture> TileChunkCache::Compose(Int2 size, const std::vector<Blit>& blits) {
    if (size.x <= 0 || size.y <= 0)
        return nullptr;
    Texture::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target)
        return nullptr;
    SDL_FillRect(target.get(), nullptr, 0);
    for (const Blit& b : blits) {
        SDL_Surface* source = b.source ? b.source->Surface() : nullptr;
        if (!source || b.dst.w <= 0 || b.dst.h <= 0)
            continue;
        // Copied as they are: blending onto the transparent chunk would darken soft edges, which
        // are blended once, when the chunk is drawn.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        // The surface belongs to a texture that others may draw from, so its blend mode is saved
        // here and restored after the copy.
        SDL_GetSurfaceBlendMode(source, &mode);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect src{b.src.x, b.src.y, b.src.w, b.src.h};
        SDL_Rect dst{b.dst.x, b.dst.y, b.dst.w, b.dst.h};
        SDL_BlitScaled(source, &src, target.get(), &dst);
        SDL_SetSurfaceBlendMode(source, mode);
    }
    // One pixel below full alpha settles the question, so both loops stop there. Areas no blit
    // covered still have alpha 0 and make the chunk non-opaque.
    bool opaque = true;
    const auto* row = static_cast<const uint8_t*>(target->pixels);
    for (int y = 0; y < size.y && opaque; ++y, row += target->pitch)
        for (int x = 0; x < size.x; ++x)
            if (row[4 * x + 3] != 255) {
                opaque = false;
                break;
            }
    auto texture = std::make_shared<Texture>(std::move(target), "tile chunk");
    texture->SetOpaque(opaque);
    return texture;
}

}  // namespace rv::platform
