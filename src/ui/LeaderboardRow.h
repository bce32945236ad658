// One row of the leaderboard list (and the pinned row of the player): rank, rank title, name,
// picture, the time or score and the medal that value earns. The picture is downloaded after
// the row is filled and only shown if the row still exists and still wants that picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LevelState.h"
#include "ui/Medal.h"

namespace rv {

namespace platform {
class GameObject;
}

class LeaderboardRow : public platform::ComponentOf<LeaderboardRow> {
public:
    static constexpr float HEIGHT = 84.0f;

    struct Info {
        std::string levelID;
        int32_t rank = 0;
        std::optional<platform::Picture> userpic;
        std::string userpicURL;
        std::string username;
        std::string text;
        LevelState medal = LevelState::noMedal;
    };

    platform::Handle<platform::Text> rank;
    platform::Handle<platform::Text> time;
    platform::Handle<platform::Text> title;
    platform::Handle<platform::Text> username;
    platform::Handle<platform::Image> userpic;
    platform::Handle<Medal> medal;

    void SetInfo(const Info& info);
    // The whole picture, or nothing when there is none.
    void SetPicture(const std::optional<platform::Picture>& image);
    bool HasPicture() const;
    const std::string& PictureURL() const { return pictureURL; }

    void RemapReferences(const platform::CloneMap& map) override;

    // A row of `width` under `parent`, its top edge `y` below the parent's top.
    static LeaderboardRow& Build(platform::GameObject& parent, const std::string& name, float width, float y);

private:
    std::string pictureURL;
    // Which SetInfo a download belongs to: a row filled again ignores older downloads.
    uint64_t infoSerial = 0;
};

}  // namespace rv
