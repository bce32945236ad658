// The player's creature. It owns the run's score and derives the rest from it: the size step
// (level, scale, speed, draw layer, which level-locked obstacles it meets), the score bar, the
// Story win flag and the Survive rewards. It eats creatures, takes damage with a recovery
// period, receives timed effects, shows floating texts one at a time and frees itself when
// physics leaves it wedged inside an obstacle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "npc/NPCPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "player/IPlayerEffectDelegate.h"
#include "player/PlayerAppliedEffectsManager.h"
#include "player/PlayerPopUps.h"
#include "player/PlayerSize.h"

namespace rv {

namespace platform {
class Collider;
class Material;
class Renderer;
}  // namespace platform
class PlayerLevel;
class NPC;
class PlayerAbility;

class Player : public platform::ComponentOf<Player>, public NPCPlayer, public IPlayerEffectDelegate {
public:
    // Creatures' speeds are multiples of it.
    static constexpr float BaseSpeed = PlayerSize::sizeSpeed[0] * PlayerSize::speedMultiplier;
    // A speed point adds 3 % of the size speed; a defence point takes 7/300 off a hit.
    static constexpr float SPEED_POINT_DIVISOR = 33.333332f;
    static constexpr float DEFENCE_POINT_DIVISOR = 42.857143f;
    static constexpr float DAMAGE_SHARE = 0.25f;
    static constexpr int WEDGED_REPORTS = 100;
    static constexpr float WEDGED_ESCAPE_TIME = 1.0f;
    static constexpr float SIZE_CHANGE_STEP_TIME = 0.1f;
    static inline const std::string FADED_OBSTACLE_MATERIAL = "Assets/Materials/FadedObstacle.mat";
    static constexpr platform::Color GAIN_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr platform::Color LOSS_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    Player();
    // A copy starts its run afresh and keeps the settings.
    Player(const Player& other);

    // Adds a reward (already a creature's or a mob's own number, before the level's factor).
    void Eat(int exp);
    // Eats a creature.
    void Kill(NPC& aNPC);
    // A touch by a creature, as the movement script reports it: eat it or take its damage.
    void ContactWith(NPC& aNPC);

    // The four pick-up effects.
    void ApplyInvulnerability(float time);
    void ApplySpeed(int value, int time);
    void ApplyPoints(int value);
    void ApplyLevel(int value, int time);
    // Score 0, scale for the new size, bar without animation.
    void Reset();

    int32_t Score() const { return score; }
    // 1 to 5 with six thresholds.
    int Level() const { return Size() + 1; }
    float Scale() const;
    // Units per second, with the profile's speed points, the ability and the effects.
    float Speed() const;
    PlayerLevel* GameLevel() const;
    PlayerAbility* Ability() const;
    PlayerAppliedEffectsManager& EffectsManager() { return appliedEffectsManager; }
    bool IsRecovering() const { return damageDelayTimer < damageDelay; }
    // Texts waiting to be shown, the one on screen not counted.
    size_t QueuedPopups() const { return popUps.Queued(); }
    platform::GameObject* CurrentPopup() const { return popUps.Current(); }
    // Gives every tile layer of the scene `material` or a plain one by the player's level.
    void UpdateTileMaterials(const std::shared_ptr<platform::Material>& material);

    // NPCPlayer
    bool hasReachedMaxScore() const override;
    int GetLevel() const override { return Level(); }
    platform::Vec3 GetPosition() const override;
    bool IsUntouchable() const override { return untouchable; }
    bool IsPlayer() const override { return true; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string& message,
                     bool replace) override;
    bool HasEffect(const IPlayerAppliedEffect& effect) const override;
    void TakeDamage(int damage, NPCTarget* target) override;
    void Freeze(float) override {}

    // IPlayerEffectDelegate
    void ShowTextPopup(const std::string& text) override;
    PlayerEffectsPanel* GetPlayerEffectsPanel() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void RemapReferences(const platform::CloneMap& map) override;

    // Multiplies every creature reward; an ability lowers it while active.
    float scoreDeMutiplierValue = 1.0f;
    // Template of the floating text.
    platform::Handle<platform::GameObject> textPopup;
    // Seconds of recovery after a hit.
    float damageDelay = 2.0f;

private:
    // The size step: the score's step moved by the size effects, unless that leaves the table.
    int Size() const;
    // Starts the visual change when the step differs from the one last announced.
    void CheckSizeChange();
    platform::Routine SizeChange();
    platform::Routine LeaveObstacle(platform::Handle<platform::Collider> collider);
    void OnScoreChanged();
    void UpdateSurviveRewards();
    void UpdateEatableMarkers();
    void SetScoreBar(bool animated);
    void QueuePopup(std::string text, platform::Color color);
    void ShowNextPopup();
    void SetFlicker(bool on);
    platform::Renderer* BodyRenderer() const;
    int32_t MaxScore() const;
    int32_t ScoreMutiplier() const;

    int _lastSizeChange = 0;
    int32_t score = 0;
    float damageDelayTimer = 2.0f;
    bool recovering = false;
    bool untouchable = false;
    PlayerPopUps popUps;
    PlayerAppliedEffectsManager appliedEffectsManager;
    platform::Handle<PlayerAbility> ability;
    int staysInsideCollision = 0;
    platform::Handle<platform::Collider> staysInCollider;
    platform::Handle<platform::Component> gameLevel;
    PlayerLevel* gameLevelRole = nullptr;
    platform::Handle<platform::Component> effectsPanel;
};

}  // namespace rv
