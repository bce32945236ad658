#include "ui/AbilityButton.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerAbility.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::GameObject;
using platform::Image;

namespace {

constexpr platform::Vec2 SIZE{240.0f, 240.0f};
constexpr const char* LABEL_KEY = "ABILITY";

}  // namespace

AbilityButton& AbilityButton::Create(GameObject& parent) {
    // The holder stays active so that it can show the button once it knows the ability.
    GameObject& holder = UiFactory::Object(parent, "AbilityControl", {1.0f, 0.0f}, {-220.0f, 220.0f}, SIZE);
    GameObject& o = UiFactory::Object(holder, BUTTON_NAME, {0.5f, 0.5f}, {0.0f, 0.0f}, SIZE);
    auto& back = o.AddComponent<Image>();
    back.color = {0.15f, 0.15f, 0.2f, 0.7f};
    GameObject& g = o.CreateChild("Charge");
    g.AddComponent<platform::RectTransform>().Stretch();
    auto& fill = g.AddComponent<Image>();
    fill.color = {0.55f, 0.85f, 1.0f, 0.9f};
    fill.type = Image::Type::filled;
    fill.fillMethod = Image::FillMethod::vertical;
    fill.raycastTarget = false;
    platform::Text& label = UiFactory::Localize(
        UiFactory::Label(o, "Label", "", {0.5f, 0.5f}, {0.0f, 0.0f}, SIZE, 40), LABEL_KEY);
    label.raycastTarget = false;
    auto& b = o.AddComponent<platform::Button>();
    b.targetGraphic = back;
    auto& control = holder.AddComponent<AbilityButton>();
    control.button = b;
    control.gauge = fill;
    // Hidden until the first frame has found an ability with an action.
    o.SetActive(false);
    return control;
}

void AbilityButton::RemapReferences(const platform::CloneMap& map) {
    map.Remap(button);
    map.Remap(gauge);
    map.Remap(ability);
}

void AbilityButton::Start() {
    if (platform::Button* b = button.Get())
        b->onClick.Subscribe([self = platform::Handle<AbilityButton>(this)] {
            if (self)
                self->OnTap();
        });
    FindAbility();
}

void AbilityButton::FindAbility() {
    if (!ability) {
        const Player* player = GetEngine().FindObjectOfType<Player>();
        if (!player)
            return;
        ability = player->Ability();
    }
    found = true;
    const PlayerAbility* a = ability.Get();
    if (platform::Button* b = button.Get())
        b->Owner().SetActive(a && a->HasAction());
}

void AbilityButton::OnTap() {
    released = true;
    charge = 0.0f;
    if (PlayerAbility* a = ability.Get())
        a->Action();
}

void AbilityButton::Update() {
    if (!found)
        FindAbility();
    const PlayerAbility* a = ability.Get();
    platform::Button* b = button.Get();
    if (!a || !b || !a->HasAction())
        return;
    b->interactable = a->IsActionReady();
    if (!released)
        charge = 1.0f;
    else if (a->OneSecondReady())
        charge = std::min(1.0f, charge + GetEngine().GetTime().DeltaTime() / CHARGE_TIME);
    if (released && charge >= 1.0f && a->IsActionReady())
        released = false;
    if (Image* g = gauge.Get())
        g->fillAmount = charge;
}

}  // namespace rv
