#include "levels/FighterTemplates.h"

#include <utility>

#include "level/SortingLayer.h"
#include "npc/species/HedgehogSpike.h"
#include "npc/species/SkunkAttackLine.h"
#include "npc/species/SkunkNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

using namespace platform;

namespace {
// Spikes and bangs fly above every creature.
constexpr int TOP_LAYER = 6;
constexpr float BANG_LENGTH = 0.45f;
}  // namespace

GameObject& FighterTemplates::Spike(GameObject& parent, const std::string& name,
                                    std::shared_ptr<Sprite> sprite, float speed, int damage, float radius) {
    GameObject& spike = parent.CreateChild(name);
    spike.SetTemplate(true);
    auto& renderer = spike.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingLayerName = SortingLayer::Name(TOP_LAYER);
    // A body of its own, so its touch of the player is reported wherever it flies.
    spike.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic).SetConstraints(Rigidbody::FREEZE_ROTATION);
    spike.AddComponent<CircleCollider>(radius).SetTrigger(true);
    auto& component = spike.AddComponent<HedgehogSpike>();
    component.speed = speed;
    component.damage = damage;
    component.SetEnabled(false);
    return spike;
}

GameObject& FighterTemplates::SkunkLine(GameObject& parent, std::shared_ptr<Sprite> bar,
                                        std::shared_ptr<Sprite> middle,
                                        const std::vector<std::shared_ptr<Sprite>>& bangFrames,
                                        std::shared_ptr<AudioClip> sound) {
    GameObject& bang = parent.CreateChild("Bang");
    bang.SetTemplate(true);
    auto& bangSprite = bang.AddComponent<SpriteRenderer>();
    bangSprite.sortingLayerName = SortingLayer::Name(TOP_LAYER);
    if (!bangFrames.empty()) {
        bangSprite.sprite = bangFrames.front();
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "bang";
        controller->states.push_back({"Bang", BANG_LENGTH, true, 1.0f, bangFrames});
        controller->defaultState = "Bang";
        bang.AddComponent<Animator>(controller).SetEnabled(false);
    }
    GameObject& line = parent.CreateChild(SkunkNPC::LINE_PROTOTYPE);
    // The line is scaled to half its length along y: halves of one unit above and below.
    for (const auto& [name, y] : {std::pair{"upper", 1.0f}, std::pair{"lower", 0.0f}}) {
        GameObject& half = line.CreateChild(name);
        half.SetLocalPosition(Vec2{0.0f, y});
        auto& s = half.AddComponent<SpriteRenderer>();
        s.sprite = bar;
        s.sortingLayerName = SortingLayer::Name(1);
    }
    GameObject& mark = line.CreateChild(SkunkAttackLine::MIDDLE);
    auto& markSprite = mark.AddComponent<SpriteRenderer>();
    markSprite.sprite = std::move(middle);
    markSprite.sortingLayerName = SortingLayer::Name(1);
    line.AddComponent<AudioSource>();
    auto& proto = line.AddComponent<SkunkAttackLine>();
    proto.protoBang = bang;
    proto.bangSound = std::move(sound);
    // The prototype waits out of play; only its copies fade, bang and hurt.
    line.SetActive(false);
    return line;
}

}  // namespace rv
