#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "fx/EatableFlag.h"
#include "level/Layers.h"
#include "level/Scoring.h"
#include "level/SortingLayer.h"
#include "map/TiledProperties.h"
#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "player/IEatableThing.h"
#include "player/IProgressBar.h"
#include "player/PlayerAbility.h"
#include "player/PlayerEffectsPanel.h"
#include "player/PlayerInvulnerabilityEffect.h"
#include "player/PlayerLevel.h"
#include "player/PlayerMove.h"
#include "player/PlayerPopUps.h"
#include "player/PlayerSize.h"
#include "player/PlayerSizeEffect.h"
#include "player/PlayerSounds.h"
#include "player/PlayerSpeedEffect.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::GameObject;
using platform::Log;
using platform::Material;
using platform::Vec3;

namespace {

constexpr const char* HIT_TRIGGER = "Hit";
// Takes 64-bit input so that a sum is formed without overflow before it is cut: 2,000,000,000 +
// 500,000,000 does not fit in 32 bits. `low` must not exceed `high`, as std::clamp requires.
int32_t ClampScore(int64_t value, int64_t low, int64_t high) {
    return static_cast<int32_t>(std::clamp(value, low, high));
}

}  // namespace

Player::Player() : appliedEffectsManager(this) {}

// The timer starts at the copied damageDelay, so the copy is not recovering. The effects manager
// is built for this object rather than copied, because it holds a pointer to its owner.
Player::Player(const Player& other)
    : ComponentOf(other),
      NPCPlayer(other),
      IPlayerEffectDelegate(other),
      scoreDeMutiplierValue(other.scoreDeMutiplierValue),
      textPopup(other.textPopup),
      damageDelay(other.damageDelay),
      damageDelayTimer(other.damageDelay),
      appliedEffectsManager(this) {}

PlayerLevel* Player::GameLevel() const {
    // The handle says whether the level is still there; the role pointer saves a cast per call.
    return gameLevel ? gameLevelRole : nullptr;
}

PlayerAbility* Player::Ability() const {
    return ability.Get();
}

int32_t Player::MaxScore() const {
    const PlayerLevel* level = GameLevel();
    return level ? level->MaxScore() : 0;
}

int32_t Player::ScoreMutiplier() const {
    return Scoring::ScoreMutiplier;
}

void Player::Awake() {
    GameObject* parent = Owner().Parent();
    PlayerLevel* level = parent ? parent->GetComponent<PlayerLevel>() : nullptr;
    if (!level)
        throw std::runtime_error("The Player must be a child of a Level object");
    gameLevel = dynamic_cast<platform::Component*>(level);
    gameLevelRole = level;
    level->JoinedBy(*this);
    const auto character = static_cast<int32_t>(PlayerData::Instance().player.currentCharacter);
    // Looks are children named by the character's number: character 2 needs a child called "2".
    GameObject* look = Owner().FindChild(std::to_string(character));
    if (!look)
        throw std::runtime_error("The Player has no child for the character " + std::to_string(character));
    look->SetActive(true);
    appliedEffectsManager.SetDelegate(this);
    ability = Owner().GetComponentInChildren<PlayerAbility>();
}

void Player::Start() {
    PlayerMove* move = Owner().GetComponent<PlayerMove>();
    if (move && move->effects) {
        effectsPanel = move->effects;
    } else if (auto* panel = GetEngine().FindObjectOfType<PlayerEffectsPanel>()) {
        effectsPanel = dynamic_cast<platform::Component*>(panel);
        // The scene's panel follows the creature too.
        if (move)
            move->effects = effectsPanel;
    }
    SetScoreBar(false);
    Layers::GetInstance().ToggleCollisionBetweenPlayerAndNPCs(true);
    SetFlicker(false);
    StartRoutine(SizeChange());
}

void Player::RemapReferences(const platform::CloneMap& map) {
    map.Remap(textPopup);
}

// --- size ---

int Player::Size() const {
    const PlayerLevel* level = GameLevel();
    if (!level)
        return 0;
    const std::vector<int32_t> thresholds = level->LevelScore();
    const int regular = PlayerSize::RegularStep(score, thresholds, ScoreMutiplier());
    return PlayerSize::Step(regular, appliedEffectsManager.ApplySizeEffect(regular),
                            static_cast<int>(thresholds.size()));
}

float Player::Scale() const {
    return PlayerSize::Scale(Size());
}

// Both bonuses are shares of the size speed, so they add up and do not compound. With a size speed
// of 5, 10 speed points give 1.5 and an ability speed of 20 gives 1, so the effects receive 7.5.
float Player::Speed() const {
    const float g = PlayerSize::Speed(Size());
    const auto points = static_cast<float>(PlayerData::Instance().player.points.speed);
    const PlayerAbility* a = Ability();
    const float abilitySpeed = a ? static_cast<float>(a->speed) : 0.0f;
    return appliedEffectsManager.ApplySpeedEffect(g + g / SPEED_POINT_DIVISOR * points +
                                                  g / 100.0f * abilitySpeed);
}

void Player::CheckSizeChange() {
    const int step = Size();
    if (step == _lastSizeChange)
        return;
    // Stored before the routine starts; otherwise the check in Update() would start another one
    // each frame until the change was done.
    _lastSizeChange = step;
    StartRoutine(SizeChange());
}

// Applies a new size in two delayed stages: scale and collision mask first, then draw layer and
// tile materials. Scale() and Level() are read after the waits, so when routines overlap, each
// applies the values current at that moment.
platform::Routine Player::SizeChange() {
    co_await platform::WaitSeconds(SIZE_CHANGE_STEP_TIME);
    const float scale = Scale();
    Owner().SetLocalScale(Vec3(scale, scale, 0.0f));
    Layers::GetInstance().UpdatePlayerCollisionMask(Level());
    co_await platform::WaitSeconds(SIZE_CHANGE_STEP_TIME);
    if (platform::Renderer* renderer = BodyRenderer())
        renderer->sortingLayerName = SortingLayer::Name(Level());
    if (const PlayerLevel* level = GameLevel(); level && level->FadedObstacleMaterial()) {
        UpdateTileMaterials(level->FadedObstacleMaterial());
    } else {
        // The load may finish after the player is gone, so the callback holds a handle and checks
        // it before use.
        platform::Handle<Player> self(this);
        platform::Assets::Of(GetEngine())
            .LoadAsync<Material>(FADED_OBSTACLE_MATERIAL, [self](std::shared_ptr<Material> material) {
                if (self && material)
                    self->UpdateTileMaterials(material);
            });
    }
}

void Player::UpdateTileMaterials(const std::shared_ptr<Material>& material) {
    PlayerSize::UpdateTileMaterials(GetEngine(), Level(), material);
}

// --- score ---

bool Player::hasReachedMaxScore() const {
    return score >= MaxScore();
}

void Player::Eat(int exp) {
    Log::Info("kill");
    // With a ScoreMutiplier() of 10, an exp of 3 and a scoreDeMutiplierValue of 0.5 the gain is
    // 15. The popup shows this whole gain even when the level's maximum cuts what is added to the
    // score.
    const int gain =
        platform::math::RoundToInt(scoreDeMutiplierValue * static_cast<float>(exp * ScoreMutiplier()));
    score = ClampScore(static_cast<int64_t>(score) + gain, INT32_MIN, MaxScore());
    OnScoreChanged();
    QueuePopup("+" + std::to_string(gain), GAIN_COLOR);
    SetScoreBar(true);
    if (auto* sounds = Owner().GetComponent<PlayerSounds>())
        sounds->Eat();
}

void Player::Kill(NPC& aNPC) {
    Log::Info("kill");
    Eat(aNPC.Kill());
}

// The creature's reaction decides: a passive or neutral one is eaten if it can be killed, while an
// aggressive one only deals damage, and only while its DoUpdates() holds.
void Player::ContactWith(NPC& aNPC) {
    switch (aNPC.ReactionTo(*this)) {
        case NPC::Behaviour::Passive:
        case NPC::Behaviour::Neutral:
            if (aNPC.CanBeKilledBy(*this))
                Kill(aNPC);
            break;
        case NPC::Behaviour::Agressive:
            if (!untouchable && aNPC.DoUpdates())
                TakeDamage(aNPC.Damage(), &aNPC);
            break;
    }
}

void Player::TakeDamage(int damage, NPCTarget* target) {
    if (untouchable)
        return;
    // With damage 40 and a multiplier of 10, b is 400 * 0.25 = 100. Ten defence points take off
    // about 23.3 and an ability defence of 20 takes 20, which leaves 56.7 and a loss of 56.
    // However strong the defence, a tenth of b is still lost, and at least 1 point.
    const float b = static_cast<float>(damage * ScoreMutiplier()) * DAMAGE_SHARE;
    const auto points = static_cast<float>(PlayerData::Instance().player.points.defense);
    const PlayerAbility* a = Ability();
    const float defence = a ? static_cast<float>(a->defence) : 0.0f;
    const float reduced = b - b / DEFENCE_POINT_DIVISOR * points - b / 100.0f * defence;
    const auto loss = static_cast<int32_t>(std::max({reduced, b / 10.0f, 1.0f}));
    // Zero starts the recovery that Update() counts up to damageDelay; the invulnerability effect
    // below is given the same duration.
    damageDelayTimer = 0.0f;
    score = std::max<int32_t>(0, score - loss);
    appliedEffectsManager.AddEffect(std::make_unique<PlayerInvulnerabilityEffect>(damageDelay, true), false);
    if (auto* animator = Owner().GetComponentInChildren<platform::Animator>())
        animator->SetTrigger(HIT_TRIGGER);
    OnScoreChanged();
    QueuePopup("-" + std::to_string(loss), LOSS_COLOR);
    SetScoreBar(true);
    if (auto* sounds = Owner().GetComponent<PlayerSounds>())
        sounds->Hit();
    // In Survive mode a boss's hit counts as a kill whatever score is left. It is reported last,
    // after OnScoreChanged() has handled the rewards. `target` may be null.
    PlayerLevel* level = GameLevel();
    if (level && level->playMode() == PlayMode::Survive && target && target->IsBoss())
        level->PlayerKilledInSurviveMode();
}

// Sets the scale at once instead of through SizeChange(), and leaves rewards and markers alone. If
// the step changed, the next Update() notices it and brings collision mask, draw layer and tiles
// into line.
void Player::Reset() {
    score = 0;
    const float scale = Scale();
    Owner().SetLocalScale(Vec3(scale, scale, 0.0f));
    SetScoreBar(false);
}

// Call it after the score is written. Outside Survive mode the win flag is set both ways, so
// falling below the maximum clears it again.
void Player::OnScoreChanged() {
    PlayerLevel* level = GameLevel();
    if (level && level->playMode() == PlayMode::Survive)
        UpdateSurviveRewards();
    else if (level)
        level->SetMaxScoreReached(score >= MaxScore());
    UpdateEatableMarkers();
    CheckSizeChange();
}

// Needs a level: OnScoreChanged() checks for one before calling.
void Player::UpdateSurviveRewards() {
    const PlayerLevel* level = GameLevel();
    PlayerData& profile = PlayerData::Instance();
    LevelStats* stats = profile.player.levels.Find(level->LevelID());
    if (!stats)
        return;
    bool changed = false;
    // With a SurviveScoreValue of 1000 and a limit of 10, a score of 3500 makes 3 steps. If
    // surviveScoreReached was 1, two free points are paid. The stored step never drops here, so
    // losing score and earning it back does not pay twice.
    const int32_t steps =
        std::min(std::max(0, score / Scoring::SurviveScoreValue), Scoring::SurviveScoreLimit);
    if (steps > stats->surviveScoreReached) {
        profile.player.points.free += steps - stats->surviveScoreReached;
        stats->surviveScoreReached = steps;
        changed = true;
    }
    if (score > stats->surviveMaxScore) {
        stats->surviveMaxScore = score;
        changed = true;
    }
    // The score changes with each meal, so the profile is saved only when a record moved.
    if (changed)
        profile.Save();
}

void Player::UpdateEatableMarkers() {
    for (NPC* npc : GetEngine().FindObjectsOfType<NPC>(true))
        npc->ToggleEatableMarker();
    for (IEatableThing* thing : GetEngine().FindObjectsOfType<IEatableThing>()) {
        // IsActiveAndEnabled() and Owner() belong to the component, not to the IEatableThing
        // interface, hence the cast.
        const auto* component = dynamic_cast<const platform::Component*>(thing);
        if (component && component->IsActiveAndEnabled())
            EatableFlag::Show(component->Owner(), !thing->IsEatableBy(*this));
    }
}

void Player::SetScoreBar(bool animated) {
    const PlayerLevel* level = GameLevel();
    if (IProgressBar* bar = level ? level->ScoreBar() : nullptr)
        bar->SetScore(score, animated);
}

// --- pick-ups ---

void Player::ApplyInvulnerability(float time) {
    appliedEffectsManager.AddEffect(std::make_unique<PlayerInvulnerabilityEffect>(time, false), false);
}

void Player::ApplySpeed(int value, int time) {
    appliedEffectsManager.AddEffect(
        std::make_unique<PlayerSpeedEffect>(static_cast<float>(time), static_cast<float>(value), false),
        false);
}

void Player::ApplyLevel(int value, int time) {
    appliedEffectsManager.AddEffect(
        std::make_unique<PlayerSizeEffect>(static_cast<float>(time), value, false), false);
    // A size effect moves the step without touching the score, so OnScoreChanged() would not be
    // called for it.
    CheckSizeChange();
}

// `value` may be negative: -3 with a multiplier of 10 shows "-30" and takes 30 points, stopping at
// 0. Unlike Eat(), it ignores scoreDeMutiplierValue.
void Player::ApplyPoints(int value) {
    const int64_t v = static_cast<int64_t>(value) * ScoreMutiplier();
    if (v > 0)
        QueuePopup("+" + std::to_string(v), GAIN_COLOR);
    else
        QueuePopup("-" + std::to_string(-v), LOSS_COLOR);
    score = ClampScore(static_cast<int64_t>(score) + v, 0, MaxScore());
    OnScoreChanged();
    SetScoreBar(true);
}

// --- effects ---

void Player::ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string&, bool replace) {
    appliedEffectsManager.AddEffect(std::move(effect), replace);
}

bool Player::HasEffect(const IPlayerAppliedEffect& effect) const {
    return appliedEffectsManager.HasEffect(effect);
}

Vec3 Player::GetPosition() const {
    return Owner().Position();
}

void Player::ShowTextPopup(const std::string& text) {
    QueuePopup(text, platform::Color::White());
}

PlayerEffectsPanel* Player::GetPlayerEffectsPanel() {
    return dynamic_cast<PlayerEffectsPanel*>(effectsPanel.Get());
}

// --- per frame ---

void Player::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    // Collisions with creatures stay off and the flicker on for the whole recovery, both being set
    // again each frame.
    if (damageDelayTimer < damageDelay) {
        damageDelayTimer += dt;
        recovering = true;
        Layers::GetInstance().ToggleCollisionBetweenPlayerAndNPCs(false);
        SetFlicker(true);
    } else if (recovering) {
        // Only at the end of a recovery, so a blink started by something else is left alone.
        recovering = false;
        damageDelayTimer = damageDelay;
        Layers::GetInstance().ToggleCollisionBetweenPlayerAndNPCs(true);
        SetFlicker(false);
    }
    // The effects advance first, so `untouchable` reflects this frame's time. The size is checked
    // last because a timed size effect can change the step without a score change.
    appliedEffectsManager.Update(dt);
    untouchable = appliedEffectsManager.HasInvulnerability();
    CheckSizeChange();
}

void Player::FixedUpdate() {
    ShowNextPopup();
}

void Player::QueuePopup(std::string text, platform::Color color) {
    popUps.Queue(std::move(text), color);
}

void Player::ShowNextPopup() {
    popUps.ShowNext(Owner(), textPopup.Get());
}

// --- wedged in an obstacle ---

void Player::OnCollisionStay(const platform::Collision& collision) {
    if (!collision.collider || !collision.ownCollider)
        return;
    // Counts successive reports of the same collider; a different one starts again at 0. The first
    // report only sets the 0, so the limit of 100 is reached at the 101st in a row.
    if (staysInCollider.Is(collision.collider)) {
        ++staysInsideCollision;
    } else {
        staysInsideCollision = 0;
        staysInCollider = collision.collider;
    }
    if (staysInsideCollision < WEDGED_REPORTS)
        return;
    // Leaning on an obstacle for long is not being wedged: the body's centre must lie inside it.
    // The count is kept on this return, so each further report tests again.
    if (!collision.collider->OverlapPoint(collision.ownCollider->GetBounds().Center()))
        return;
    // As a trigger the collider no longer blocks the body, which can then move out.
    // LeaveObstacle() makes it solid again.
    collision.ownCollider->SetTrigger(true);
    staysInsideCollision = 0;
    staysInCollider.Reset();
    SetFlicker(true);
    StartRoutine(LeaveObstacle(collision.ownCollider));
}

// Takes a handle because the collider may be destroyed during the wait.
platform::Routine Player::LeaveObstacle(platform::Handle<platform::Collider> collider) {
    co_await platform::WaitSeconds(WEDGED_ESCAPE_TIME);
    if (platform::Collider* c = collider.Get())
        c->SetTrigger(false);
    SetFlicker(false);
}

// Prefers a renderer on the player's own object and falls back to one among its children.
platform::Renderer* Player::BodyRenderer() const {
    if (auto* own = Owner().GetComponent<platform::Renderer>())
        return own;
    return Owner().GetComponentInChildren<platform::Renderer>();
}

void Player::SetFlicker(bool on) {
    if (platform::Renderer* renderer = BodyRenderer())
        renderer->GetMaterial().SetKeyword(Material::FLICKER_ON, on);
}

}  // namespace rv
