/*
 * Copies the profile's name, best time and rank into the texts, and puts a picture on the image
 * when one is handed in. The texts are written in Refresh alone, which OnEnable calls once
 * directly and then through its language subscription until OnDisable ends it. The picture takes a
 * separate path, from SetUserpic through ToSprite, and Refresh leaves it untouched.
 */
#include "ui/UserInfo.h"

#include <string>

#include "level/LevelClock.h"
#include "platform/core/Log.h"
#include "platform/locale/Localization.h"
#include "platform/render/Texture.h"
#include "profile/PlayerData.h"
#include "ui/LocalizedText.h"

namespace rv {

void UserInfo::OnEnable() {
    // The listener captures `this`, so its id is kept for OnDisable to end the subscription.
    languageListener =
        platform::Localization::Of(GetEngine()).languageChanged.Subscribe([this](const std::string&) {
            Refresh();
        });
    Refresh();
}

void UserInfo::OnDisable() {
    platform::Localization::Of(GetEngine()).languageChanged.Unsubscribe(languageListener);
    languageListener = 0;
}

void UserInfo::Refresh() {
    PlayerData& profile = PlayerData::Instance();
    // Each handle is resolved on its own: an unset one is skipped and the others are still filled.
    if (platform::Text* t = userName.Get())
        t->text = profile.Name();
    if (platform::Text* t = bestTime.Get())
        t->text = LevelClock::Format(profile.BestTime().first);
    if (platform::Text* t = rank.Get())
        t->text = LocalizedText(PlayerData::GetRankPlaceholder(profile.DisplayRank()));
}

std::shared_ptr<platform::Sprite> UserInfo::ToSprite(const platform::Picture& picture) {
    auto texture = platform::Texture::FromPicture(picture, "userpic");
    if (!texture)
        return nullptr;
    return std::make_shared<platform::Sprite>(
        texture, platform::Sprite::PixelRect{0, 0, picture.Width(), picture.Height()},
        platform::Vec2{0.0f, 0.0f});
}

void UserInfo::SetUserpic(const platform::Picture& picture) {
    platform::Image* image = userpic.Get();
    if (!image)
        return;
    // The sprite is made before the image is touched, so a failed conversion leaves the old one in
    // place.
    if (auto sprite = ToSprite(picture))
        image->sprite = std::move(sprite);
    else
        platform::Log::Error("UserInfo: the user picture cannot be shown; the current one stays");
}

// A handle added to the class needs its line here too, so that a copy refers to its own objects.
void UserInfo::RemapReferences(const platform::CloneMap& map) {
    map.Remap(userName);
    map.Remap(bestTime);
    map.Remap(rank);
    map.Remap(userpic);
}

}  // namespace rv
