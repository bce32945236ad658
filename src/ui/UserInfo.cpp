#include "ui/UserInfo.h"

#include <SDL_surface.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "profile/PlayerData.h"
#include "level/LevelClock.h"
#include "ui/LocalizedText.h"

namespace rv {

void UserInfo::OnEnable() {
    Refresh();
}

void UserInfo::Refresh() {
    PlayerData& profile = PlayerData::Instance();
    if (platform::Text* t = userName.Get())
        t->text = profile.Name();
    if (platform::Text* t = bestTime.Get())
        t->text = LevelClock::Format(profile.BestTime().first);
    if (platform::Text* t = rank.Get())
        t->text = LocalizedText(PlayerData::GetRankPlaceholder(profile.DisplayRank()));
}

std::shared_ptr<platform::Sprite> UserInfo::ToSprite(const Picture& picture) {
    const int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0 || picture.Pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return nullptr;
    platform::Texture::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    const auto* source = picture.Pixels().data();
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(rows + y * surface->pitch, source + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    auto texture = std::make_shared<platform::Texture>(std::move(surface), "userpic");
    return std::make_shared<platform::Sprite>(texture, platform::Sprite::PixelRect{0, 0, w, h},
                                              platform::Vec2{0.0f, 0.0f});
}

void UserInfo::SetUserpic(const Picture& picture) {
    platform::Image* image = userpic.Get();
    if (!image)
        return;
    if (auto sprite = ToSprite(picture))
        image->sprite = std::move(sprite);
    else
        platform::Log::Error("UserInfo: the user picture cannot be shown; the current one stays");
}

void UserInfo::RemapReferences(const platform::CloneMap& map) {
    map.Remap(userName);
    map.Remap(bestTime);
    map.Remap(rank);
    map.Remap(userpic);
}

}  // namespace rv
