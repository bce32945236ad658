// The effect icons over the player, as world objects.
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "ui/HudTest.h"
#include "ui/PlayerEffectsPanelView.h"

namespace rv::test {
namespace {

using platform::GameObject;
using Type = PlayerEffectsPanel::EffectType;

// Adds and removes effects through the panel's interface and checks the icons and label that its
// view shows for them. The constructor builds the object tree the view works on, fills its effect
// table and runs one frame, so each test starts from a panel that is already set up. Shield and
// speedup have art in that table and slowdown has none, which the tests use for the case of a
// missing icon.
class EffectsPanelTest : public HudTest {
protected:
    // The view's text, icons and protoIcon are not assigned here, so the view has to find them in
    // this tree itself. Keep the children ahead of the component, and the effect table ahead of
    // the first frame.
    EffectsPanelTest() {
        GameObject& root = S().CreateObject("effectsPanel");
        root.CreateChild("label").AddComponent<platform::TextRenderer>();
        root.CreateChild("icons").CreateChild("icon").AddComponent<platform::SpriteRenderer>();
        view = &root.AddComponent<PlayerEffectsPanelView>();
        view->effects = {{Type::shield, Art(), "EFFECT_SHIELD"}, {Type::speedup, Art(), "EFFECT_SPEEDUP"}};
        panel = view;
        Frames(1);
    }
    // Each call makes a new sprite, so the two table entries hold different pointers and comparing
    // sprites can tell the icons apart.
    static std::shared_ptr<platform::Sprite> Art() {
        return std::make_shared<platform::Sprite>(platform::Texture::Solid(2, 2, 0xffffffff));
    }
    // An icon can be hidden by deactivating its object or by disabling its renderer, so it counts
    // only when both are on. Each icon must have a SpriteRenderer, since the result is not checked
    // for null.
    int Visible() const {
        int n = 0;
        for (GameObject* icon : view->Icons())
            n += icon->ActiveSelf() && icon->GetComponent<platform::SpriteRenderer>()->Enabled();
        return n;
    }

    // Both point to the same component: tests act through the interface and read the results from
    // the view.
    PlayerEffectsPanelView* view = nullptr;
    PlayerEffectsPanel* panel = nullptr;
};

TEST_F(EffectsPanelTest, StartsWithTheLabelAndTemplateHidden) {
    EXPECT_FALSE(view->text->Owner().ActiveSelf());
    EXPECT_FALSE(view->protoIcon->ActiveSelf());
    EXPECT_TRUE(view->Icons().empty());
}

TEST_F(EffectsPanelTest, IconsShowAndHideOncePerType) {
    struct Step {
        bool add;
        Type type;
        int icons;  // made so far
        int visible;
        const char* label;
    };
    // The steps build on each other, so their order matters. The label follows the effect added
    // last and a removal leaves it alone: it still reads "Speed up" after the shield goes. The
    // last step removes an effect that was never added, and nothing changes.
    const std::vector<Step> steps{
        {true, Type::shield, 1, 1, "Shield"},
        {true, Type::shield, 1, 1, "Shield"},  // the same effect twice shows one icon
        {true, Type::speedup, 2, 2, "Speed up"},
        {false, Type::shield, 2, 1, "Speed up"},  // hidden, the object stays
        {false, Type::shield, 2, 1, "Speed up"},
        {true, Type::shield, 2, 2, "Shield"},  // shown again, not copied again
        {false, Type::slowdown, 2, 2, "Shield"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        s.add ? panel->AddEffect(s.type) : panel->RemoveEffect(s.type);
        EXPECT_EQ(view->Icons().size(), static_cast<size_t>(s.icons)) << i;
        EXPECT_EQ(Visible(), s.visible) << i;
        EXPECT_EQ(view->IsShowing(s.type), s.add && s.type != Type::slowdown) << i;
        EXPECT_TRUE(view->text->Owner().ActiveSelf()) << i;
        EXPECT_EQ(view->text->text, s.label) << i;
    }
    // Icons keep the order in which their types were first added. Showing the shield again reused
    // its place at index 0, so the indices still match the effect table.
    EXPECT_EQ(view->Icons()[0]->GetComponent<platform::SpriteRenderer>()->sprite, view->effects[0].sprite);
    EXPECT_EQ(view->Icons()[1]->GetComponent<platform::SpriteRenderer>()->sprite, view->effects[1].sprite);
    EXPECT_NEAR(view->Icons()[1]->LocalPosition().x - view->Icons()[0]->LocalPosition().x, view->iconSpacing,
                1e-5f);
}

TEST_F(EffectsPanelTest, AnEffectWithoutIconArtIsLoggedAndShowsNothing) {
    panel->AddEffect(Type::slowdown);
    EXPECT_TRUE(view->Icons().empty());
    EXPECT_FALSE(view->text->Owner().ActiveSelf());
    // The message gives the effect by its enum value, which is 1 for slowdown.
    EXPECT_TRUE(Logged("no icon for the effect 1"));
}

TEST_F(EffectsPanelTest, AnIconWithAVisibleFlagIsShownAndHiddenByItsAnimation) {
    // A condition without a mode holds while the flag is true, and the mode "false" makes it hold
    // while the flag is false. The one flag therefore drives both directions.
    nlohmann::json data{{"parameters", {{{"name", "Visible"}, {"type", "bool"}}}},
                        {"defaultState", "Hidden"},
                        {"states", {{{"name", "Hidden"}}, {{"name", "Shown"}}}},
                        {"transitions",
                         {{{"from", "Hidden"}, {"to", "Shown"}, {"conditions", {{{"parameter", "Visible"}}}}},
                          {{"from", "Shown"},
                           {"to", "Hidden"},
                           {"conditions", {{{"parameter", "Visible"}, {"mode", "false"}}}}}}}};
    // The animator goes on the template before any effect is added, because the icon copied from
    // it must carry the animator too.
    view->protoIcon->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(data, nullptr));
    panel->AddEffect(Type::speedup);
    Frames(1);
    GameObject* icon = view->Icons().at(0);
    EXPECT_TRUE(icon->GetComponent<platform::Animator>()->IsInState("Shown"));
    EXPECT_TRUE(view->IsShowing(Type::speedup));
    panel->RemoveEffect(Type::speedup);
    Frames(1);
    EXPECT_TRUE(icon->GetComponent<platform::Animator>()->IsInState("Hidden"));
    // The panel only clears the flag and leaves the renderer on, so that a hiding animation could
    // still be seen. IsShowing must therefore not rely on the renderer.
    EXPECT_TRUE(icon->GetComponent<platform::SpriteRenderer>()->Enabled()) << "the animation hides it";
    EXPECT_FALSE(view->IsShowing(Type::speedup));
}

TEST_F(EffectsPanelTest, FollowsThePlayerThroughTheInterface) {
    panel->SetPosition({3, 4, 0}, {1.5f, 2});
    EXPECT_EQ(view->text->Owner().Position(), (platform::Vec3{3, 4, 0}));
    // The icon row keeps the label's x and sits 2.5 above it for these arguments.
    EXPECT_EQ(view->icons->Position(), (platform::Vec3{3, 6.5f, 0}));
}

}  // namespace
}  // namespace rv::test
