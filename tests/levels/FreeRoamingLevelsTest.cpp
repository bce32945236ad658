// The free-roaming levels after the meadow, from their scene files: each loads and gets ready
// with its line-up and its boss, its Story win comes when its state is reached and not before,
// Survive brings bosses on their intervals; Level4's riders and cart, Level5-1's slow; every
// fighter's spike or attack sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/FreeRoamingLevel.h"
#include "levels/Level3.h"
#include "levels/Level3_1.h"
#include "levels/Level4.h"
#include "levels/Level5.h"
#include "levels/Level5Outro.h"
#include "levels/Level5_1.h"
#include "levels/LevelSceneLoader.h"
#include "npc/NPC.h"
#include "npc/species/BossRaven.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/HedgehogSpike.h"
#include "npc/species/SpikeThrowerNPC.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "player/PlayerSpeedEffect.h"
#include "support/TestEngine.h"
#include "traps/CastleArrow.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"
#include "traps/CrystalTrap.h"
#include "traps/FortNPC.h"
#include "traps/GasTrap.h"
#include "ui/IntroCanvas.h"
#include "ui/Tutorial.h"

namespace rv::test {
namespace {

using platform::GameObject;

class FreeRoamingLevelsTest : public EngineTest {
protected:
    FreeRoamingLevelsTest() { CrossSceneParameters<LevelStart>::RemoveParam(); }
    ~FreeRoamingLevelsTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The play mode's tutorial, closed before it shows: the run starts with the intro's close.
    static void SkipTutorial(Level& level) {
        if (Tutorial* tutorial = level.TutorialScreen())
            tutorial->Close();
    }

    // Built from its scene file, the pre-cache delivered and the intro closed; null when it
    // does not get that far.
    Level* Play(const std::string& id, PlayMode mode = PlayMode::Story) {
        CrossSceneParameters<LevelStart>::SetParam({mode, id});
        if (!LevelSceneLoader::Build(S(), LevelSceneLoader::SceneAddress(id)))
            return nullptr;
        Level* built = S().Find("Level")->GetComponent<Level>();
        if (!built || !FramesUntil([&] { return built->spawnerPreCacheJobs == -1; }, 600))
            return nullptr;
        if (IntroCanvas* intro = built->loadingScreen.Get())
            intro->Close();
        SkipTutorial(*built);
        return FramesUntil([&] { return built->IsReady(); }, 120) ? built : nullptr;
    }

    std::vector<NPC*> Bosses() {
        std::vector<NPC*> found;
        for (NPC* npc : E().FindObjectsOfType<NPC>()) {
            const std::string& name = npc->Owner().Name();
            const std::string suffix = FreeRoamingLevel::BOSS_NAME_SUFFIX;
            if (!npc->Owner().IsTemplate() && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(npc);
        }
        return found;
    }

    size_t Live(const Level& level, const std::string& templateName) {
        const GameObject* proto = level.Template(templateName).Get();
        size_t n = 0;
        for (NPC* npc : E().FindObjectsOfType<NPC>())
            if (proto && !npc->Owner().IsTemplate() && npc->Owner().Name().rfind(proto->Name(), 0) == 0)
                ++n;
        return n;
    }

    static void ReachMaximumScore(Player& player) {
        while (!player.hasReachedMaxScore())
            player.Eat(10);
    }

    // A boss goes as an eaten creature does, at the end of the frame.
    void Remove(GameObject& o) {
        E().Destroy(o);
        Frames(1);
    }
};

const std::vector<const char*> HILLS{"moleNPC", "rabbitNPC", "hedgehogNPC", "wolfNPC", "bearNPC"};
const std::vector<const char*> CAMP{"wolfNPC", "bearNPC", "guardNPC", "giantNPC"};
const std::vector<const char*> CASTLE{"guardGroupNPC", "giantsGroupNPC", "horsemenGroupNPC", "dinoNPC"};

struct ReadyCase {
    const char* id;
    std::vector<const char*> lineUp;
};

class FreeRoamingReadyTest : public FreeRoamingLevelsTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(FreeRoamingReadyTest, LoadsGetsReadyWithItsLineUpAndPlaysWithoutErrors) {
    const ReadyCase& c = GetParam();
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(mode == PlayMode::Story ? "Story" : "Survive");
        RestartEngine();
        platform::Log::Instance().Clear();
        Level* level = Play(c.id, mode);
        ASSERT_NE(level, nullptr);
        EXPECT_NE(dynamic_cast<FreeRoamingLevel*>(level), nullptr);
        EXPECT_EQ(level->LevelID(), c.id);
        EXPECT_EQ(level->playMode(), mode);
        // The pre-computed population is in play, every species of the line-up among it.
        EXPECT_TRUE(level->preCachedPaths.empty());
        for (const char* name : c.lineUp)
            EXPECT_GT(Live(*level, name), 0u) << name;
        // The map's traps, made by the map import from the scene's trap theme.
        const size_t traps =
            E().FindObjectsOfType<GasTrap>().size() + E().FindObjectsOfType<CrystalTrap>().size();
        EXPECT_EQ(traps, 2u);
        Seconds(5.0f);
        EXPECT_EQ(platform::Log::Instance().ErrorCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeRoamingReadyTest,
                         ::testing::Values(ReadyCase{"Level3", HILLS}, ReadyCase{"Level3-1", HILLS},
                                           ReadyCase{"Level4", CAMP}, ReadyCase{"Level5", CASTLE},
                                           ReadyCase{"Level5-1", CASTLE}),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             std::erase(name, '-');
                             return name;
                         });

// The Story win: not before the maximum score, not while a boss the level needs gone lives.
TEST_F(FreeRoamingLevelsTest, Level3IsWonWithTheMaximumScoreOnceTheGuardIsGone) {
    auto* level = dynamic_cast<Level3*>(Play("Level3"));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGuard.Get() != nullptr; }, 120));
    NPC& guard = *level->bossGuard;
    EXPECT_FALSE(guard.Owner().IsTemplate());
    EXPECT_EQ(Bosses().size(), 1u);
    // It starts where the level says and runs toward the player.
    EXPECT_LT(platform::Vec2::Distance(guard.Owner().Position().XY(), Level3::BOSS_START), 1.5f);

    Remove(guard.Owner());
    Seconds(1.0f);
    EXPECT_FALSE(level->WinScreenShown()) << "the boss alone is not enough";
    ReachMaximumScore(*level->player);
    Frames(2);
    EXPECT_TRUE(level->WinScreenShown());
}

TEST_F(FreeRoamingLevelsTest, Level3WaitsForTheGuardWhileTheMaximumScoreIsHeld) {
    auto* level = dynamic_cast<Level3*>(Play("Level3"));
    ASSERT_NE(level, nullptr);
    ReachMaximumScore(*level->player);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGuard.Get() != nullptr; }, 120));
    Seconds(3.0f);
    EXPECT_FALSE(level->WinScreenShown());
    Remove(level->bossGuard->Owner());
    Frames(1);
    EXPECT_TRUE(level->WinScreenShown());
}

TEST_F(FreeRoamingLevelsTest, Level3_1NeedsBothTheGuardAndTheRavenGone) {
    auto* level = dynamic_cast<Level3_1*>(Play("Level3-1"));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGuard.Get() != nullptr; }, 120));
    ASSERT_NE(level->bossRaven.Get(), nullptr);
    EXPECT_LT(platform::Vec2::Distance(level->bossGuard->Owner().Position().XY(), Level3_1::BOSS_START),
              1.5f);
    ReachMaximumScore(*level->player);
    Remove(level->bossRaven->Owner());
    Frames(2);
    EXPECT_FALSE(level->WinScreenShown()) << "the guard is still about";
    Remove(level->bossGuard->Owner());
    Frames(1);
    EXPECT_TRUE(level->WinScreenShown());
}

TEST_F(FreeRoamingLevelsTest, Level3_1InSurviveHasBothBossesAndNoMoreLater) {
    auto* level = dynamic_cast<Level3_1*>(Play("Level3-1", PlayMode::Survive));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGuard.Get() != nullptr; }, 120));
    EXPECT_NE(level->bossRaven.Get(), nullptr);
    Seconds(60.0f);
    EXPECT_EQ(Bosses().size(), 1u);
    EXPECT_EQ(level->PendingBosses(), 0u);
}

TEST_F(FreeRoamingLevelsTest, Level4IsWonByTakingTheFortAtTheMaximumScore) {
    auto* level = dynamic_cast<Level4*>(Play("Level4"));
    ASSERT_NE(level, nullptr);
    FortNPC* fort = level->bossFort.Get();
    ASSERT_NE(fort, nullptr);
    EXPECT_TRUE(fort->Owner().ActiveSelf()) << "in the fight once the run starts";
    ReachMaximumScore(*level->player);
    Seconds(1.0f);
    EXPECT_FALSE(level->WinScreenShown());
    fort->OnTriggerEnter(*level->player->Owner().GetComponent<platform::Collider>());
    Seconds(0.5f);
    EXPECT_FALSE(level->WinScreenShown()) << "the fort is still falling";
    Seconds(FortNPC::DESTRUCTION_TIME);
    EXPECT_TRUE(fort->IsDestroyed());
    EXPECT_TRUE(level->WinScreenShown());
}

TEST_F(FreeRoamingLevelsTest, Level4HasTwoRidersOnLevelFivePathsAndACartStartedWithTheRun) {
    CrossSceneParameters<LevelStart>::SetParam({PlayMode::Story, "Level4"});
    ASSERT_TRUE(LevelSceneLoader::Build(S(), LevelSceneLoader::SceneAddress("Level4")));
    auto* level = S().Find("Level")->GetComponent<Level4>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }, 600));
    ASSERT_EQ(level->pathSpawners.size(), 1u);
    const PathSpawner& riders = level->pathSpawners.front();
    EXPECT_EQ(riders.ProtoNPC().maxNumberAllowed, Level4::HORSEMEN);
    EXPECT_FALSE(riders.isEnabled);
    ASSERT_FALSE(riders.PathList().empty());
    for (const NPCPath& path : riders.PathList())
        EXPECT_EQ(path.level, Level4::HORSEMEN_PATH_LEVEL);
    // The cart waits on its path until the run starts; the fort is out of the fight.
    NPC* cart = level->cart.Get();
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(cart->DoUpdates());
    EXPECT_FALSE(level->bossFort->Owner().ActiveSelf());

    level->loadingScreen->Close();
    SkipTutorial(*level);
    ASSERT_TRUE(FramesUntil([&] { return level->IsReady(); }, 120));
    EXPECT_TRUE(cart->DoUpdates());
    EXPECT_TRUE(riders.isEnabled);
    Seconds(6.0f);
    EXPECT_EQ(Live(*level, Level4::HORSEMAN_TEMPLATE), static_cast<size_t>(Level4::HORSEMEN));
}

TEST_F(FreeRoamingLevelsTest, Level4OnAMapWithoutACartPathSaysSoOnceAndPlaysOn) {
    std::ifstream in(std::string(RAVENOUS_ASSETS_DIR) + "/scenes/Level4.json");
    nlohmann::json data = nlohmann::json::parse(in);
    data["map"] = "maps/Level1.tmx";
    platform::Log::Instance().Clear();
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "Level4 on the meadow"));
    auto* level = S().Find("Level")->GetComponent<Level4>();
    ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }, 600));
    EXPECT_EQ(level->cart.Get(), nullptr);
    size_t said = 0;
    for (const std::string& line : platform::Log::Instance().Lines())
        said += line.find("for the cart") != std::string::npos;
    EXPECT_EQ(said, 1u);
    level->loadingScreen->Close();
    SkipTutorial(*level);
    EXPECT_TRUE(FramesUntil([&] { return level->IsReady(); }, 120));
}

TEST_F(FreeRoamingLevelsTest, Level5IsWonWithTheMaximumScoreOnceTheGolemIsGoneAndGoesOnToTheOutro) {
    auto* level = dynamic_cast<Level5*>(Play("Level5"));
    ASSERT_NE(level, nullptr);
    // The map import set up the castle's zone, its warning drawn from the map.
    const std::vector<CastleDangerZone*> zones = E().FindObjectsOfType<CastleDangerZone>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_NE(zones[0]->sprite.Get(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGolem.Get() != nullptr; }, 120));
    EXPECT_LT(platform::Vec2::Distance(level->bossGolem->Owner().Position().XY(), Level5::BOSS_START), 1.5f);
    ReachMaximumScore(*level->player);
    Seconds(1.0f);
    EXPECT_FALSE(level->WinScreenShown());
    Remove(level->bossGolem->Owner());
    Frames(1);
    EXPECT_TRUE(level->WinScreenShown());
    EXPECT_EQ(level->NextScene(), "Level5_outro");
}

TEST_F(FreeRoamingLevelsTest, Level5sZoneStrikesWithTheCastlesRingOfArrowsFromWhereTheMapMarksTheCastle) {
    ASSERT_NE(Play("Level5"), nullptr);
    const std::vector<CastleDangerZone*> zones = E().FindObjectsOfType<CastleDangerZone>();
    ASSERT_EQ(zones.size(), 1u);
    CastleDangerZone& zone = *zones[0];
    // The trap template's castle, taken into play on the map's "Castle" point (14, -4.5).
    CastleAttack* castle = zone.castle.Get();
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->Owner().InPlay());
    EXPECT_LT(platform::Vec2::Distance(castle->Owner().Position().XY(), {14.0f, -4.5f}), 0.01f);
    ASSERT_NE(castle->protoArrow.Get(), nullptr);
    EXPECT_NE(castle->attackBang, nullptr);
    EXPECT_NE(castle->attackArrows, nullptr);

    auto arrows = [&] {
        size_t n = 0;
        for (CastleArrow* a : E().FindObjectsOfType<CastleArrow>())
            n += a->Owner().InPlay() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(arrows(), 0u);
    // Before its fade-in the warning is not shown, whatever the player's size step did to the map's
    // materials.
    ASSERT_GT(zone.coolDownTimer, 1.0f);
    for (platform::Renderer* r : zone.sprite->GetComponentsInChildren<platform::Renderer>(true))
        EXPECT_FLOAT_EQ(r->GetMaterial().color.a, 0.0f) << r->Owner().Name();
    // The last moment of the warning's fade: the next frame strikes.
    zone.coolDownTimer = 0.0f;
    zone.fadeInTimer = CastleDangerZone::TIME_TO_FADE_IN - 0.001f;
    Frames(1);
    EXPECT_EQ(arrows(), static_cast<size_t>(CastleAttack::ARROWS));
    EXPECT_EQ(castle->Owner().GetComponent<platform::AudioSource>()->VoiceCount(), 2u);
    // They fly out 22 units and are gone.
    Seconds(4.0f);
    EXPECT_EQ(arrows(), 0u);
}

TEST_F(FreeRoamingLevelsTest, Level5_1IsWonWithTheMaximumScoreWhileTheGolemLivesAndSlowsThePlayerThroughout) {
    auto* level = dynamic_cast<Level5_1*>(Play("Level5-1"));
    ASSERT_NE(level, nullptr);
    Player& player = *level->player;
    const PlayerSpeedEffect slow(Level5_1::SLOW_SECONDS, Level5_1::SLOW_PERCENT, false, Level5_1::SLOW_TAG);
    EXPECT_TRUE(player.HasEffect(slow));
    // Kept, not stacked: one slow however many frames pass.
    const size_t effects = player.EffectsManager().EffectCount();
    Frames(120);
    EXPECT_EQ(player.EffectsManager().EffectCount(), effects);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGolem.Get() != nullptr; }, 120));
    Seconds(1.0f);
    EXPECT_FALSE(level->WinScreenShown());
    ReachMaximumScore(player);
    Frames(2);
    EXPECT_TRUE(level->WinScreenShown());
    EXPECT_NE(level->bossGolem.Get(), nullptr);
    EXPECT_EQ(level->NextScene(), "Level5_outro");
}

TEST_F(FreeRoamingLevelsTest, Level5sContinueOpensTheOutroWhoseContinueOpensTheLevelSelection) {
    E().RegisterScene(Level5Outro::SCENE_NAME, [](platform::Scene& s) { Level5Outro::Build(s); });
    E().RegisterScene(Level::NEXT_SCENE, [](platform::Scene& s) { s.CreateObject("SelectLevelStub"); });
    auto* level = dynamic_cast<Level5*>(Play("Level5"));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return level->bossGolem.Get() != nullptr; }, 120));
    ReachMaximumScore(*level->player);
    Remove(level->bossGolem->Owner());
    Frames(1);
    ASSERT_TRUE(level->WinScreenShown());
    level->StartRoutine(level->NextLevel());
    Frames(20);
    ASSERT_EQ(S().Find("Level"), nullptr);
    IntroCanvas* outro = E().FindObjectOfType<IntroCanvas>();
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(outro->nextScene, Level::NEXT_SCENE);
    ASSERT_NE(outro->goNext.Get(), nullptr);
    EXPECT_FALSE(outro->goBack->Owner().ActiveSelf()) << "only onward";
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    outro->goNext->onClick.Raise();
    Frames(20);
    EXPECT_NE(S().Find("SelectLevelStub"), nullptr);
}

// Survive: a new boss on each interval, the first at the start.
struct SurviveCase {
    const char* id;
    float interval;
};

class FreeRoamingSurviveTest : public FreeRoamingLevelsTest,
                               public ::testing::WithParamInterface<SurviveCase> {};

TEST_P(FreeRoamingSurviveTest, BringsANewBossOnEachInterval) {
    const SurviveCase& c = GetParam();
    Level* level = Play(c.id, PlayMode::Survive);
    ASSERT_NE(level, nullptr);
    // A boss that reaches the player would end the run.
    level->player->ApplyInvulnerability(1000.0f);
    ASSERT_TRUE(FramesUntil([&] { return Bosses().size() == 1u; }, 120));
    Seconds(c.interval - 1.0f);
    EXPECT_EQ(Bosses().size(), 1u);
    ASSERT_FALSE(level->WinScreenShown());
    ASSERT_TRUE(FramesUntil([&] { return Bosses().size() == 2u; }, 180));
    Seconds(c.interval - 1.5f);
    EXPECT_EQ(Bosses().size(), 2u);
    ASSERT_TRUE(FramesUntil([&] { return Bosses().size() == 3u; }, 180));
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeRoamingSurviveTest,
                         ::testing::Values(SurviveCase{"Level3", Level3::SURVIVE_BOSS_INTERVAL_SECONDS},
                                           SurviveCase{"Level5", Level5::SURVIVE_BOSS_INTERVAL_SECONDS},
                                           SurviveCase{"Level5-1", Level5::SURVIVE_BOSS_INTERVAL_SECONDS}),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             std::erase(name, '-');
                             return name;
                         });

// Every fighter of a shipped level has what its attack needs: each thrower its spike, each
// sound-making fighter its sound; and the level's thrower, met by the player, throws at them.
struct FighterCase {
    const char* id;
    const char* thrower;  // the template of its spike thrower, or null
};

class FreeRoamingFighterTest : public FreeRoamingLevelsTest,
                               public ::testing::WithParamInterface<FighterCase> {};

TEST_P(FreeRoamingFighterTest, ItsFightersHaveTheirPartsAndItsThrowerThrowsAtThePlayer) {
    const FighterCase& c = GetParam();
    platform::Log::Instance().Clear();
    Level* level = Play(c.id);
    ASSERT_NE(level, nullptr);
    size_t throwers = 0;
    for (SpikeThrowerNPC* npc : E().FindObjectsOfType<SpikeThrowerNPC>()) {
        const GameObject* spike = npc->protoSpike.Get();
        ASSERT_NE(spike, nullptr) << npc->Owner().Name();
        EXPECT_NE(spike->GetComponent<HedgehogSpike>(), nullptr) << npc->Owner().Name();
        ++throwers;
    }
    EXPECT_EQ(throwers > 0, c.thrower != nullptr);
    for (NPC* npc : E().FindObjectsOfType<NPC>()) {
        std::shared_ptr<platform::AudioClip> sound;
        if (auto* hedgehog = dynamic_cast<HedgehogNPC*>(npc))
            sound = hedgehog->attackSound;
        else if (auto* guard = dynamic_cast<GuardNPC*>(npc))
            sound = guard->attackSound;
        else if (auto* giant = dynamic_cast<GiantNPC*>(npc))
            sound = giant->attackSound;
        else
            continue;
        EXPECT_NE(sound, nullptr) << npc->Owner().Name();
        EXPECT_NE(npc->Owner().GetComponent<platform::AudioSource>(), nullptr) << npc->Owner().Name();
    }
    if (!c.thrower)
        return;

    const GameObject* proto = level->Template(c.thrower).Get();
    ASSERT_NE(proto, nullptr);
    SpikeThrowerNPC* thrower = nullptr;
    for (SpikeThrowerNPC* npc : E().FindObjectsOfType<SpikeThrowerNPC>())
        if (npc->Owner().InPlay() && npc->Owner().Name().rfind(proto->Name(), 0) == 0)
            thrower = npc;
    ASSERT_NE(thrower, nullptr);
    // Not made invulnerable: some throwers leave an untouchable player alone.
    Player& player = *level->player;
    auto flying = [&] {
        std::vector<HedgehogSpike*> out;
        for (HedgehogSpike* s : E().FindObjectsOfType<HedgehogSpike>())
            if (s->Owner().InPlay() && s->Enabled())
                out.push_back(s);
        return out;
    };
    // The player stands beside it until it has aimed and thrown.
    const platform::Vec2 offset{1.5f, 0.0f};
    ASSERT_TRUE(FramesUntil(
        [&] {
            player.Owner().SetPosition(thrower->Owner().Position().XY() + offset);
            return !flying().empty();
        },
        600));
    const platform::Vec2 from = thrower->Owner().Position().XY();
    const platform::Vec2 toPlayer = (player.Owner().Position().XY() - from).Normalized();
    float closest = -1.0f;
    for (HedgehogSpike* s : flying())
        closest = std::max(closest, platform::Vec2::Dot((s->destination.XY() - from).Normalized(), toPlayer));
    EXPECT_GT(closest, std::cos(0.1f));
    EXPECT_FALSE(platform::Log::Instance().Contains("no spike template to throw"));
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeRoamingFighterTest,
                         ::testing::Values(FighterCase{"Level3", "hedgehogNPC"},
                                           FighterCase{"Level3-1", "hedgehogNPC"},
                                           FighterCase{"Level4", nullptr}, FighterCase{"Level5", "dinoNPC"},
                                           FighterCase{"Level5-1", "dinoNPC"}),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace rv::test
