#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "fx/EatableFlag.h"
#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "map/GridView.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "npc/species/BossRaven.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/HedgehogSpike.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/SkunkAttackLine.h"
#include "npc/species/SkunkNPC.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "player/ArcAreaScale.h"
#include "player/Player.h"
#include "player/PlayerAbility100000.h"
#include "player/PlayerAbility111.h"
#include "player/PlayerAbility1111.h"
#include "player/PlayerAbility11111.h"
#include "player/PlayerAbility11112.h"
#include "player/PlayerAbility112.h"
#include "player/PlayerAbility1121.h"
#include "player/PlayerAbility11211.h"
#include "player/PlayerAbility11212.h"
#include "player/PlayerAbility12.h"
#include "player/PlayerAbility1211.h"
#include "player/PlayerAbilityArea.h"
#include "player/PlayerCamera.h"
#include "player/PlayerFireAbility.h"
#include "player/PlayerMove.h"
#include "player/PlayerSounds.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"
#include "traps/CastleArrow.h"
#include "traps/FortAttackLine.h"
#include "traps/FortNPC.h"
#include "ui/AbilityButton.h"
#include "ui/AbilityTimerBar.h"
#include "ui/IntroCanvas.h"
#include "ui/MedalCell.h"
#include "ui/ProgressBar.h"
#include "ui/Tutorial.h"
#include "ui/UserInfo.h"

using namespace rv;
using nlohmann::json;
using platform::GameObject;
using platform::Log;

namespace {

// Serves both as an asset address for Build and, behind the assets folder, as a path for reading
// the file directly.
constexpr const char* LEVEL1_FILE = "scenes/Level1.json";

json AssetJson(const std::string& address) {
    std::ifstream in(std::string(RAVENOUS_ASSETS_DIR) + "/" + address);
    return json::parse(in);
}

// Level1 with the shared characters written into the scene, as a scene's own list: the cases
// below spoil a character there.
json Level1Data() {
    json data = AssetJson(LEVEL1_FILE);
    const json characters = AssetJson("characters/characters.json");
    for (const auto& [key, value] : characters.items())
        data["player"][key] = value;
    return data;
}

class LevelSceneTest : public rv::test::EngineTest {
protected:
    // Both outlive a single test. A LevelStart record left behind could start the level in another
    // mode, and old log lines could satisfy a Contains check.
    LevelSceneTest() {
        CrossSceneParameters<LevelStart>::RemoveParam();
        Log::Instance().Clear();
    }
    ~LevelSceneTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    // Null both when the scene has no "Level" object and when that object carries no Level1, so
    // callers assert on the result before using it.
    Level1* BuiltLevel() {
        GameObject* o = S().Find("Level");
        return o ? o->GetComponent<Level1>() : nullptr;
    }
};

TEST_F(LevelSceneTest, Level1HasItsTemplatesPlayerMapViewAndHud) {
    ASSERT_TRUE(LevelSceneLoader::Build(S(), LEVEL1_FILE));
    Level1* level = BuiltLevel();
    ASSERT_NE(level, nullptr);

    struct Case {
        const char* name;
        int npcLevel;
    };
    const Case cases[] = {
        {"smallBeetleNPC", 1}, {"antNPC", 2},    {"grasshopperNPC", 2},
        {"beetleNPC", 3},      {"lizardNPC", 4}, {Level1::RAVEN_TEMPLATE, 6},
    };
    for (const Case& c : cases) {
        GameObject* t = level->Template(c.name).Get();
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->Name());
        EXPECT_TRUE(t->IsTemplate());
        EXPECT_EQ(t->Parent(), &level->Owner());
        NPC* npc = t->GetComponent<NPC>();
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->level, c.npcLevel);
        ASSERT_EQ(npc->targetsToFollow.size(), 1u);
        EXPECT_EQ(npc->targetsToFollow[0].Get(), &level->player->Owner());
        auto* renderer = t->GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->sprite, nullptr);
        EXPECT_NE(t->GetComponent<platform::Collider>(), nullptr);
        auto* body = t->GetComponent<platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Type(), platform::Rigidbody::BodyType::Dynamic);
        auto* animator = t->GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        // The trigger the creature fires when eaten.
        EXPECT_TRUE(animator->HasParameter("Remove"));
        EXPECT_NE(EatableFlag::Of(*t), nullptr);
    }
    // The raven's controller waits for the level's script to bring it into play.
    const platform::Handle<GameObject> raven = level->Template(Level1::RAVEN_TEMPLATE);
    BossRaven* boss = raven->GetComponent<BossRaven>();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->Enabled());
    EXPECT_NE(raven->GetComponent<RavenNPC>(), nullptr);
    EXPECT_TRUE(raven->GetComponent<platform::Animator>()->HasParameter("GoDown"));

    // A look per character; only the current one is shown.
    Player* player = level->player.Get();
    ASSERT_NE(player, nullptr);
    const int characters[] = {1,    11,    12,    111,   112,   121,   1111,  1121,
                              1211, 11111, 11112, 11211, 11212, 12111, 100000};
    for (int id : characters) {
        GameObject* look = player->Owner().FindChild(std::to_string(id));
        ASSERT_NE(look, nullptr) << id;
        EXPECT_EQ(look->ActiveSelf(), id == 1) << id;
        // Every character carries an ability with its statistics; the actions have a button.
        const auto* ability = look->GetComponent<PlayerAbility>();
        ASSERT_NE(ability, nullptr) << id;
        EXPECT_TRUE(look->GetComponent<platform::Animator>()->HasParameter(PlayerAbility::ABILITY_FLAG))
            << id;
        if (ability->HasAction()) {
            EXPECT_GT(ability->abilityCooldown, 0.0f) << id;
        }
    }
    EXPECT_EQ(player->Ability(), player->Owner().FindChild("1")->GetComponent<PlayerAbility>());
    // The areas the burst and the bite sweep strike through: off, carrying the player.
    auto abilityOf = [&](const char* id) {
        return player->Owner().FindChild(id)->GetComponent<PlayerAbility>();
    };
    EXPECT_NE(dynamic_cast<PlayerAbility100000*>(abilityOf("100000")), nullptr);
    EXPECT_NE(dynamic_cast<PlayerAbility11211*>(abilityOf("11211")), nullptr);
    EXPECT_NE(dynamic_cast<PlayerAbility11112*>(abilityOf("11112")), nullptr);
    EXPECT_NE(dynamic_cast<PlayerAbility121*>(abilityOf("121")), nullptr);
    for (const char* id : {"100000", "11211"}) {
        const PlayerAbility* ability = abilityOf(id);
        ASSERT_NE(ability->area.Get(), nullptr) << id;
        EXPECT_FALSE(ability->area->ActiveSelf()) << id;
        EXPECT_TRUE(ability->area->GetComponent<platform::Collider>()->IsTrigger()) << id;
    }
    // Only the bite sweep's box meets map things as the player would.
    EXPECT_EQ(abilityOf("100000")->area->GetComponent<PlayerAbilityArea>(), nullptr);
    const auto* carrier = abilityOf("11211")->area->GetComponent<PlayerAbilityArea>();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->CarriedPlayer(), player);
    // Character 1 has no action: its button stays hidden.
    const auto* abilityButton = S().FindObjectOfType<AbilityButton>();
    ASSERT_NE(abilityButton, nullptr);
    EXPECT_EQ(abilityButton->button->Owner().Name(), AbilityButton::BUTTON_NAME);
    EXPECT_EQ(S().Find(AbilityButton::BUTTON_NAME), nullptr);
    EXPECT_NE(dynamic_cast<AbilityTimerBar*>(player->Owner().GetComponent<PlayerMove>()->abilityTimer.Get()),
              nullptr);

    // What the fire, arc and shockwave characters throw: templates out of play, a hidden head.
    for (const char* id : {"111", "1111", "11111"}) {
        const auto* fire = dynamic_cast<PlayerAbility111*>(abilityOf(id));
        ASSERT_NE(fire, nullptr) << id;
        ASSERT_NE(fire->fireTemplate.Get(), nullptr) << id;
        EXPECT_TRUE(fire->fireTemplate->IsTemplate()) << id;
        EXPECT_NE(fire->fireTemplate->GetComponent<PlayerFireAbility>(), nullptr) << id;
        EXPECT_TRUE(fire->fireTemplate->GetComponent<platform::Collider>()->IsTrigger()) << id;
    }
    EXPECT_EQ(dynamic_cast<PlayerAbility111*>(abilityOf("11111"))->fireNumber(), 17);
    for (const char* id : {"112", "1121", "11212"}) {
        const auto* freezing = dynamic_cast<PlayerAbility112*>(abilityOf(id));
        ASSERT_NE(freezing, nullptr) << id;
        ASSERT_NE(freezing->arcTemplate.Get(), nullptr) << id;
        const auto* arc = freezing->arcTemplate->GetComponent<ArcAreaScale>();
        ASSERT_NE(arc, nullptr) << id;
        EXPECT_GT(arc->angle, 0.0f) << id;
        EXPECT_GT(arc->freezeTimeBigger, 0.0f) << id;
    }
    const auto* shock = dynamic_cast<PlayerAbility1211*>(abilityOf("1211"));
    ASSERT_NE(shock, nullptr);
    ASSERT_NE(shock->head.Get(), nullptr);
    EXPECT_FALSE(shock->head->ActiveSelf());
    ASSERT_NE(shock->head->GetComponent<PlayerAbilityArea>(), nullptr);
    EXPECT_EQ(shock->head->GetComponent<PlayerAbilityArea>()->CarriedPlayer(), player);

    GridView* view = level->gridView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->level.Get(), level);
    EXPECT_EQ(view->smallGridScale, 4);
    EXPECT_EQ(view->largeGridScale, 2);
    EXPECT_NE(S().FindObjectOfType<PlayerCamera>(), nullptr);
    EXPECT_NE(level->Owner().GetComponent<ProgressBar>(), nullptr);
    ASSERT_NE(level->loadingScreen.Get(), nullptr);
    EXPECT_NE(level->loadingScreen->goNext.Get(), nullptr);
    EXPECT_NE(level->loadingScreen->loading.Get(), nullptr);
    EXPECT_NE(level->timeCounter.Get(), nullptr);
    EXPECT_NE(level->nextLevel.Get(), nullptr);
    ASSERT_NE(level->winScreen.Get(), nullptr);
    EXPECT_FALSE(level->winScreen->ActiveSelf());
    // A player's HUD has no debug switch (it comes with --debug).
    EXPECT_EQ(level->debugMode.Get(), nullptr);

    // The win panel's summary and medal, complete enough to show a result.
    const UserInfo* info = level->winScreen->GetComponentInChildren<UserInfo>(true);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->userName.Get() && info->bestTime.Get() && info->rank.Get() && info->userpic.Get());
    const MedalCell* medal = level->winScreen->GetComponentInChildren<MedalCell>(true);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->levelID, "Level1");
    EXPECT_TRUE(medal->gold && medal->silver && medal->bronze);
    EXPECT_NE(medal->Owner().GetComponent<platform::Image>(), nullptr);

    // The sounds named in the scene file, on the player's own audio source.
    const PlayerSounds* sounds = player->Owner().GetComponent<PlayerSounds>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(player->Owner().GetComponent<platform::AudioSource>(), nullptr);
    const struct {
        const std::shared_ptr<platform::AudioClip>& clip;
        const char* name;
    } clips[] = {{sounds->eat, "eat"},
                 {sounds->hit, "hit"},
                 {sounds->good_effect, "effect"},
                 {sounds->bad_effect, "effect"}};
    for (const auto& c : clips) {
        ASSERT_NE(c.clip, nullptr) << c.name;
        EXPECT_EQ(c.clip->Name(), c.name);
    }
}

// Creatures watch creatures: by species class, by level, as bosses; a name that covers
// nothing of the scene is logged and watches nothing.
TEST_F(LevelSceneTest, CreaturesWatchCreaturesBySpeciesLevelAndBoss) {
    json data = Level1Data();
    for (json& c : data["creatures"]) {
        if (c["template"] == "lizardNPC")
            c["watch"] = {"Player", "BeetleNPC", "CreaturesOfLevel2", "Bosses"};
        if (c["template"] == "beetleNPC")
            c["watch"] = {"WolfNPC"};
    }
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "watching.json"));
    Level1* level = BuiltLevel();
    ASSERT_NE(level, nullptr);
    std::vector<GameObject*> watched;
    for (const auto& h : level->Template("lizardNPC")->GetComponent<NPC>()->targetsToFollow)
        watched.push_back(h.Get());
    const std::vector<GameObject*> expected{
        &level->player->Owner(), level->Template("beetleNPC").Get(), level->Template("antNPC").Get(),
        level->Template("grasshopperNPC").Get(), level->Template(Level1::RAVEN_TEMPLATE).Get()};
    EXPECT_EQ(watched, expected);
    EXPECT_TRUE(level->Template("beetleNPC")->GetComponent<NPC>()->targetsToFollow.empty());
    EXPECT_TRUE(
        Log::Instance().Contains("\"beetleNPC\" watches \"WolfNPC\", which nothing of this scene is"));
}

// Forts and castle arrows by their watch names: the scene's fort, the castle theme's arrow.
TEST_F(LevelSceneTest, CreaturesWatchTheFortAndTheCastlesArrows) {
    json data = Level1Data();
    data["traps"] = "castle";
    data["fort"] = {{"at", {10.0, -10.0}},
                    {"sheet", "species/fort"},
                    {"dome", "species/fort_dome"},
                    {"line", "species/fort_line"},
                    {"volley", "species/fort_volley"}};
    for (json& c : data["creatures"])
        if (c["template"] == "lizardNPC")
            c["watch"] = {"Forts", "CastleArrows"};
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "structures.json"));
    Level1* level = BuiltLevel();
    ASSERT_NE(level, nullptr);
    const auto& watched = level->Template("lizardNPC")->GetComponent<NPC>()->targetsToFollow;
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_NE(watched[0]->GetComponent<FortNPC>(), nullptr);
    EXPECT_TRUE(watched[1]->IsTemplate());
    EXPECT_NE(watched[1]->GetComponent<CastleArrow>(), nullptr);
}

// A scene with fighters: their sheets from a second file, a thrower's spike and sound, the
// skunk's line prototype waiting out of play.
TEST_F(LevelSceneTest, FightersGetTheirSpikesSoundsAnimatorsAndTheSkunksLine) {
    json data = Level1Data();
    data["sheets"] = {data["sheets"], "fighters/sheets.json"};
    data["creatures"].push_back({{"template", "hedgehogNPC"},
                                 {"species", "HedgehogNPC"},
                                 {"level", 2},
                                 {"sheet", "hedgehog"},
                                 {"spike", {{"sheet", "spike"}, {"speed", 5.0}}},
                                 {"attackSound", "fighters/hedgehog_attack.wav"},
                                 {"watch", {"Player"}}});
    data["skunkAttackLine"] = {
        {"sheet", "attack_line"}, {"bang", "bang"}, {"sound", "fighters/skunk_bang.wav"}};
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "fighters.json"));
    Level1* level = BuiltLevel();
    ASSERT_NE(level, nullptr);
    auto* hedgehog = level->Template("hedgehogNPC")->GetComponent<HedgehogNPC>();
    ASSERT_NE(hedgehog, nullptr);
    EXPECT_NE(hedgehog->attackSound, nullptr);
    GameObject* spike = hedgehog->protoSpike.Get();
    ASSERT_NE(spike, nullptr);
    EXPECT_TRUE(spike->IsTemplate());
    ASSERT_NE(spike->GetComponent<HedgehogSpike>(), nullptr);
    EXPECT_FALSE(spike->GetComponent<HedgehogSpike>()->Enabled());
    EXPECT_FLOAT_EQ(spike->GetComponent<HedgehogSpike>()->speed, 5.0f);
    const auto* animator = hedgehog->Owner().GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(animator->Controller()->FindState("Aim"), nullptr);
    EXPECT_TRUE(animator->HasParameter("Achtung"));
    GameObject* line = level->Owner().FindChild(SkunkNPC::LINE_PROTOTYPE);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->ActiveSelf());
    ASSERT_NE(line->GetComponent<SkunkAttackLine>(), nullptr);
    EXPECT_NE(line->GetComponent<SkunkAttackLine>()->protoBang.Get(), nullptr);
}

// The fort's line may be given fixed ends: a line aimed from one to the other lies between
// them; a bad end is logged and the line keeps aiming from the fort.
TEST_F(LevelSceneTest, TheFortsLineTakesItsFixedEndsFromTheSceneOrLogsABadOne) {
    const json fort = {
        {"at", {10.0, -10.0}},         {"sheet", "species/fort"},         {"dome", "species/fort_dome"},
        {"line", "species/fort_line"}, {"volley", "species/fort_volley"}, {"startPoint", {4.0, -6.0}},
        {"endPoint", {10.0, -14.0}}};
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* line;  // logged; none: the ends are taken
    };
    const Case cases[] = {
        {"both ends", [](json&) {}, nullptr},
        {"an end of no numbers", [](json& f) { f["startPoint"] = "north"; },
         "the fort's \"startPoint\" needs two numbers, not \"north\"; its line aims from the fort"},
        {"an end of one number", [](json& f) { f["endPoint"] = {3.0}; },
         "the fort's \"endPoint\" needs two numbers, not [3.0]"},
        {"one end only", [](json& f) { f.erase("endPoint"); },
         "the fort's line needs both \"startPoint\" and \"endPoint\"; it aims from the fort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Log::Instance().Clear();
        json data = Level1Data();
        data["fort"] = fort;
        c.spoil(data["fort"]);
        ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "fort.json"));
        GameObject* proto = BuiltLevel()->Owner().FindChild("FortLine");
        ASSERT_NE(proto, nullptr);
        const auto* aim = proto->GetComponent<FortAttackLine>();
        ASSERT_NE(aim, nullptr);
        if (c.line) {
            EXPECT_TRUE(Log::Instance().Contains(c.line));
            EXPECT_EQ(aim->startPoint.Get(), nullptr);
            EXPECT_EQ(aim->endPoint.Get(), nullptr);
            EXPECT_EQ(FortAttackLine::InstantiateBetweenPoints(*proto, nullptr, 1.0f), nullptr);
            continue;
        }
        ASSERT_NE(aim->startPoint.Get(), nullptr);
        ASSERT_NE(aim->endPoint.Get(), nullptr);
        GameObject* line = FortAttackLine::InstantiateBetweenPoints(*proto, nullptr, 1.0f);
        ASSERT_NE(line, nullptr);
        Frames(1);
        const platform::Vec2 a{4.0f, -6.0f}, b{10.0f, -14.0f};
        // Centred between the ends, its local y laid along them and stretched to reach both.
        EXPECT_LT(platform::Vec2::Distance(line->Position().XY(), {7.0f, -10.0f}), 1e-4f);
        const platform::Vec2 along = (b - a) / platform::Vec2::Distance(a, b);
        const platform::Vec2 up = line->Up();
        EXPECT_NEAR(std::abs(up.x * along.x + up.y * along.y), 1.0f, 1e-4f);
        EXPECT_NEAR(line->LocalScale().y, platform::Vec2::Distance(a, b) / 2.0f, 1e-4f);
        const auto* placed = line->GetComponent<FortAttackLine>();
        EXPECT_LT(platform::Vec2::Distance(placed->start.XY(), a), 1e-4f);
        EXPECT_LT(platform::Vec2::Distance(placed->end.XY(), b), 1e-4f);
    }
}

// A sound that cannot be found is not an error of the scene: Build still succeeds, the one field
// stays null and the other sounds load as usual. A malformed sound entry is different and is
// refused, as the next test shows.
TEST_F(LevelSceneTest, ASoundThatDoesNotLoadIsLoggedAndStaysSilent) {
    json data = Level1Data();
    data["player"]["sounds"]["hit"] = "level1/no_such_sound.wav";
    ASSERT_TRUE(LevelSceneLoader::Build(S(), data, "quiet.json"));
    EXPECT_TRUE(Log::Instance().Contains("Asset not found: 'level1/no_such_sound.wav'"));
    const PlayerSounds* sounds = BuiltLevel()->player->Owner().GetComponent<PlayerSounds>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->hit, nullptr);
    EXPECT_NE(sounds->eat, nullptr);
}

TEST_F(LevelSceneTest, BadFilesAreLoggedAndLeaveTheSceneEmpty) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* line;
    };
    const Case cases[] = {
        {"unknown level", [](json& d) { d["level"] = "Level99"; }, "unknown level \"Level99\""},
        {"unknown species", [](json& d) { d["creatures"][2]["species"] = "DragonNPC"; },
         "unknown species \"DragonNPC\""},
        {"a line-up template missing", [](json& d) { d["creatures"][0]["template"] = "wolfNPC"; },
         "Level1's line-up needs the creature template \"smallBeetleNPC\""},
        {"two templates of one name", [](json& d) { d["creatures"][1]["template"] = "smallBeetleNPC"; },
         "two creature templates are named \"smallBeetleNPC\""},
        {"no map", [](json& d) { d.erase("map"); }, "missing \"map\""},
        {"missing map file", [](json& d) { d["map"] = "maps/Nowhere.tmx"; }, "cannot find the map"},
        {"watching a creature", [](json& d) { d["creatures"][3]["watch"] = {"Ant"}; }, "not \"Ant\""},
        {"no characters", [](json& d) { d["player"]["characters"] = json::array(); },
         "the player has no characters"},
        {"unknown sheet", [](json& d) { d["creatures"][1]["sheet"] = "wolf"; }, "unknown sheet \"wolf\""},
        {"level of the wrong type", [](json& d) { d["creatures"][0]["level"] = "one"; },
         "LevelSceneLoader: bad.json:"},
        {"unknown sound", [](json& d) { d["player"]["sounds"]["burp"] = "level1/eat.wav"; },
         "unknown player sound \"burp\""},
        {"sound without an address", [](json& d) { d["player"]["sounds"]["eat"] = 3; },
         "the player sound \"eat\" needs an asset address"},
        {"a character without a number", [](json& d) { d["player"]["characters"][0] = json::object(); },
         "a character needs a whole-number \"id\""},
        {"two characters of one number", [](json& d) { d["player"]["characters"][1]["id"] = 1; },
         "two characters are numbered 1"},
        {"unknown ability", [](json& d) { d["player"]["characters"][2]["ability"] = "PlayerAbility999"; },
         "character 12: unknown ability class \"PlayerAbility999\""},
        {"negative cool-down", [](json& d) { d["player"]["characters"][2]["abilityCooldown"] = -1; },
         "character 12: \"abilityCooldown\" needs a number of seconds, 0 or more"},
        {"speed of the wrong type", [](json& d) { d["player"]["characters"][2]["speed"] = "fast"; },
         "character 12: \"speed\" needs a whole number"},
        {"area of no shape",
         [](json& d) {
             d["player"]["characters"][2]["area"] = {{"radius", 2}};
         },
         "character 12: an area's \"shape\" is \"circle\" or \"box\""},
        {"box of no size",
         [](json& d) {
             d["player"]["characters"][2]["area"] = {{"shape", "box"}};
         },
         "character 12: a box area's \"size\" needs two numbers"},
        {"circle of no radius",
         [](json& d) {
             d["player"]["characters"][2]["area"] = {{"shape", "circle"}, {"radius", 0}};
         },
         "character 12: a circle area needs a positive \"radius\""},
        {"fireball of no sheet",
         [](json& d) {
             d["player"]["characters"][3]["fireball"] = {{"radius", 0.5}};
         },
         "character 111: \"fireball\" needs a \"sheet\""},
        {"head of an unknown sheet", [](json& d) { d["player"]["characters"][8]["head"]["sheet"] = "halo"; },
         "unknown sheet \"halo\""},
        {"arc of no opening", [](json& d) { d["player"]["characters"][4]["arc"].erase("angle"); },
         "character 112: the arc needs a number \"angle\""},
        {"unknown danger zones", [](json& d) { d["dangerZones"] = "moat"; },
         "\"dangerZones\" is \"castle\", \"zones\" or \"none\", not \"moat\""},
        {"castle of an unknown sheet",
         [](json& d) {
             d["castle"] = {{"at", {10, -10}}, {"sheet", "species/keep"}, {"arrow", "species/castle_arrow"}};
         },
         "unknown sheet \"species/keep\""},
        {"castle standing nowhere",
         [](json& d) {
             d["castle"] = {{"at", "gate"}, {"sheet", "species/castle"}, {"arrow", "species/castle_arrow"}};
         },
         "the castle's \"at\" needs two numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Log::Instance().Clear();
        json data = Level1Data();
        c.spoil(data);
        EXPECT_FALSE(LevelSceneLoader::Build(S(), data, "bad.json"));
        EXPECT_TRUE(Log::Instance().Contains(std::string("LevelSceneLoader: bad.json: ")));
        EXPECT_TRUE(Log::Instance().Contains(c.line));
        Frames(2);
        EXPECT_EQ(S().RootCount(), 0u);
    }
}

// The shipped level scenes list no characters of their own: each plays every character with
// the ability, action parts and look of the one characters file.
TEST_F(LevelSceneTest, EveryLevelSceneGivesEachCharacterItsAbilityActionAndLook) {
    enum Part { none, fireball, arc, head, area };
    struct Character {
        int id;
        std::type_index ability;
        Part part;
    };
    const Character characters[] = {
        {1, typeid(PlayerAbility), none},
        {11, typeid(PlayerAbility), none},
        {12, typeid(PlayerAbility12), none},
        {111, typeid(PlayerAbility111), fireball},
        {112, typeid(PlayerAbility112), arc},
        {121, typeid(PlayerAbility121), none},
        {1111, typeid(PlayerAbility1111), fireball},
        {1121, typeid(PlayerAbility1121), arc},
        {1211, typeid(PlayerAbility1211), head},
        {11111, typeid(PlayerAbility11111), fireball},
        {11112, typeid(PlayerAbility11112), none},
        {11211, typeid(PlayerAbility11211), area},
        {11212, typeid(PlayerAbility11212), arc},
        {12111, typeid(PlayerAbility), none},
        {100000, typeid(PlayerAbility100000), area},
    };
    // Each level starts as a different character with an action, as --character would.
    const std::pair<const char*, int> levels[] = {
        {"Level1", 1121}, {"Level3", 111},     {"Level3-1", 112},     {"Level4", 1111},
        {"Level5", 1211}, {"Level5-1", 11212}, {"TrapGallery", 11211}};
    const json sheets = AssetJson("characters/sheets.json");
    for (const auto& [level, current] : levels) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(AssetJson(LevelSceneLoader::SceneAddress(level)).at("player").contains("characters"));
        RestartEngine();
        // The profile belongs to the engine, as --character sets it.
        PlayerData::Instance().player.currentCharacter = static_cast<CharacterID>(current);
        ASSERT_TRUE(LevelSceneLoader::Build(S(), LevelSceneLoader::SceneAddress(level)));
        Frames(1);
        Player* player = S().FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        for (const Character& c : characters) {
            const std::string id = std::to_string(c.id);
            SCOPED_TRACE(id);
            GameObject* look = player->Owner().FindChild(id);
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->ActiveSelf(), c.id == current);
            PlayerAbility* ability = look->GetComponent<PlayerAbility>();
            ASSERT_NE(ability, nullptr);
            EXPECT_EQ(std::type_index(typeid(*ability)), c.ability);
            EXPECT_EQ(ability->HasAction(), c.ability != typeid(PlayerAbility));
            // Its own sheet's first frame, untinted: not the scene's placeholder.
            const auto* renderer = look->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(renderer->sprite, nullptr);
            EXPECT_EQ(renderer->sprite->Rect().w, sheets.at(id).at("frameWidth").get<int>());
            EXPECT_EQ(renderer->color, platform::Color::White());
            auto* fire = dynamic_cast<PlayerAbility111*>(ability);
            auto* freezing = dynamic_cast<PlayerAbility112*>(ability);
            auto* shock = dynamic_cast<PlayerAbility1211*>(ability);
            EXPECT_EQ(fire && fire->fireTemplate.Get() && fire->fireTemplate->IsTemplate(),
                      c.part == fireball);
            EXPECT_EQ(freezing && freezing->arcTemplate.Get(), c.part == arc);
            EXPECT_EQ(shock && shock->head.Get(), c.part == head);
            EXPECT_EQ(ability->area.Get() != nullptr, c.part == area);
        }
        EXPECT_EQ(player->Ability(),
                  player->Owner().FindChild(std::to_string(current))->GetComponent<PlayerAbility>());
        // The HUD has the button that shows for an action.
        EXPECT_NE(S().FindObjectOfType<AbilityButton>(true), nullptr);
    }
}

// Without a list of its own a scene needs the characters file; a broken one is named, not played.
TEST_F(LevelSceneTest, ABrokenCharactersFileIsLoggedAndLeavesTheSceneEmpty) {
    const json good = AssetJson("characters/characters.json");
    json unknownAbility = good;
    unknownAbility["characters"][3]["ability"] = "PlayerAbility999";
    json unknownLook = good;
    unknownLook["looks"]["111"]["sheet"] = "nobody";
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"empty", "", "the characters \"characters/characters.json\" are not valid JSON"},
        {"cut short", good.dump().substr(0, 200), "are not valid JSON"},
        {"a list", "[]", "characters/characters.json: needs an object with \"characters\""},
        {"no characters", "{\"looks\": {}}", "characters/characters.json: missing \"characters\""},
        {"characters empty", "{\"characters\": []}",
         "characters/characters.json: the player has no characters"},
        {"unknown ability", unknownAbility.dump(),
         "characters/characters.json: character 111: unknown ability class \"PlayerAbility999\""},
        {"unknown look", unknownLook.dump(), "characters/characters.json: unknown sheet \"nobody\""},
        {"unreadable look sheets", "{\"characters\": [{\"id\": 1}], \"lookSheets\": \"nowhere/sheets.json\"}",
         "cannot read the sheets \"nowhere/sheets.json\""},
    };
    const std::filesystem::path root = dir.Path() / "assets";
    std::filesystem::create_directories(root / "characters");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        platform::Assets::Of(E()).AddRoot(root);
        Log::Instance().Clear();
        std::ofstream(root / "characters" / "characters.json") << c.text;
        EXPECT_FALSE(LevelSceneLoader::Build(S(), "scenes/Level3.json"));
        EXPECT_TRUE(Log::Instance().Contains("LevelSceneLoader: scenes/Level3.json: ")) << c.line;
        EXPECT_TRUE(Log::Instance().Contains(c.line)) << c.line;
        Frames(2);
        EXPECT_EQ(S().RootCount(), 0u);
    }
    // Looks belong with their characters: a scene giving looks alone is told so.
    RestartEngine();
    json data = AssetJson("scenes/Level3.json");
    data["player"]["looks"] = good.at("looks");
    EXPECT_FALSE(LevelSceneLoader::Build(S(), data, "looks.json"));
    EXPECT_TRUE(
        Log::Instance().Contains("the player's \"looks\" come only with the scene's own \"characters\""));
}

// Covers the two ways a file can fail before its contents are looked at: it cannot be read, or it
// is not JSON.
TEST_F(LevelSceneTest, UnreadableFilesAreLogged) {
    EXPECT_FALSE(LevelSceneLoader::Build(S(), "scenes/NoSuchLevel.json"));
    EXPECT_TRUE(Log::Instance().Contains("LevelSceneLoader: scenes/NoSuchLevel.json: cannot read the file"));

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ravenous-scene-test";
    std::filesystem::create_directories(folder);
    const std::string broken = (folder / "broken_scene.json").string();
    // Build looks files up by address, so the temporary folder is added as a root. The file can
    // then be named without its path.
    platform::Assets::Of(E()).AddRoot(folder);
    {
        // The inner block closes the stream, which writes out its buffer before Build reads the
        // file.
        std::ofstream out(broken);
        // Ends after a comma with the object still open, so the parser runs out of input.
        out << "{\"level\": \"Level1\", ";
    }
    EXPECT_FALSE(LevelSceneLoader::Build(S(), "broken_scene.json"));
    EXPECT_TRUE(Log::Instance().Contains("LevelSceneLoader: broken_scene.json: not valid JSON"));
    std::remove(broken.c_str());
    Frames(1);
    EXPECT_EQ(S().RootCount(), 0u);
}

TEST_F(LevelSceneTest, Level1BuildsItsGridsAndLeavesLoadingOnceTheIntroIsConfirmed) {
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RestartEngine();
        // What --survive hands over; Story runs without a record.
        if (mode == PlayMode::Survive)
            CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
        ASSERT_TRUE(LevelSceneLoader::Build(S(), LEVEL1_FILE));
        Level1* level = BuiltLevel();
        ASSERT_NE(level, nullptr);
        GridView* view = level->gridView.Get();
        int frames = 0;
        for (; frames < 600 && level->spawnerPreCacheJobs != -1; ++frames)
            Frames(1);
        ASSERT_EQ(level->spawnerPreCacheJobs, -1) << "pre-computation still running after " << frames;
        // A quarter second at 60 Hz: headless, the count does not depend on the machine.
        EXPECT_LE(frames, 15) << "the intro could be confirmed only after " << frames << " frames";
        ASSERT_NE(view->smallGrid, nullptr);
        ASSERT_NE(view->largeGrid, nullptr);
        EXPECT_EQ(view->loadingGroup, -1);
        EXPECT_FALSE(level->loadingScreen->loading->ActiveSelf());
        EXPECT_FALSE(level->IsReady());

        level->loadingScreen->Close();
        Frames(70);
        // The play mode's tutorial stands between the intro and play.
        Tutorial* tutorial = level->TutorialScreen();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(tutorial->Owner().ActiveInHierarchy());
        EXPECT_FALSE(level->IsReady());
        tutorial->Close();
        Frames(1);
        EXPECT_TRUE(level->IsReady());
        EXPECT_EQ(level->playMode(), mode);
        // The pre-computed creatures are in play; only Story has the raven to beat.
        size_t live = 0;
        for (NPC* npc : E().FindObjectsOfType<NPC>())
            live += npc->Owner().IsTemplate() ? 0 : 1;
        EXPECT_GE(live, 12u + 9u + 5u + 3u + 2u);
        EXPECT_EQ(level->bossRaven.Get() != nullptr, mode == PlayMode::Story);
        Frames(120);
        EXPECT_GT(level->timeSpent, 1.5f);
        EXPECT_FALSE(level->WinScreenShown());
    }
}

TEST_F(LevelSceneTest, ThePlayerEatsASmallBeetleItTouches) {
    ASSERT_TRUE(LevelSceneLoader::Build(S(), LEVEL1_FILE));
    Level1* level = BuiltLevel();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 600 && level->spawnerPreCacheJobs != -1; ++i)
        Frames(1);
    level->loadingScreen->Close();
    level->TutorialScreen()->Close();
    Frames(70);
    ASSERT_TRUE(level->IsReady());
    Player* player = level->player.Get();
    auto& audio = dynamic_cast<platform::SilentAudioBackend&>(platform::AudioSystem::Of(E()).Backend());
    const size_t playsBefore = audio.PlayCount();
    NPC* prey = nullptr;
    for (NPC* npc : E().FindObjectsOfType<NPC>())
        if (!npc->Owner().IsTemplate() && npc->level == 1)
            prey = npc;
    ASSERT_NE(prey, nullptr);
    const int reward = prey->GetSpecies().killExp;
    const platform::Vec3 at = prey->GetPosition();
    const platform::Handle<NPC> eaten(prey);
    player->Owner().SetPosition(platform::Vec2{at.x, at.y});
    Frames(30);
    // Templates, layers and bodies as built let the two meet.
    EXPECT_EQ(player->Score(), reward * Level::ScoreMutiplier);
    // Once its removal has played the prey leaves the scene, so the spawners can replace it.
    Frames(30);
    EXPECT_FALSE(eaten.Exists());
    // The scene file's eating sound, once.
    EXPECT_EQ(audio.PlayCount(), playsBefore + 1);
    EXPECT_EQ(audio.LastClip(), "eat");
}

}  // namespace
