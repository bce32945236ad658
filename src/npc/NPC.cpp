#include "npc/NPC.h"

#include <stdexcept>

#include "level/Layers.h"
#include "level/SortingLayer.h"
#include "npc/NPCLevel.h"
#include "npc/NPCMove.h"
#include "npc/NPCPlayer.h"
#include "npc/ReactionRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr const char* FADE_KEYWORD = "FADE_ON";
constexpr const char* SUFFIX_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

NPC::NPC(const NPC& other)
    : Component(other),
      NPCTarget(other),
      level(other.level),
      targetsToFollow(other.targetsToFollow),
      onceReachedTheMapBorders(other.onceReachedTheMapBorders),
      isSearchingForNewPath(false),
      mapSize(other.mapSize),
      doUpdates(other.doUpdates),
      timerBetweenMoves(other.timerBetweenMoves),
      timerMovement(other.timerMovement),
      timeStucked(other.timeStucked),
      gameLevel(other.gameLevel) {
    for (const auto& effect : other.effects)
        effects.push_back(effect->Clone());
}

NPC::NPC() = default;
NPC::~NPC() = default;

NPCData& NPC::thisNPC() {
    if (!data)
        data = CreateData();
    return *data;
}

const NPCData& NPC::thisNPC() const {
    if (!data)
        data = CreateData();
    return *data;
}

NPCMove& NPC::Move() {
    if (!move)
        move = std::make_unique<NPCMove>(thisNPC());
    return *move;
}

ReactionContext NPC::Context() const {
    ReactionContext context;
    context.ownLevel = level;
    context.ownStateIsIgnore = IsInIgnoreState();
    if (const NPCLevel* l = GameLevel())
        context.playMode = l->playMode();
    return context;
}

NPC::Behaviour NPC::ReactionTo(const NPCTarget& target) const {
    return ReactionRules::Decide(GetReactionRule(), Context(), target);
}

bool NPC::CanBeKilledBy(const NPCPlayer& player) const {
    return ReactionRules::CanBeKilled(GetKillRule(), level, thisNPC().isDying, player);
}

NPCTarget* NPC::FindPreferableTarget(const std::vector<NPCTarget*>& targets) const {
    for (NPCTarget* t : targets)
        if (t && ReactionTo(*t) != Behaviour::Neutral)
            return t;
    return nullptr;
}

NPCLevel* NPC::GameLevel() const {
    return dynamic_cast<NPCLevel*>(gameLevel.Get());
}

void NPC::Awake() {
    // The creature's level component is found among its parents once, when it is created.
    NPCLevel* found = HasOwner() ? Owner().GetComponentInParent<NPCLevel>() : nullptr;
    if (!found)
        throw std::runtime_error("The NPC must be a children of a Level object");
    gameLevel = dynamic_cast<platform::Component*>(found);
}

void NPC::Start() {
    if (level == 0)
        throw std::runtime_error("The NPC has no level");
    if (Move().CurrentPath().empty())
        return;
    Owner().SetPosition(Vec3(Move().CurrentPath()[static_cast<size_t>(Move().CurrentIndex())], 0.0f));
}

void NPC::RemapReferences(const platform::CloneMap& map) {
    for (auto& t : targetsToFollow)
        map.Remap(t);
    map.Remap(gameLevel);
}

void NPC::Init(const std::vector<Vec2>& path, const std::string& nameSuffix, int pathIndex) {
    GameObject& self = Owner();
    self.SetName(self.Name() + nameSuffix);
    platform::ObjectLayer::Set(self, Layers::NPC_LAYER_MIN + level - 1);
    if (auto* renderer = self.GetComponent<platform::Renderer>()) {
        renderer->sortingLayerName = SortingLayer::Name(level);
        renderer->GetMaterial().DisableKeyword(FADE_KEYWORD);
    }
    Move().SetNewPath(path, pathIndex);
    SetEnabled(true);
}

void NPC::Init(const std::vector<Vec2>& path, bool isCyclic, int pathIndex) {
    auto& random = platform::Engine::Current().GetRandom();
    std::string suffix;
    const int last = static_cast<int>(std::char_traits<char>::length(SUFFIX_CHARACTERS)) - 1;
    for (int i = 0; i < 4; ++i)
        suffix += SUFFIX_CHARACTERS[random.Int(0, last)];
    Init(path, suffix, pathIndex);
    Move().isCyclic = isCyclic;
}

int NPC::Kill() {
    thisNPC().isDying = true;
    // A frozen creature moves on during its removal.
    doUpdates = true;
    GameObject& self = Owner();
    if (auto* collider = self.GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    if (auto* renderer = self.GetComponent<platform::Renderer>())
        renderer->GetMaterial().EnableKeyword(FADE_KEYWORD);
    if (auto* animator = self.GetComponent<platform::Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("Remove");
    }
    return thisNPC().killExp;
}

Vec3 NPC::GetPosition() const {
    return Owner().Position();
}

Vec3 NPC::GetLastPathPosition() {
    return Vec3(Move().GetLastPosition(), 0.0f);
}

void NPC::ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string&, bool replace) {
    if (!effect)
        return;
    if (replace) {
        for (auto it = effects.begin(); it != effects.end(); ++it)
            if ((*it)->SameAs(*effect)) {
                effects.erase(it);
                break;
            }
    }
    effects.push_back(std::move(effect));
}

bool NPC::HasEffect(const IPlayerAppliedEffect& effect) const {
    for (const auto& e : effects)
        if (e->SameAs(effect))
            return true;
    return false;
}

void NPC::TakeDamage(int, NPCTarget*) {
    Kill();
}

void NPC::Freeze(float time) {
    GameObject& self = Owner();
    auto* animator = self.GetComponent<platform::Animator>();
    auto* body = self.GetComponent<platform::Rigidbody>();
    auto* collider = self.GetComponent<platform::Collider>();
    NPCData& d = thisNPC();
    if (!frozen) {
        FrozenState saved;
        saved.doUpdates = doUpdates;
        if (animator)
            saved.animatorEnabled = animator->Enabled();
        if (body)
            saved.constraints = body->Constraints();
        if (collider)
            saved.colliderIsTrigger = collider->IsTrigger();
        saved.canBeStucked = d.canBeStucked;
        saved.escapingSpeed = d.escapingSpeed;
        saved.isEscaping = d.isEscaping;
        saved.isStucked = d.isStucked;
        frozen = saved;
    }
    doUpdates = false;
    if (animator)
        animator->SetEnabled(false);
    if (body)
        body->SetConstraints(platform::Rigidbody::FREEZE_ALL);
    if (collider)
        collider->SetTrigger(false);
    d.canBeStucked = false;
    d.escapingSpeed = 0.0f;
    d.isEscaping = false;
    d.isStucked = false;
    ++freezeCount;
    StartRoutine(Unfreeze(time));
}

platform::Routine NPC::Unfreeze(float time) {
    co_await platform::WaitSeconds(time);
    if (--freezeCount > 0 || !frozen)
        co_return;
    const FrozenState saved = *frozen;
    frozen.reset();
    // A creature killed while frozen is not restored; its removal goes on.
    if (!thisNPC().isDying)
        Restore(saved);
}

void NPC::Restore(const FrozenState& saved) {
    GameObject& self = Owner();
    doUpdates = saved.doUpdates;
    if (auto* animator = self.GetComponent<platform::Animator>(); animator && saved.animatorEnabled)
        animator->SetEnabled(*saved.animatorEnabled);
    if (auto* body = self.GetComponent<platform::Rigidbody>(); body && saved.constraints)
        body->SetConstraints(*saved.constraints);
    if (auto* collider = self.GetComponent<platform::Collider>(); collider && saved.colliderIsTrigger)
        collider->SetTrigger(*saved.colliderIsTrigger);
    NPCData& d = thisNPC();
    d.canBeStucked = saved.canBeStucked;
    d.escapingSpeed = saved.escapingSpeed;
    d.isEscaping = saved.isEscaping;
    d.isStucked = saved.isStucked;
}

}  // namespace rv
