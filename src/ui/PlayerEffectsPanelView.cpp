/*
 * Keeps a row of effect icons and a name label over the player. AddEffect looks up the effect's
 * data, reuses or clones an icon, makes it visible and updates the label; RemoveEffect only hides
 * the icon, which keeps its place in the row. Icons are not tagged with their effect: the sprite
 * they carry identifies them. SetUp has to run before the references are used, so both calls
 * invoke it themselves.
 */
#include "ui/PlayerEffectsPanelView.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/LocalizedText.h"

namespace rv {

using platform::GameObject;

namespace {

constexpr const char* VISIBLE = "Visible";

// Null also when the animator has no "Visible" parameter, which sends the callers to the renderer
// instead.
platform::Animator* FlagAnimator(const GameObject& icon) {
    auto* animator = icon.GetComponent<platform::Animator>();
    return animator && animator->HasParameter(VISIBLE) ? animator : nullptr;
}

}  // namespace

void PlayerEffectsPanelView::Start() {
    SetUp();
}

void PlayerEffectsPanelView::SetUp() {
    // Runs once, from Start or from the first effect added or removed, whichever comes first, so
    // effects may arrive before the first frame. References that are already set are kept.
    if (setUp)
        return;
    setUp = true;
    if (!text)
        text = Owner().GetComponentInChildren<platform::TextRenderer>(true);
    if (!icons)
        icons = Owner().FindChild("icons");
    // Depends on `icons` having been resolved just above.
    if (!protoIcon && icons && icons->ChildCount() > 0)
        protoIcon = &icons->Child(0);
    if (!protoIcon)
        platform::Log::Error("PlayerEffectsPanel: " + Owner().Name() +
                             " has no icon template under its icons");
    if (text)
        text->Owner().SetActive(false);
    if (protoIcon)
        protoIcon->SetActive(false);
}

std::vector<GameObject*> PlayerEffectsPanelView::Icons() const {
    std::vector<GameObject*> out;
    if (!icons)
        return out;
    for (size_t i = 0; i < icons->ChildCount(); ++i) {
        GameObject& child = icons->Child(i);
        // The template is not an effect icon, and an icon waiting for destruction can still be
        // among the children, so both are left out of searches and layout.
        if (&child != protoIcon.Get() && !child.IsDestroyPending())
            out.push_back(&child);
    }
    return out;
}

const PlayerEffectsPanelView::Data* PlayerEffectsPanelView::Find(EffectType type) const {
    for (const Data& d : effects)
        if (d.effect == type)
            return &d;
    return nullptr;
}

bool PlayerEffectsPanelView::Shows(const GameObject& icon, const std::shared_ptr<platform::Sprite>& sprite) {
    const auto* renderer = icon.GetComponent<platform::SpriteRenderer>();
    // Compares sprite pointers, not contents. Two effects given the same sprite would share one
    // icon, so each effect needs its own.
    return renderer && renderer->sprite == sprite;
}

bool PlayerEffectsPanelView::IsVisible(const GameObject& icon) {
    if (!icon.ActiveSelf())
        return false;
    // When the flag exists it alone decides, whatever the renderer's state, just as SetVisible
    // changes only the flag.
    if (const platform::Animator* animator = FlagAnimator(icon))
        return animator->GetBool(VISIBLE);
    const auto* renderer = icon.GetComponent<platform::SpriteRenderer>();
    return renderer && renderer->Enabled();
}

// The flag's animation shows and hides the icon; without one the renderer does.
void PlayerEffectsPanelView::SetVisible(GameObject& icon, bool visible) {
    if (platform::Animator* animator = FlagAnimator(icon))
        animator->SetBool(VISIBLE, visible);
    else if (auto* renderer = icon.GetComponent<platform::SpriteRenderer>())
        renderer->SetEnabled(visible);
}

bool PlayerEffectsPanelView::IsShowing(EffectType type) const {
    const Data* data = Find(type);
    if (!data)
        return false;
    for (const GameObject* icon : Icons())
        if (Shows(*icon, data->sprite) && IsVisible(*icon))
            return true;
    return false;
}

void PlayerEffectsPanelView::AddEffect(EffectType type) {
    SetUp();
    // Adding an effect already on show changes nothing; the label keeps its text and is not
    // animated again.
    if (IsShowing(type))
        return;
    const Data* data = Find(type);
    if (!data) {
        platform::Log::Error("PlayerEffectsPanel: no icon for the effect " +
                             std::to_string(static_cast<int>(type)));
        return;
    }
    if (!protoIcon || !icons)
        return;
    // An icon of this type hidden earlier is shown again rather than piling up hidden copies.
    GameObject* icon = nullptr;
    // IsShowing was false, so a match found here is a hidden icon.
    for (GameObject* existing : Icons())
        if (Shows(*existing, data->sprite))
            icon = existing;
    if (!icon) {
        icon = &platform::Instantiate(*protoIcon, icons.Get());
        if (auto* renderer = icon->GetComponent<platform::SpriteRenderer>())
            renderer->sprite = data->sprite;
        // Needed only when the row has grown, since a reused icon still has its place.
        LayOut();
    }
    // The template is inactive, so a copy of it has to be activated before it can be seen.
    icon->SetActive(true);
    SetVisible(*icon, true);
    if (platform::TextRenderer* label = text.Get()) {
        label->Owner().SetActive(true);
        if (auto* animator = label->Owner().GetComponent<platform::Animator>();
            animator && animator->HasParameter("Show"))
            animator->SetTrigger("Show");
        label->text = LocalizedText(data->text);
    }
}

void PlayerEffectsPanelView::RemoveEffect(EffectType type) {
    SetUp();
    if (!IsShowing(type))
        return;
    // Not null here: IsShowing returns true only for a type that Find knows.
    const Data* data = Find(type);
    for (GameObject* icon : Icons())
        if (Shows(*icon, data->sprite))
            SetVisible(*icon, false);
}

// The row is centred over the player, in the order the icons were made.
void PlayerEffectsPanelView::LayOut() {
    const std::vector<GameObject*> row = Icons();
    // Three icons at spacing 0.6 start at -0.6 and stand at -0.6, 0 and 0.6; two stand at -0.3 and
    // 0.3. Hidden icons count as well, so gaps can appear. The only call follows the creation of
    // an icon, so the row is not empty and size() - 1 does not wrap.
    const float start = -iconSpacing * static_cast<float>(row.size() - 1) / 2.0f;
    for (size_t i = 0; i < row.size(); ++i)
        row[i]->SetLocalPosition({start + iconSpacing * static_cast<float>(i), 0.0f, 0.0f});
}

void PlayerEffectsPanelView::SetPosition(platform::Vec3 playerPosition, platform::Vec2 playerSize) {
    if (platform::TextRenderer* label = text.Get())
        label->Owner().SetPosition(playerPosition);
    // The full height is added, so the position is taken as the bottom of the body: y = 2 with
    // height 1.8 puts the row at 4.3.
    if (GameObject* row = icons.Get())
        row->SetPosition(platform::Vec3{playerPosition.x, playerPosition.y + playerSize.y + ICONS_GAP, 0.0f});
}

void PlayerEffectsPanelView::RemapReferences(const platform::CloneMap& map) {
    map.Remap(text);
    map.Remap(icons);
    map.Remap(protoIcon);
}

}  // namespace rv
