// The castle danger zones of the level scenes: which scenes set them up (the scene file's
// "dangerZones", else the level's own kind), and the trap gallery's zone, which warns and then
// strikes a player standing in it with its castle's arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level.h"
#include "levels/LevelSceneLoader.h"
#include "map/GridView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tiled/TiledMapComponent.h"
#include "player/Player.h"
#include "support/TestEngine.h"
#include "traps/CastleArrow.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"
#include "ui/IntroCanvas.h"
#include "ui/Tutorial.h"

namespace rv::test {
namespace {

using nlohmann::json;
using platform::GameObject;

constexpr const char* GALLERY = "TrapGallery";
// The gallery map's zone trigger and the spot inside it, beside the castle, where the player
// stands to be struck.
constexpr int GALLERY_ZONE_ID = 19;
constexpr platform::Vec2 IN_THE_ZONE{18.0f, -20.5f};

json SceneData(const std::string& id) {
    std::ifstream in(std::string(RAVENOUS_ASSETS_DIR) + "/" + LevelSceneLoader::SceneAddress(id));
    return json::parse(in);
}

class DangerZoneSceneTest : public EngineTest {
protected:
    DangerZoneSceneTest() { CrossSceneParameters<LevelStart>::RemoveParam(); }
    ~DangerZoneSceneTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    // Built from its scene file in Story mode, the pre-cache delivered, the intro and tutorial
    // closed.
    Level* Play(const std::string& id) {
        if (!LevelSceneLoader::Build(S(), LevelSceneLoader::SceneAddress(id)))
            return nullptr;
        Level* built = S().Find("Level")->GetComponent<Level>();
        if (!built || !FramesUntil([&] { return built->spawnerPreCacheJobs == -1; }, 600))
            return nullptr;
        if (IntroCanvas* intro = built->loadingScreen.Get())
            intro->Close();
        if (Tutorial* tutorial = built->TutorialScreen())
            tutorial->Close();
        return FramesUntil([&] { return built->IsReady(); }, 120) ? built : nullptr;
    }

    static float WarningAlpha(const CastleDangerZone& zone) {
        GameObject* warning = zone.sprite.Get();
        auto* r = warning ? warning->GetComponentInChildren<platform::Renderer>(true) : nullptr;
        return r ? r->GetMaterial().color.a : -1.0f;
    }
};

// The map's "dangerZone" objects alone set nothing up: the scene file names the setup, or the
// level's own kind (Level5's castle) holds. The castle is the scene file's, else the trap theme's.
TEST_F(DangerZoneSceneTest, TheSceneFileOrElseTheLevelDecidesWhetherTheMapsZonesAreSetUp) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(json&)> change;
        size_t zones;
        bool struckByACastle;
    };
    const Case cases[] = {
        {"the gallery names the castle setup", GALLERY, [](json&) {}, 1, true},
        {"the gallery without \"dangerZones\"", GALLERY, [](json& d) { d.erase("dangerZones"); }, 0, false},
        {"Level5 by its own kind, struck by its trap theme's castle", "Level5", [](json&) {}, 1, true},
        {"Level5 switched off", "Level5", [](json& d) { d["dangerZones"] = "none"; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        platform::Log::Instance().Clear();
        json data = SceneData(c.scene);
        c.change(data);
        ASSERT_TRUE(LevelSceneLoader::Build(S(), data, c.scene));
        // The map is set up on its first frame.
        Frames(2);
        const auto zones = E().FindObjectsOfType<CastleDangerZone>();
        ASSERT_EQ(zones.size(), c.zones);
        if (!zones.empty()) {
            EXPECT_NE(zones[0]->sprite.Get(), nullptr);
            EXPECT_EQ(zones[0]->castle.Get() != nullptr, c.struckByACastle);
        }
        EXPECT_EQ(platform::Log::Instance().ErrorCount(), 0u);
    }
}

TEST_F(DangerZoneSceneTest, TheGallerysZoneWarnsThenItsCastleStrikesThePlayerStandingInIt) {
    Level* level = Play(GALLERY);
    ASSERT_NE(level, nullptr);
    const auto zones = E().FindObjectsOfType<CastleDangerZone>();
    ASSERT_EQ(zones.size(), 1u);
    CastleDangerZone& zone = *zones[0];
    const auto* map = level->gridView->MapComponent();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(&zone.Owner(), map->FindMapObject(GALLERY_ZONE_ID));
    EXPECT_EQ(zone.coolDownTime, 6) << "the warning layer's \"dangerZoneTimeInterval\"";
    ASSERT_NE(zone.castle.Get(), nullptr);
    EXPECT_GE(WarningAlpha(zone), 0.0f) << "the warning is a drawn layer";

    // Early in a warning, the last ring's arrows gone.
    ASSERT_TRUE(FramesUntil(
        [&] {
            return zone.coolDownTimer <= 0.0f && zone.fadeInTimer > 0.0f && zone.fadeInTimer < 1.0f &&
                   E().FindObjectsOfType<CastleArrow>().empty();
        },
        900));
    Player& player = *level->player;
    player.Eat(10);
    player.Owner().SetPosition(IN_THE_ZONE);
    player.Owner().GetComponent<platform::Rigidbody>()->SetVelocity({});
    const int32_t before = player.Score();
    ASSERT_GT(before, 0);

    // The warning fades in and nothing strikes yet.
    float brightest = 0.0f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            brightest = std::max(brightest, WarningAlpha(zone));
            return zone.coolDownTimer > 0.0f;
        },
        300));
    EXPECT_GT(brightest, 0.9f);
    const auto inside = zone.Targets();
    EXPECT_NE(std::find(inside.begin(), inside.end(), static_cast<NPCTarget*>(&player)), inside.end());

    // Then the strike: the warning clears and the castle's ring flies out through the player.
    EXPECT_LT(WarningAlpha(zone), 0.05f);
    Frames(1);
    EXPECT_GT(E().FindObjectsOfType<CastleArrow>().size(), 100u);
    EXPECT_EQ(player.Score(), before) << "hurt by the arrows, not by the warning";
    ASSERT_TRUE(FramesUntil([&] { return player.Score() < before; }, 30));
    EXPECT_EQ(platform::Log::Instance().ErrorCount(), 0u);
}

}  // namespace
}  // namespace rv::test
