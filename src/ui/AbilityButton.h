// The HUD's ability button: shown only when the character has an action, tappable while the
// action is ready. Its charge gauge empties on a tap and fills again over the last second of
// the cool-down.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform
class PlayerAbility;

class AbilityButton : public platform::ComponentOf<AbilityButton> {
public:
    // The clickable object's name, for `--input` scripts too.
    static constexpr const char* BUTTON_NAME = "AbilityButton";
    static constexpr float CHARGE_TIME = 1.0f;

    // The button under `parent` at its lower right corner, under the right thumb.
    static AbilityButton& Create(platform::GameObject& parent);

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // The charge gauge, 0 (just used) to 1 (charged).
    float Charge() const { return charge; }
    PlayerAbility* Ability() const { return ability.Get(); }

    platform::Handle<platform::Button> button;
    platform::Handle<platform::Image> gauge;
    // The ability it drives; when not given, the scene's player's, found on the first frame.
    platform::Handle<PlayerAbility> ability;

private:
    void FindAbility();
    void OnTap();

    bool found = false;
    // Tapped, and not yet shown charged again.
    bool released = false;
    float charge = 1.0f;
};

}  // namespace rv
