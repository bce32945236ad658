#include "npc/NPC.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "fx/EatableFlag.h"
#include "fx/MusicPlayer.h"
#include "level/Layers.h"
#include "level/SortingLayer.h"
#include "npc/NPCFreeze.h"
#include "npc/NPCLevel.h"
#include "npc/NPCMove.h"
#include "npc/NPCPlayer.h"
#include "npc/NPCSight.h"
#include "npc/NPCTargetRegistry.h"
#include "npc/ReactionRules.h"
#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {
// Init switches this off and Kill switches it on, so it marks a creature on its way out.
constexpr const char* FADE_KEYWORD = "FADE_ON";
constexpr const char* SUFFIX_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* REMOVE_TRIGGER = "Remove";
// Seconds stuck without a break: one free physics step sets timeStucked back to 0.
constexpr float STUCK_KILL_TIME = 5.0f;
// A turn covers this fraction of the remaining angle per second.
constexpr float TURN_RATE = 5.0f;

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

float FixedStep() {
    return platform::Engine::Current().GetTime().FixedDeltaTime();
}

// The creature behind a handle, unless it is gone or about to be.
NPC* Alive(const platform::Handle<NPC>& handle) {
    NPC* npc = handle.Get();
    if (!npc || !npc->HasOwner() || npc->Owner().IsDestroyPending())
        return nullptr;
    return npc;
}
}  // namespace

// Only the address is kept, so the Species must outlive the creature.
NPC::NPC(const Species& species) : species(&species) {}

// Members not listed, such as data, move and the last target, start afresh, so the copy builds its
// own NPCData from the species. isSearchingForNewPath is false because a pending path answer goes
// to the original, and a copied true would keep the copy from ever asking. Effects are cloned
// because each creature owns and advances its own.
NPC::NPC(const NPC& other)
    : ComponentOf(other),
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
      species(other.species),
      gameLevel(other.gameLevel) {
    for (const auto& effect : other.effects)
        effects.push_back(effect->Clone());
}

NPC::~NPC() = default;

ReactionRule NPC::GetReactionRule() const {
    return species->reaction;
}

KillRule NPC::GetKillRule() const {
    return species->kill;
}

float NPC::DelayBetweenMoves() const {
    return species->delayBetweenMoves;
}

float NPC::MovementTime() const {
    return species->movementTime;
}

std::unique_ptr<NPCData> NPC::CreateData() const {
    return std::make_unique<NPCData>(*species);
}

// Made on first use, so it also works before Start, for example when Init sets a path.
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

// Built from thisNPC(), so asking for the mover also creates the data.
NPCMove& NPC::Move() {
    if (!move)
        move = std::make_unique<NPCMove>(thisNPC());
    return *move;
}

// Without a level playMode keeps the context's default.
ReactionContext NPC::Context() const {
    ReactionContext context;
    context.ownLevel = level;
    context.ownStateIsIgnore = IsInIgnoreState();
    if (const NPCLevel* l = GameLevel())
        context.playMode = l->playMode();
    return context;
}

// Nothing is cached, so a change of level number or of the ignore state shows at the next call.
NPC::Behaviour NPC::ReactionTo(const NPCTarget& target) const {
    return ReactionRules::Decide(GetReactionRule(), Context(), target);
}

bool NPC::CanBeKilledBy(const NPCPlayer& player) const {
    return ReactionRules::CanBeKilled(GetKillRule(), level, thisNPC().isDying, player);
}

// Takes the first target with a reaction in list order, not the nearest; null entries are skipped.
NPCTarget* NPC::FindPreferableTarget(const std::vector<NPCTarget*>& targets) const {
    for (NPCTarget* t : targets)
        if (t && ReactionTo(*t) != Behaviour::Neutral)
            return t;
    return nullptr;
}

// Null when the level has gone, as the cast passes a null pointer through. Callers have to test
// for it.
NPCLevel* NPC::GameLevel() const {
    return dynamic_cast<NPCLevel*>(gameLevel.Get());
}

void NPC::Awake() {
    // The creature's level component is found among its parents once, when it is created.
    NPCLevel* found = HasOwner() ? Owner().GetComponentInParent<NPCLevel>() : nullptr;
    if (!found)
        throw std::runtime_error("The NPC must be a children of a Level object");
    // The handle holds a Component and NPCLevel is a separate type, hence the cast here and the
    // one back in GameLevel.
    gameLevel = dynamic_cast<platform::Component*>(found);
}

void NPC::Start() {
    if (const NPCLevel* l = GameLevel())
        mapSize = l->MapSize();
    // 0 means the level number was not set. Layers and sorting are worked out from it starting at
    // 1.
    if (level == 0)
        throw std::runtime_error("The NPC has no level");
    if (!data)
        data = CreateData();
    if (!data)
        throw std::runtime_error("The NPC has no data");
    // Written to this creature's data before its first step, so the species keeps its normal
    // speeds.
    if (species->surviveSpeedAtStart)
        if (const NPCLevel* l = GameLevel(); l && l->playMode() == PlayMode::Survive)
            SetSurviveModeSpeed();
    // Puts the creature on its current path point; with an empty path it stays where it was
    // placed.
    if (!Move().CurrentPath().empty())
        Owner().SetPosition(Vec3(Move().CurrentPath()[static_cast<size_t>(Move().CurrentIndex())], 0.0f));
    ToggleEatableMarker();
}

// The map runs from 0 to mapSize.x in x and from -mapSize.y up to 0 in y. For a map of 20 by 10,
// no inset and an offset of 1, a point is inside when x lies between -1 and 21 and y between -11
// and 1, the limits themselves excluded.
bool NPC::IsInsideTheMap(Vec2 p, Vec2 inset, Vec2 offset) const {
    return inset.x - offset.x < p.x && p.x < mapSize.x - inset.x + offset.x &&
           inset.y - mapSize.y - offset.y < p.y && p.y < -inset.y + offset.y;
}

void NPC::FixedUpdate() {
    // A creature taken away this frame may still see another physics step before it goes.
    if (!doUpdates || Owner().IsDestroyPending())
        return;
    const float dt = FixedStep();
    NPCData& d = thisNPC();
    timeStucked = d.isStucked ? timeStucked + dt : 0.0f;

    // A timer at 0 marks the start of its phase and fires the matching hook once. With a delay of
    // 2, a movement time of 1 and steps of 0.5, three steps wait and three move, because the step
    // that resets both timers still goes on to move.
    if (DelayBetweenMoves() > 0.0f) {
        if (timerBetweenMoves == 0.0f)
            OnDelayBetweenMoves();
        timerBetweenMoves += dt;
        if (timerBetweenMoves < DelayBetweenMoves())
            return;
        if (timerMovement < MovementTime()) {
            if (timerMovement == 0.0f)
                OnMovementAfterDelay();
            timerMovement += dt;
        } else {
            timerBetweenMoves = 0.0f;
            timerMovement = 0.0f;
        }
    }

    const Vec2 here = Flat(GetPosition());
    if (!IsInsideTheMap(here, {}, {1.0f, 1.0f})) {
        // One walking in from outside carries on until it has been inside once.
        if (onceReachedTheMapBorders) {
            // Outside after having been inside: the creature is removed, or goes no further.
            if (d.destroyWhenOutOfMap)
                GetEngine().Destroy(Owner());
            return;
        }
    } else {
        onceReachedTheMapBorders = true;
    }

    // Must come before TargetToFollow, which chooses from the lists filled here.
    UpdateTargetsInViewRange();
    NPCTarget* target = TargetToFollow();
    const Behaviour reaction = target ? ReactionTo(*target) : Behaviour::Neutral;

    // False means there is no further point to go to; depending on the data the creature is
    // removed or simply stands.
    if (!Move().GetNextPath(GetPosition(), target, reaction)) {
        if (d.destroyWhenPathIsOver)
            GetEngine().Destroy(Owner());
        return;
    }
    MoveAndRotate(target, reaction);

    // A dying creature is already on its way out: no more kills or path requests.
    if (!d.isStucked || isSearchingForNewPath || d.isDying || IsDrivenByTarget(target, reaction))
        return;
    // Below the limit a stuck creature asks for a detour, one request at a time, since
    // isSearchingForNewPath holds back the next until UpdatePath clears it.
    if (timeStucked >= STUCK_KILL_TIME)
        GiveUpStuck("Kill 1 - ");
    else
        RequestNewPath();
}

// A target with a neutral reaction counts as none, so the creature still follows its path.
bool NPC::IsDrivenByTarget(const NPCTarget* target, Behaviour reaction) const {
    return target && reaction != Behaviour::Neutral;
}

// Called after too long a time stuck, or when the level found no path. A boss is spared;
// OnTriggerExit makes its collider solid again.
void NPC::GiveUpStuck(const char* logPrefix) {
    if (thisNPC().isBoss) {
        // Passes through obstacles until that trigger contact ends.
        if (auto* collider = Owner().GetComponent<platform::Collider>())
            collider->SetTrigger(true);
        return;
    }
    platform::Log::Info(std::string(logPrefix) + Owner().Name());
    Kill();
}

void NPC::RequestNewPath() {
    NPCLevel* l = GameLevel();
    if (!l)
        return;
    // Set before the level is asked: if it answered at once, UpdatePath would clear the flag and a
    // later assignment would leave it set for good.
    isSearchingForNewPath = true;
    const platform::Handle<NPC> self(this);
    NPCMove& m = Move();
    const NPCData& d = thisNPC();
    // Already on a detour: the old path waits in NextPath, so head for its resume point and leave
    // it as it is. Saving CurrentPath here would replace the old path with the detour.
    if (d.returnToLastPosition && !m.NextPath().empty()) {
        const Vec2 resume = m.NextPath().at(static_cast<size_t>(m.NextPathIndex()));
        l->FindNewPathFor(*this, resume, [self](const std::vector<Vec2>& path) {
            if (NPC* npc = Alive(self))
                npc->UpdatePath(path);
        });
    } else if (d.returnToLastPosition && !m.CurrentPath().empty()) {
        // On the original path: head for the point the creature was walking to.
        const Vec2 point = m.CurrentPath()[static_cast<size_t>(m.CurrentIndex())];
        l->FindNewPathFor(*this, point, [self](const std::vector<Vec2>& path) {
            NPC* npc = Alive(self);
            if (!npc)
                return;
            // Back on the old path where it was left once the detour is walked.
            NPCMove& move = npc->Move();
            // Saved before UpdatePath, which replaces CurrentPath with the detour.
            if (!move.CurrentPath().empty())
                move.SetNextPath(move.CurrentPath(), move.CurrentIndex());
            npc->UpdatePath(path);
        });
    } else {
        // With no place to return to, the level is given no destination.
        l->FindNewPathFor(*this, [self](const std::vector<Vec2>& path) {
            if (NPC* npc = Alive(self))
                npc->UpdatePath(path);
        });
    }
}

void NPC::UpdatePath(const std::vector<Vec2>& path) {
    if (path.empty()) {
        // Looked up afresh, because the answer may come some time after the last physics step and
        // a target may have appeared. A creature that now has one to react to is not given up.
        UpdateTargetsInViewRange();
        NPCTarget* target = TargetToFollow();
        const Behaviour reaction = target ? ReactionTo(*target) : Behaviour::Neutral;
        if (!IsDrivenByTarget(target, reaction) && !thisNPC().isDying)
            GiveUpStuck("Kill 2 - ");
        isSearchingForNewPath = false;
        return;
    }
    // Walk it from where the creature stands.
    std::vector<Vec2> walk = path;
    // The path comes with its destination first, so the present position goes at the end and the
    // whole is reversed. Standing at A, a path of C, B becomes A, B, C and is walked from index 0.
    walk.push_back(Flat(GetPosition()));
    std::reverse(walk.begin(), walk.end());
    Move().SetNewPath(walk, 0);
    isSearchingForNewPath = false;
}

void NPC::MoveAndRotate(NPCTarget* target, Behaviour reactionOnTarget) {
    if (species->staysInsideTheMap) {
        MoveAndRotateInsideTheMap(target, reactionOnTarget);
        return;
    }
    MoveBodyTo(Move().GetNewPosition(GetPosition(), target, reactionOnTarget, FixedStep()));
}

void NPC::MoveAndRotateInsideTheMap(NPCTarget* target, Behaviour reactionOnTarget) {
    Vec2 p = Move().GetNewPosition(GetPosition(), target, reactionOnTarget, FixedStep());
    // On a map of 20 by 10 the point (21, -12) becomes (20, -10), so the creature slides along the
    // border instead of stopping.
    p.x = std::clamp(p.x, 0.0f, mapSize.x);
    p.y = std::clamp(p.y, -mapSize.y, 0.0f);
    MoveBodyTo(p);
}

void NPC::SetSurviveModeSpeed() {
    // A species with 0 here keeps its own three speeds.
    if (species->surviveSpeed > 0.0f)
        SetRecordSpeeds(species->surviveSpeed);
}

// Changes this creature's NPCData and not the Species, which other creatures may use too.
void NPC::SetRecordSpeeds(float speed) {
    NPCData& d = thisNPC();
    d.regularSpeed = speed;
    d.escapingSpeed = speed;
    d.attackingSpeed = speed;
}

void NPC::RestoreRecordSpeeds() {
    NPCData& d = thisNPC();
    d.regularSpeed = species->regularSpeed;
    d.escapingSpeed = species->escapingSpeed;
    d.attackingSpeed = species->attackingSpeed;
}

platform::WaitUntil NPC::UntilUnfrozen() {
    return platform::WaitUntil([this] { return doUpdates; });
}

void NPC::PlaySound(const std::shared_ptr<platform::AudioClip>& clip) {
    if (!clip)
        return;
    if (const MusicPlayer* music = MusicPlayer::Player(); music && music->MutedEffects())
        return;
    if (auto* source = Owner().GetComponent<platform::AudioSource>())
        source->PlayOneShot(clip);
}

void NPC::SetAnimatorBool(const char* name, bool value) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(name))
        animator->SetBool(name, value);
}

void NPC::SetAnimatorTrigger(const char* name) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(name))
        animator->SetTrigger(name);
}

void NPC::SetAnimatorEnabled(bool value) {
    if (auto* animator = Owner().GetComponent<platform::Animator>())
        animator->SetEnabled(value);
}

void NPC::MoveBodyTo(Vec2 newPosition) {
    // Turned first: without a body SetPosition takes effect at once, and the heading would then be
    // from the new point to itself.
    TurnBodyTowards(newPosition);
    if (auto* body = Owner().GetComponent<platform::Rigidbody>())
        body->MovePosition(newPosition);
    else
        Owner().SetPosition(newPosition);
}

void NPC::TurnBodyTowards(Vec2 point) {
    auto* body = Owner().GetComponent<platform::Rigidbody>();
    const Vec2 from = body ? body->Position() : Flat(GetPosition());
    // Standing still gives no heading; keep the current one.
    if (point == from)
        return;
    const float current = body ? body->Rotation() : Owner().Rotation();
    // With a step of 0.02 s the fraction is 0.1, so a remaining 90 degrees shrinks by 9, then by
    // 8.1: fast at first and slower towards the end.
    const float turned = platform::math::LerpAngle(current, platform::math::HeadingDegrees(from, point),
                                                   FixedStep() * TURN_RATE);
    if (body)
        body->MoveRotation(turned);
    else
        Owner().SetRotation(turned);
}

// Objects that have gone, or that carry no NPCTarget, are left out, so the result may be shorter
// than the stored list.
std::vector<NPCTarget*> NPC::TargetsToFollow() const {
    std::vector<NPCTarget*> out;
    for (const auto& object : targetsToFollow)
        if (GameObject* o = object.Get())
            if (auto* t = o->GetComponent<NPCTarget>())
                out.push_back(t);
    return out;
}

NPCTargetRegistry& NPC::SightRegistry() const {
    // Looked up once and kept, as sight is needed in each moving step.
    if (!sightRegistry)
        sightRegistry = &NPCTargetRegistry::Of(GetEngine());
    return *sightRegistry;
}

void NPC::UpdateTargetsInViewRange() {
    // This list of handles and targetsInViewRangeTyped run in parallel: index i is the same target
    // in both. Refill them together, since TargetToFollow uses the handle to tell whether the
    // typed pointer may still be used.
    targetsInViewRange.clear();
    for (platform::Component* target : NPCSight::TargetsInView(
             *this, Flat(GetPosition()), thisNPC().ViewRadius(), TargetsToFollow(), &targetsInViewRangeTyped))
        targetsInViewRange.emplace_back(target);
}

NPCTarget* NPC::TargetToFollow() {
    // The last target is kept while it is in view and still draws a reaction, even if another now
    // comes first in the list; this stops the creature from switching back and forth.
    if (auto* last = dynamic_cast<NPCTarget*>(lastTargetToFollow.Get())) {
        const bool inView = std::any_of(targetsInViewRange.begin(), targetsInViewRange.end(),
                                        [&](const auto& h) { return h == lastTargetToFollow; });
        if (inView && ReactionTo(*last) != Behaviour::Neutral)
            return last;
    }
    // Forgotten before the search, so that finding nothing leaves no old target behind.
    lastTargetToFollow.Reset();
    std::vector<NPCTarget*> targets;
    // The typed references sight handed over, while their objects live.
    for (size_t i = 0; i < targetsInViewRange.size(); ++i)
        if (targetsInViewRange[i].Get())
            if (NPCTarget* t = targetsInViewRangeTyped[i])
                targets.push_back(t);
    NPCTarget* found = FindPreferableTarget(targets);
    if (found)
        lastTargetToFollow = dynamic_cast<platform::Component*>(found);
    return found;
}

void NPC::Update() {
    if (!doUpdates)
        return;
    const float dt = GetEngine().GetTime().DeltaTime();
    NPCData& d = thisNPC();
    // Summed anew each time, so an effect that has ended leaves nothing behind: +20 and -50
    // percent give -30, and once the second is gone +20.
    d.speedEffect = 0.0f;
    for (auto& effect : effects) {
        effect->Update(dt);
        d.speedEffect += effect->SpeedChange();
    }
    std::erase_if(effects, [](const auto& effect) { return !effect->IsActive(); });
}

void NPC::OnCollisionEnter(const platform::Collision& collision) {
    if (!doUpdates || !collision.gameObject)
        return;
    // Only other creatures are handled here; an object without an NPC component is ignored.
    NPC* other = collision.gameObject->GetComponent<NPC>();
    // Nobody is rewarded for this kill.
    if (other && other != this && ReactionTo(*other) == Behaviour::Agressive)
        other->Kill();
}

// Ends the passage GiveUpStuck opened for a boss. The exit counts whichever collider was left.
void NPC::OnTriggerExit(platform::Collider&) {
    if (auto* collider = Owner().GetComponent<platform::Collider>())
        collider->SetTrigger(false);
}

GameObject* NPC::FindEatableFlag() const {
    EatableFlag* flag = EatableFlag::Of(Owner());
    return flag ? &flag->Owner() : nullptr;
}

void NPC::ToggleEatableMarker() {
    // A dying creature keeps its flag as it is, and so does one without a level or a player to
    // compare with.
    if (thisNPC().isDying)
        return;
    GameObject* flag = FindEatableFlag();
    const NPCLevel* l = GameLevel();
    const NPCPlayer* player = l ? l->GetPlayer() : nullptr;
    if (!flag || !player)
        return;
    flag->SetActive(!CanBeKilledBy(*player));
}

void NPC::HideEatableFlag() {
    if (GameObject* flag = FindEatableFlag())
        flag->SetActive(false);
}

// The copied handles still point at the original's objects; the map turns them to the matching
// copies when a whole group is cloned together.
void NPC::RemapReferences(const platform::CloneMap& map) {
    for (auto& t : targetsToFollow)
        map.Remap(t);
    map.Remap(gameLevel);
}

void NPC::Init(const std::vector<Vec2>& path, const std::string& nameSuffix, int pathIndex) {
    GameObject& self = Owner();
    self.SetName(self.Name() + nameSuffix);
    // level must be set before Init: level 1 gets NPC_LAYER_MIN itself, level 3 the layer two
    // above it.
    platform::ObjectLayer::Set(self, Layers::NPC_LAYER_MIN + level - 1);
    if (auto* renderer = self.GetComponent<platform::Renderer>()) {
        renderer->sortingLayerName = SortingLayer::Name(level);
        renderer->GetMaterial().DisableKeyword(FADE_KEYWORD);
    }
    Move().SetNewPath(path, pathIndex);
    // Enabled last, when name, layer and path are in place.
    SetEnabled(true);
}

void NPC::Init(const std::vector<Vec2>& path, bool isCyclic, int pathIndex) {
    auto& random = platform::Engine::Current().GetRandom();
    std::string suffix;
    // Index of the last character, 35 for the 36 in the string.
    const int last = static_cast<int>(std::char_traits<char>::length(SUFFIX_CHARACTERS)) - 1;
    // Four characters give 36^4 = 1,679,616 suffixes, so equal names are unlikely but possible.
    for (int i = 0; i < 4; ++i)
        suffix += SUFFIX_CHARACTERS[random.Int(0, last)];
    Init(path, suffix, pathIndex);
    Move().isCyclic = isCyclic;
}

// Starts the removal and returns the experience for it; a caller that gives no reward drops the
// number. The creature leaves by its Remove animation if the animator has that trigger, otherwise
// it is destroyed here.
int NPC::Kill() {
    thisNPC().isDying = true;
    // A frozen creature moves on during its removal.
    doUpdates = true;
    GameObject& self = Owner();
    // Switched off at once, so that the fading body no longer touches or blocks others.
    if (auto* collider = self.GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    if (auto* renderer = self.GetComponent<platform::Renderer>())
        renderer->GetMaterial().EnableKeyword(FADE_KEYWORD);
    auto* animator = self.GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(REMOVE_TRIGGER)) {
        // A disabled animator would not play the removal, and the creature would stay.
        animator->SetEnabled(true);
        animator->SetTrigger(REMOVE_TRIGGER);
    } else if (!self.IsDestroyPending()) {
        // Without a removal animation nothing else would ever take it away.
        HideEatableFlag();
        GetEngine().Destroy(self);
    }
    // Still readable after Destroy, which only marks the object to be taken away later.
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
    // With replace the first equal effect is dropped and the new one starts its time afresh;
    // without it equal effects pile up and their speed changes add. The search has to come before
    // the move below, which empties the pointer it compares with.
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

// The amount and the source are ignored: one hit of any size kills.
void NPC::TakeDamage(int, NPCTarget*) {
    Kill();
}

void NPC::Freeze(float time) {
    // Being eaten goes on: a freeze would stop the removal animation for good.
    if (thisNPC().isDying)
        return;
    freeze.Begin(*this, thisNPC());
    StartRoutine(Unfreeze(time));
}

bool NPC::IsFrozen() const {
    return freeze.IsFrozen();
}

platform::Routine NPC::Unfreeze(float time) {
    co_await platform::WaitSeconds(time);
    freeze.End(*this, thisNPC());
}

}  // namespace rv
