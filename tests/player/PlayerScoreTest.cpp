// The player's score in a small scene: eating, size steps, damage and recovery, the Survive
// rewards, points pick-ups and size effects.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "PlayerScene.h"
#include "fx/EatableFlag.h"
#include "level/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "player/IEatableThing.h"
#include "player/PlayerInvulnerabilityEffect.h"
#include "support/Creatures.h"

namespace rv::test {
namespace {

using platform::Log;
using platform::Material;

class PlayerScoreTest : public PlayerScene {
protected:
    // The text of the popup on screen, after the next physics step has shown it.
    std::string ShownPopup() {
        Frames(2);
        platform::GameObject* popup = player->CurrentPopup();
        // An empty string means that no popup is showing, so comparing it with an expected text
        // fails without dereferencing null.
        return popup ? popup->GetComponent<platform::TextRenderer>()->text : "";
    }
};

// The gain is the reward times the multiplier times 10. A reward of 5 at 0.05 gives 2.5 and a
// reward of 3 gives 1.5; both round to the even 2. Rounding halves up would give 3 for the first.
TEST_F(PlayerScoreTest, EatingMultipliesTheRewardRoundsHalvesToEvenAndStopsAtTheMaximum) {
    struct Case {
        float deMultiplier;
        int exp;
        int32_t gain;
    };
    const Case cases[] = {
        {1.0f, 5, 50},  {0.5f, 5, 25},           {0.5f, 3, 15},
        {0.25f, 4, 10}, {0.05f, 5, 2} /* 2.5 */, {0.05f, 3, 2} /* 1.5 */,
    };
    for (const Case& c : cases) {
        // The score carries over from case to case, so the gain is measured as a difference. The
        // six cases add up to 104 points.
        const int32_t before = player->Score();
        player->scoreDeMutiplierValue = c.deMultiplier;
        player->Eat(c.exp);
        EXPECT_EQ(player->Score() - before, c.gain) << c.deMultiplier << " x " << c.exp;
        EXPECT_EQ(bar->calls.back().score, player->Score());
        EXPECT_TRUE(bar->calls.back().animated);
    }
    EXPECT_FALSE(level->isMaxScoreReached);
    player->scoreDeMutiplierValue = 1.0f;
    // This reward is worth 5000 points, far beyond what is left, so the score stops exactly at the
    // maximum.
    player->Eat(500);
    EXPECT_EQ(player->Score(), 1730) << "Story maximum with the default thresholds";
    EXPECT_TRUE(level->isMaxScoreReached);
    EXPECT_TRUE(player->hasReachedMaxScore());
    EXPECT_FALSE(level->maxScoreHasBeenReachedOnce) << "latched by the level's frame";
    Frames(1);
    EXPECT_TRUE(level->maxScoreHasBeenReachedOnce);
    // Takes 100 points off, leaving 1630. One flag follows the current score down, while the other
    // keeps its value.
    player->ApplyPoints(-10);
    Frames(1);
    EXPECT_FALSE(level->isMaxScoreReached);
    EXPECT_TRUE(level->maxScoreHasBeenReachedOnce) << "never reset during the run";
}

// The rows sit on both sides of the steps: 79 and 80, 299 and 300, 1149 and 1150. A threshold
// therefore belongs to the higher level.
TEST_F(PlayerScoreTest, SizeStepsFollowTheDefaultThresholds) {
    struct Case {
        int32_t score;
        int level;
        float scale;
        float speed;
    };
    const Case cases[] = {
        {0, 1, 0.25f, 2.0f},   {79, 1, 0.25f, 2.0f},   {80, 2, 0.4f, 2.2f},
        {299, 2, 0.4f, 2.2f},  {300, 3, 0.55f, 2.4f},  {700, 4, 0.7f, 2.6f},
        {1149, 4, 0.7f, 2.6f}, {1150, 5, 0.85f, 2.8f}, {1730, 5, 0.85f, 2.8f},
    };
    player->scoreDeMutiplierValue = 0.1f;  // one point per unit of reward
    for (const Case& c : cases) {
        // Eats just the difference, so the score lands on the row's value. The rows must stay in
        // ascending order for every step to be a gain; the first one eats 0.
        player->Eat(c.score - player->Score());
        // The checks below mean nothing at a different score, so a mismatch ends the test here.
        ASSERT_EQ(player->Score(), c.score);
        EXPECT_EQ(player->Level(), c.level) << c.score;
        EXPECT_FLOAT_EQ(player->Scale(), c.scale) << c.score;
        EXPECT_NEAR(player->Speed(), c.speed, 1e-5f) << c.score;
        // Level, scale and speed answer at once, but the object's own scale and sorting layer need
        // time to follow, so they are read only after this wait.
        SettleSize();
        EXPECT_FLOAT_EQ(PlayerObject().LocalScale().x, c.scale) << c.score;
        EXPECT_FLOAT_EQ(PlayerObject().LocalScale().y, c.scale) << c.score;
        EXPECT_EQ(renderer->sortingLayerName, "layer" + std::to_string(c.level)) << c.score;
    }
}

// Ten points give 2.0 x (1 + 10 x 0.03) = 2.6. The 50 % effect then multiplies that result: 2.6 x
// 1.5 = 3.9, not 2.0 x 1.8 = 3.6.
TEST_F(PlayerScoreTest, SpeedPointsAndSpeedEffectsRaiseTheSizeSpeed) {
    Profile().points.speed = 10;
    EXPECT_NEAR(player->Speed(), 2.6f, 1e-4f) << "each point adds 3 % of 2.0";
    player->ApplySpeed(50, 5);
    Frames(1);
    EXPECT_NEAR(player->Speed(), 3.9f, 1e-4f);
}

TEST_F(PlayerScoreTest, SizeChangeFadesTheLowerTileLayers) {
    // Tile layers on layer2, layer3 and one that fades below level 2 only by its own property.
    auto layer = [&](const std::string& sorting, const std::string& fadeOut) -> platform::Renderer& {
        platform::GameObject& o = mapObject->CreateChild("tiles-" + sorting + fadeOut);
        auto& r = o.AddComponent<platform::TiledTileLayerRenderer>();
        r.sortingLayerName = sorting;
        // The property is added only when a value is given, so the first two layers are judged by
        // their sorting layer alone.
        if (!fadeOut.empty())
            o.AddComponent<platform::Properties>(
                std::map<std::string, std::string>{{"fadeOutLevel", fadeOut}});
        return r;
    };
    platform::Renderer& two = layer("layer2", "");
    platform::Renderer& three = layer("layer3", "");
    // Its sorting layer is above any level the player reaches here, so only the property can make
    // it fade.
    platform::Renderer& byProperty = layer("layer6", "2");
    player->Eat(30);  // 300: level 3
    SettleSize();
    EXPECT_EQ(two.SharedMaterial(), level->fadedObstacleMaterial);
    EXPECT_NE(three.SharedMaterial(), level->fadedObstacleMaterial) << "only layers below the player's own";
    EXPECT_EQ(byProperty.SharedMaterial(), level->fadedObstacleMaterial) << "fadeOutLevel 2 < level 3";
    // The score returns to 0, and both faded layers must get a material other than the faded one
    // again.
    player->ApplyPoints(-30);  // back to level 1
    SettleSize();
    EXPECT_NE(two.SharedMaterial(), level->fadedObstacleMaterial);
    EXPECT_NE(byProperty.SharedMaterial(), level->fadedObstacleMaterial);
}

// Each unit of damage is worth 2.5 points before defence, and each defence point takes 1 % off.
// Damage 4 with 30 points gives 10 x 0.7 = 3. Damage 40 with 100 points would come to nothing, but
// a tenth of its base of 100 remains: 10.
TEST_F(PlayerScoreTest, AHitCostsItsDamageLessTheDefencePoints) {
    struct Case {
        int defense;
        int damage;
        int32_t loss;
    };
    // Damage 4 gives a base of 10; 30 points take 7 off; the loss is never below a tenth, nor 1.
    const Case cases[] = {{0, 4, 10}, {30, 4, 3}, {100, 4, 1}, {0, 1, 2}, {100, 40, 10}};
    for (const Case& c : cases) {
        Profile().points.defense = c.defense;
        // Gives the player enough score to lose. By the fourth case the gain is cut off at 1730,
        // which is why the score is read only after it.
        player->ApplyPoints(50);
        Frames(60);  // its popup is gone
        const int32_t before = player->Score();
        player->TakeDamage(c.damage, nullptr);
        EXPECT_EQ(before - player->Score(), c.loss) << c.defense << " points, damage " << c.damage;
        EXPECT_EQ(ShownPopup(), "-" + std::to_string(c.loss));
        // 150 frames are 2.5 s. Without this wait the next case's hit would fall into the recovery
        // and cost nothing.
        Frames(150);  // out of the recovery
    }
}

// The recovery lasts about 2 s at 60 frames a second. The test looks at it after 1 frame, after
// 116 frames (1.93 s) and after 126 frames (2.1 s), so it must end between the last two.
TEST_F(PlayerScoreTest, RecoveryIgnoresHitsBlinksAndPassesThroughCreatures) {
    auto& physics = platform::PhysicsWorld::Of(E());
    player->ApplyPoints(10);
    player->TakeDamage(4, nullptr);
    EXPECT_EQ(player->Score(), 90);
    Frames(1);
    EXPECT_TRUE(player->IsUntouchable());
    EXPECT_TRUE(renderer->GetMaterial().IsKeywordEnabled(Material::FLICKER_ON));
    // The collision rule is switched for the player's whole layer, so it has to be restored when
    // the recovery ends, as checked further down.
    EXPECT_FALSE(physics.LayersCollide(Layers::PLAYER_LAYER, Layers::NPC_LAYER_MIN));
    player->TakeDamage(4, nullptr);
    EXPECT_EQ(player->Score(), 90) << "hits during the recovery do nothing";
    Frames(115);  // 1.93 s after the hit
    player->TakeDamage(4, nullptr);
    EXPECT_EQ(player->Score(), 90);
    Frames(10);
    EXPECT_FALSE(player->IsUntouchable());
    EXPECT_FALSE(renderer->GetMaterial().IsKeywordEnabled(Material::FLICKER_ON));
    EXPECT_TRUE(physics.LayersCollide(Layers::PLAYER_LAYER, Layers::NPC_LAYER_MIN));
    // A hit counts again: 90 less the 10 points of damage 4. It also shows that the ignored hits
    // did not extend the recovery.
    player->TakeDamage(4, nullptr);
    EXPECT_EQ(player->Score(), 80);
}

TEST_F(PlayerScoreTest, ScoreNeverDropsBelowZero) {
    player->ApplyPoints(1);
    // Damage 40 has a base of 100 points, but the player has only 10.
    player->TakeDamage(40, nullptr);
    EXPECT_EQ(player->Score(), 0);
}

// A reward is paid for each new step of 200 points, and the number of steps already paid is kept
// with the level's stats. The first run pays for 200 and 400; the second reaches 610 and pays only
// for 600.
TEST_F(PlayerScoreTest, SurviveRewardStepsCountPerLevelOverAllRuns) {
    Build(PlayMode::Survive);
    // Compared as a difference, so the test does not depend on how many free points a profile
    // starts with.
    const int32_t freeBefore = Profile().points.free;
    player->ApplyPoints(41);
    const LevelStats* stats = Profile().levels.Find("Level1");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(Profile().points.free - freeBefore, 2) << "410 points: two steps of 200";
    EXPECT_EQ(stats->surviveScoreReached, 2);
    EXPECT_EQ(stats->surviveMaxScore, 410);
    // The score goes from 410 to 110 and back, crossing 200 and 400 a second time.
    player->ApplyPoints(-30);
    player->ApplyPoints(30);
    EXPECT_EQ(Profile().points.free - freeBefore, 2) << "falling back and rising again pays nothing";

    Build(PlayMode::Survive);  // a later run
    EXPECT_EQ(player->Score(), 0);
    player->ApplyPoints(61);
    EXPECT_EQ(Profile().points.free - freeBefore, 3);
    EXPECT_FALSE(level->isMaxScoreReached) << "Survive has no maximum flag";

    // The profile was saved: a new engine reads the same steps back.
    RestartEngine();
    // Nothing from here on uses the scene pointers, since the scene belonged to the engine that
    // was just restarted.
    PlayerData::Instance().LoadFromCache(PlayerData::Instance().Id());
    const LevelStats* stored = PlayerData::Instance().player.levels.Find("Level1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->surviveScoreReached, 3);
    EXPECT_EQ(stored->surviveMaxScore, 610);
    EXPECT_EQ(PlayerData::Instance().player.points.free - freeBefore, 3);
}

// 214748364 x 10 is 2147483640, just 7 below the largest int32_t. The 50 points from eating would
// pass it, so the sum has to saturate instead of wrapping to a negative score.
TEST_F(PlayerScoreTest, SurviveScoreIsNotCappedAndDoesNotOverflow) {
    Build(PlayMode::Survive);
    EXPECT_EQ(level->MaxScore(), INT32_MAX);
    player->ApplyPoints(214748364);
    player->Eat(5);
    EXPECT_EQ(player->Score(), INT32_MAX);
    EXPECT_EQ(Profile().levels.Find("Level1")->surviveScoreReached, Level::SurviveScoreLimit);
}

TEST_F(PlayerScoreTest, ABossHitEndsASurviveRun) {
    // A damage source with fixed answers. Of these, IsBoss is the one the test varies; the rest
    // only make the type complete.
    struct Boss : NPCTarget {
        int GetLevel() const override { return 6; }
        platform::Vec3 GetPosition() const override { return {}; }
        bool IsUntouchable() const override { return false; }
        bool IsPlayer() const override { return false; }
        bool IsBoss() const override { return true; }
        void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
        bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
        void TakeDamage(int, NPCTarget*) override {}
        void Freeze(float) override {}
    } boss;
    // Deriving from the unnamed-variable type of boss keeps the other answers the same, so any
    // difference in outcome comes from IsBoss.
    struct Biter : decltype(boss) {
        bool IsBoss() const override { return false; }
    } biter;
    player->TakeDamage(4, &boss);
    EXPECT_FALSE(level->playerKilledInSurviveMode) << "Story mode has no death";
    // The new level starts with its flag off, so the Story hit above cannot influence the Survive
    // checks.
    Build(PlayMode::Survive);
    // Only a boss is deadly; a creature or a trap (no source) only costs score.
    player->TakeDamage(4, &biter);
    player->TakeDamage(4, nullptr);
    EXPECT_FALSE(level->playerKilledInSurviveMode);
    // No frame runs before the check, so the flag has to be set by the hit itself.
    player->TakeDamage(4, &boss);
    EXPECT_TRUE(level->playerKilledInSurviveMode);
}

// An obstacle stops the player while the player's level lies within the obstacle's range. At level
// 2 the 1-2 wall blocks and the 3-5 wall does not; at level 3 it is the other way round.
TEST_F(PlayerScoreTest, GrowingAndShrinkingChangeWhichLevelLockedObstaclesStopThePlayer) {
    // Map obstacles locked to levels 1-2 and 3-5, as the map import sets them up.
    std::vector<platform::Collider*> walls;
    // Each string holds the lower and upper level as single digits: "35" becomes a minimum of "3"
    // and a maximum of "5".
    for (const char* range : {"12", "35"}) {
        platform::GameObject& holder = S().CreateObject("holder");
        holder.AddComponent<platform::Properties>(std::map<std::string, std::string>{
            {"level_lock_min", std::string(1, range[0])}, {"level_lock_max", std::string(1, range[1])}});
        // The collider is on a child while the lock properties are on its parent, so the set-up
        // has to look at the parent to find them.
        walls.push_back(&holder.CreateChild("tile").AddComponent<platform::BoxCollider>());
    }
    // The ranges are registered before the walls are assigned to layers, and they must match the
    // ones given to the holders above.
    Layers::GetInstance().SetupLevelLockRanges({{1, 2}, {3, 5}});
    Layers::GetInstance().SetupMapCollisionLayers(walls);
    auto stops = [&](int i) {
        // The wall's layer is read on each call, not stored, because the set-up above may have
        // changed it.
        return platform::PhysicsWorld::Of(E()).LayersCollide(Layers::PLAYER_LAYER, walls[i]->Layer());
    };
    struct Case {
        int32_t score;
        bool small, large;
    };
    player->scoreDeMutiplierValue = 0.1f;
    // The last case goes down: 79 - 300 is -221, and eating a negative reward lowers the score.
    // This checks that shrinking swaps the walls back.
    for (const Case& c : {Case{80, true, false}, Case{300, false, true}, Case{79, true, false}}) {
        SCOPED_TRACE(c.score);
        player->Eat(c.score - player->Score());
        SettleSize();
        EXPECT_EQ(stops(0), c.small);
        EXPECT_EQ(stops(1), c.large);
    }
}

TEST_F(PlayerScoreTest, PointsPickUpShowsItsSignAndStaysWithinTheRange) {
    struct Case {
        int start;  // in units of the multiplier
        int value;
        int32_t score;
        const char* popup;
    };
    // The popup shows the requested change, not the one that took effect. From 30 points, -50
    // stops at 0 but still reads "-50"; from 1700, +50 stops at 1730 and still reads "+50".
    const Case cases[] = {{10, -5, 50, "-50"}, {3, -5, 0, "-50"}, {0, 5, 50, "+50"}, {170, 5, 1730, "+50"}};
    for (const Case& c : cases) {
        // A new scene brings the score back to 0 and drops popups left over from the previous
        // case.
        Build(PlayMode::Story);
        player->scoreDeMutiplierValue = 1.0f;
        // Skipped for a start of 0, so that case has no eating popup at all.
        if (c.start > 0)
            player->Eat(c.start);
        Frames(60);  // the eating popup is gone
        player->ApplyPoints(c.value);
        EXPECT_EQ(player->Score(), c.score) << c.start << " " << c.value;
        EXPECT_EQ(ShownPopup(), c.popup);
    }
}

// The effect shifts the level that the score gives. 700 points are level 4, so one step up gives
// 5, while two would give 6, which does not exist, and the level stays at 4 instead of moving as
// far as it can. Likewise, one step down from level 1 does nothing.
TEST_F(PlayerScoreTest, SizeEffectsMoveTheStepUnlessTheyLeaveTheTable) {
    struct Case {
        int score;  // in units of the multiplier
        int steps;
        int level;
    };
    const Case cases[] = {
        {0, 1, 2}, {70, 1, 5}, {70, 2, 4} /* past the last step: ignored */, {0, -1, 1}, {30, -1, 2}};
    for (const Case& c : cases) {
        Build(PlayMode::Story);
        player->Eat(c.score);
        player->ApplyLevel(c.steps, 5);
        Frames(1);
        EXPECT_EQ(player->Level(), c.level) << c.score << " " << c.steps;
    }
    // The effect ends after its time.
    Frames(5 * 60 + 5);
    EXPECT_EQ(player->Level(), 3);
}

// Three popups are requested in a row. The first is shown and the other two wait in the queue,
// then appear in the order they were requested.
TEST_F(PlayerScoreTest, PopupsShowOneAtATimeAndFollowThePlayer) {
    player->Eat(1);
    player->Eat(2);
    player->ShowTextPopup("+15% speed");
    Frames(2);
    platform::GameObject* first = player->CurrentPopup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<platform::TextRenderer>()->text, "+10");
    EXPECT_EQ(first->GetComponent<platform::TextRenderer>()->color, Player::GAIN_COLOR);
    EXPECT_EQ(player->QueuedPopups(), 2u);
    std::vector<std::string> seen{"+10"};
    float risen = 0.0f;
    // Ends as soon as all three texts have been seen. The limit of 300 frames keeps the test from
    // hanging if a popup never comes.
    for (int frame = 0; frame < 300 && seen.size() < 3; ++frame) {
        platform::GameObject* shown = player->CurrentPopup();
        // A new popup is recognised by its text, so the three texts must differ from one another.
        if (shown && shown->GetComponent<platform::TextRenderer>()->text != seen.back())
            seen.push_back(shown->GetComponent<platform::TextRenderer>()->text);
        // Updated only while the first popup is showing, so the value left at the end is its last
        // height above the player before it was removed.
        if (shown && seen.size() == 1)
            risen = shown->Position().y - PlayerObject().Position().y;
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"+10", "+20", "+15% speed"}));
    EXPECT_NEAR(risen, 1.7f, 0.1f) << "a popup is removed once it has risen about 1.7";
    // The loop stops on the third popup, the plain text one, which is white and not in the gain
    // colour.
    EXPECT_EQ(player->CurrentPopup()->GetComponent<platform::TextRenderer>()->color,
              platform::Color::White());
}

// A map thing the player can eat from level 3 on.
class Fort : public platform::ComponentOf<Fort>, public IEatableThing {
public:
    bool IsEatableBy(const Player& p) const override { return p.Level() >= 3; }
};

// The two flags follow different rules: the ant is a creature of level 2, and the fort decides
// through its own IsEatableBy. The steps lead to 10, 90, 390, 90 and 0 points, so to levels 1, 2,
// 3, 2 and 1. The ant's marker goes at level 2, its own level, and the fort's at level 3.
TEST_F(PlayerScoreTest, EveryScoreChangeShowsTheMarkersOfWhatCannotBeEatenYet) {
    platform::GameObject& t = S().CreateTemplate("Ant", levelObject);
    t.AddComponent<platform::Rigidbody>();
    t.AddComponent<platform::CircleCollider>(0.3f);
    t.CreateChild("EatableFlag").AddComponent<EatableFlag>();
    auto& prototype = AddCreature(t, "AntNPC");
    prototype.level = 2;
    // The prototype in the template is switched off; the test works with the instance made from it
    // below.
    prototype.SetEnabled(false);
    platform::GameObject& ant = E().Instantiate(t);
    ant.GetComponent<NPC>()->Init({{8.0f, -6.0f}, {8.0f, -7.0f}, {8.0f, -7.5f}}, "1", 0);
    platform::GameObject& fort = S().CreateObject("Fort");
    fort.AddComponent<Fort>();
    fort.CreateChild("EatableFlag").AddComponent<EatableFlag>();
    // Gives the new creature and the fort a frame to start before their markers are looked at.
    Frames(1);
    platform::GameObject& antFlag = *ant.FindChild("EatableFlag");
    platform::GameObject& fortFlag = *fort.FindChild("EatableFlag");

    struct Step {
        int points;  // in units of the multiplier
        bool antFlag, fortFlag;
    };
    const Step steps[] = {
        {1, true, true}, {8, false, true}, {30, false, false}, {-30, false, true}, {-9, true, true}};
    for (const Step& step : steps) {
        player->ApplyPoints(step.points);
        // Read right after the points, without a frame between, so the markers have to be updated
        // as part of the score change.
        EXPECT_EQ(antFlag.ActiveSelf(), step.antFlag) << "score " << player->Score();
        EXPECT_EQ(fortFlag.ActiveSelf(), step.fortFlag) << "score " << player->Score();
    }
}

// Each object has just one fault. The first has a child for character 1 but no level above it; the
// second is under the level but has no such child.
TEST_F(PlayerScoreTest, SetUpFaultsStopThePlayer) {
    // Empties the log so that the messages found below come from this test's own objects.
    Log::Instance().Clear();
    platform::GameObject& stray = S().CreateObject("Stray");
    stray.CreateChild("1");
    stray.AddComponent<Player>();
    EXPECT_TRUE(Log::Instance().Contains("The Player must be a child of a Level object"));
    platform::GameObject& noLook = levelObject->CreateChild("NoLook");
    noLook.AddComponent<Player>();
    EXPECT_TRUE(Log::Instance().Contains("The Player has no child for the character 1"));
}

}  // namespace
}  // namespace rv::test
