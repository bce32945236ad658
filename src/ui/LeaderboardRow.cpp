#include "ui/LeaderboardRow.h"

#include "net/BaseRequest.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerData.h"
#include "ui/UiFactory.h"
#include "ui/UserInfo.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;

void LeaderboardRow::SetInfo(const Info& info) {
    ++infoSerial;
    pictureURL = info.userpicURL;
    if (platform::Text* t = rank.Get())
        t->text = std::to_string(info.rank);
    SetPicture(info.userpic);
    if (platform::Text* t = time.Get())
        t->text = info.text;
    if (platform::Text* t = username.Get())
        t->text = info.username;
    if (Medal* m = medal.Get()) {
        m->currentLevelID = info.levelID;
        m->SetState(info.medal);
    }
    if (platform::Text* t = title.Get())
        UiFactory::Localize(*t, PlayerData::GetRankPlaceholder(info.rank));
    if (info.userpicURL.empty())
        return;
    const platform::Handle<LeaderboardRow> self(*this);
    const uint64_t serial = infoSerial;
    BaseRequest::LoadImage(info.userpicURL, [self, serial](std::optional<platform::Picture> picture) {
        // The list may have been cleared or the row filled again while the picture came.
        LeaderboardRow* row = self.Get();
        if (!row || row->Owner().IsDestroyPending() || row->infoSerial != serial) {
            platform::Log::Info("LeaderboardRow: a picture came for a row that is gone; dropped");
            return;
        }
        if (picture)
            row->SetPicture(picture);
    });
}

void LeaderboardRow::SetPicture(const std::optional<platform::Picture>& image) {
    platform::Image* pic = userpic.Get();
    if (!pic)
        return;
    pic->sprite = image ? UserInfo::ToSprite(*image) : nullptr;
    // Without a picture the slot shows as a dim square.
    pic->color = pic->sprite ? platform::Color::White() : platform::Color{1.0f, 1.0f, 1.0f, 0.15f};
}

bool LeaderboardRow::HasPicture() const {
    const platform::Image* pic = userpic.Get();
    return pic && pic->sprite;
}

void LeaderboardRow::RemapReferences(const platform::CloneMap& map) {
    map.Remap(rank);
    map.Remap(time);
    map.Remap(title);
    map.Remap(username);
    map.Remap(userpic);
    map.Remap(medal);
}

LeaderboardRow& LeaderboardRow::Build(GameObject& parent, const std::string& name, float width, float y) {
    GameObject& o = UiFactory::Object(parent, name, {0.5f, 1.0f}, {0.0f, -y}, {width, HEIGHT});
    auto& backing = o.AddComponent<platform::Image>();
    backing.color = {0.0f, 0.0f, 0.0f, 0.3f};
    // Presses go through to the list, which scrolls.
    backing.raycastTarget = false;
    auto& row = o.AddComponent<LeaderboardRow>();
    const Vec2 left{0.0f, 0.5f};
    auto text = [&](const char* n, float x, float w, int size, platform::TextAnchor align) {
        platform::Text& t = UiFactory::Label(o, n, "", left, {x, 0.0f}, {w, HEIGHT}, size);
        t.alignment = align;
        return platform::Handle<platform::Text>(t);
    };
    row.rank = text("Rank", 10.0f, 120.0f, 40, platform::TextAnchor::middleCenter);
    GameObject& medalObject = UiFactory::Object(o, "Medal", left, {140.0f, 0.0f}, {70.0f, 70.0f});
    auto& medalImage = medalObject.AddComponent<platform::Image>();
    medalImage.raycastTarget = false;
    auto& medal = medalObject.AddComponent<Medal>();
    platform::Assets& assets = platform::Assets::Of(parent.GetEngine());
    medal.gold = assets.Load<platform::Sprite>("ui/medal_gold.png");
    medal.silver = assets.Load<platform::Sprite>("ui/medal_silver.png");
    medal.bronze = assets.Load<platform::Sprite>("ui/medal_bronze.png");
    medal.SetState(LevelState::noMedal);
    row.medal = medal;
    GameObject& pic = UiFactory::Object(o, "Userpic", left, {230.0f, 0.0f}, {70.0f, 70.0f});
    auto& picImage = pic.AddComponent<platform::Image>();
    picImage.raycastTarget = false;
    row.userpic = picImage;
    row.SetPicture(std::nullopt);
    row.username = text("UserName", 320.0f, width - 320.0f - 720.0f, 38, platform::TextAnchor::middleLeft);
    row.title = text("Title", width - 700.0f, 400.0f, 32, platform::TextAnchor::middleLeft);
    row.time = text("Time", width - 290.0f, 270.0f, 40, platform::TextAnchor::middleRight);
    return row;
}

}  // namespace rv
