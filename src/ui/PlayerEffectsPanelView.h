// The effect icons over the player in the world: a row of icons (copies of the first child
// of `icons`, shown or hidden through their "Visible" animation flag, or their renderer
// when they have no such flag) and a label naming the effect last added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRenderer.h"
#include "player/PlayerEffectsPanel.h"

namespace rv {

class PlayerEffectsPanelView : public platform::ComponentOf<PlayerEffectsPanelView>,
                               public PlayerEffectsPanel {
public:
    struct Data {
        EffectType effect = EffectType::shield;
        std::shared_ptr<platform::Sprite> sprite;
        // Localisation key of the effect's name.
        std::string text;
    };

    // The icon row sits this far above the top of the player's body.
    static constexpr float ICONS_GAP = 0.5f;

    std::vector<Data> effects;
    // Unset: found on the first frame (the first text below the panel, the child "icons").
    platform::Handle<platform::TextRenderer> text;
    platform::Handle<platform::GameObject> icons;
    // The first child of `icons`, hidden; every icon is a copy of it.
    platform::Handle<platform::GameObject> protoIcon;
    // World units between the centres of neighbouring icons.
    float iconSpacing = 0.6f;

    void AddEffect(EffectType type) override;
    void RemoveEffect(EffectType type) override;
    void SetPosition(platform::Vec3 playerPosition, platform::Vec2 playerSize) override;
    // An icon of this type is in the row and set visible.
    bool IsShowing(EffectType type) const;
    // The icons made so far, shown or not, in row order.
    std::vector<platform::GameObject*> Icons() const;

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetUp();
    const Data* Find(EffectType type) const;
    static bool IsVisible(const platform::GameObject& icon);
    static void SetVisible(platform::GameObject& icon, bool visible);
    static bool Shows(const platform::GameObject& icon, const std::shared_ptr<platform::Sprite>& sprite);
    void LayOut();

    bool setUp = false;
};

}  // namespace rv
