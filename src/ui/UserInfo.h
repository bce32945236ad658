// The player summary: name, best Story time, rank and picture, read from the profile.
#pragma once

#include "ui/IWinScreenWidget.h"

#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rv {

class UserInfo : public platform::ComponentOf<UserInfo>, public IWinScreenWidget {
public:
    platform::Handle<platform::Text> userName;
    platform::Handle<platform::Text> bestTime;
    platform::Handle<platform::Text> rank;
    platform::Handle<platform::Image> userpic;

    // Re-reads the profile; also done every time the summary becomes active.
    void Refresh() override;
    // Shows the whole picture; without one the current picture stays.
    void SetUserpic(const platform::Picture& picture) override;
    void SetUserpic(const std::optional<platform::Picture>& picture) {
        if (picture)
            SetUserpic(*picture);
    }

    // The picture as a sprite with its pivot at the lower-left corner; null when the pixels
    // do not fit its size.
    static std::shared_ptr<platform::Sprite> ToSprite(const platform::Picture& picture);

    void OnEnable() override;
    // Again on the first frame: the scene may set the references after the object is enabled.
    void Start() override { Refresh(); }
    // The rank title follows language changes while shown.
    void OnDisable() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int languageListener = 0;
};

}  // namespace rv
