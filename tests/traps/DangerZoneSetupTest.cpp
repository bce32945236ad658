// The map import's danger zones: Level5's one castle zone from the map's last sprite and
// collider, and Level4-1's zones, one per sprite on the collider it points at, banging with the
// bombard's bang.
#include <gtest/gtest.h>

#include "map/GridView.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledMapLoader.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "support/TestEngine.h"
#include "traps/Bombard.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"
#include "traps/DangerZoneSetup.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Objects 1 and 2 are zones' colliders, 3 and 4 sprites pointing at them (3 with an interval),
// 5 a sprite pointing at nothing, 6 an obstacle.
constexpr const char* MAP = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="10" height="10"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="2" nextobjectid="7">
 <objectgroup id="1" name="Zones">
  <object id="1" name="ZoneA" x="0" y="0" width="96" height="96">
   <properties><property name="dangerZone" value="collider"/></properties>
  </object>
  <object id="2" name="ZoneB" x="128" y="128" width="96" height="96">
   <properties><property name="dangerZone" value="collider"/></properties>
  </object>
  <object id="3" name="WarnA" x="0" y="0" width="96" height="96">
   <properties><property name="dangerZone" value="sprite"/><property name="pointer" type="int" value="1"/>
    <property name="dangerZoneTimeInterval" type="int" value="5"/></properties>
  </object>
  <object id="4" name="WarnB" x="128" y="128" width="96" height="96">
   <properties><property name="dangerZone" value="sprite"/><property name="pointer" type="int" value="2"/></properties>
  </object>
  <object id="5" name="WarnNowhere" x="200" y="200" width="32" height="32">
   <properties><property name="dangerZone" value="sprite"/><property name="pointer" type="int" value="99"/></properties>
  </object>
  <object id="6" name="Wall" x="250" y="0" width="32" height="32">
   <properties><property name="dangerZone" value="obstacle"/></properties>
  </object>
 </objectgroup>
</map>)";

class DangerZoneSetupTest : public EngineTest {
protected:
    GameObject& Map(const std::string& levelId) {
        auto loaded = platform::TiledMapLoader::LoadFromText(MAP, "/virtual/zones.tmx", nullptr);
        EXPECT_TRUE(loaded) << loaded.error;
        GameObject& root = platform::TiledMapBuilder::Build(
            S(), std::make_shared<const platform::TiledMap>(std::move(*loaded.map)));
        trap = &S().CreateObject("Trap");
        trap->SetTemplate(true);
        bang = &S().CreateObject("Bang");
        bang->SetTemplate(true);
        auto& bombard = trap->CreateChild("Bombard").AddComponent<Bombard>();
        bombard.protoBang = *bang;
        castle = &S().CreateObject("Castle").AddComponent<CastleAttack>();
        auto setup = std::make_shared<DangerZoneSetup>();
        setup->kind = DangerZoneSetup::ForLevel(levelId);
        setup->castle = *castle;
        setup->trapTemplate = [this] { return trap; };
        setup->SetUp(root.AddComponent<GridView>());
        return root;
    }
    static GameObject& Named(GameObject& root, const std::string& name) {
        for (auto* o : root.GetComponentsInChildren<platform::TiledObjectComponent>(true))
            if (o->Owner().Name() == name)
                return o->Owner();
        throw std::runtime_error("no object " + name);
    }
    GameObject* trap = nullptr;
    GameObject* bang = nullptr;
    CastleAttack* castle = nullptr;
};

TEST_F(DangerZoneSetupTest, Level41HasAZoneOnEachPointedColliderWithTheBombardsBang) {
    platform::Log::Instance().Clear();
    GameObject& root = Map("Level4-1");
    struct Case {
        const char* collider;
        const char* sprite;
        int coolDownTime;
    };
    for (const Case& c : {Case{"ZoneA", "WarnA", 5}, Case{"ZoneB", "WarnB", 0}}) {
        SCOPED_TRACE(c.collider);
        GameObject& o = Named(root, c.collider);
        auto* zone = o.GetComponent<CastleDangerZone>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->sprite.Get(), &Named(root, c.sprite));
        EXPECT_EQ(zone->coolDownTime, c.coolDownTime);
        EXPECT_EQ(zone->damageAtAttack, DangerZoneSetup::ZONES_DAMAGE);
        EXPECT_TRUE(zone->showBangsOnAttack);
        EXPECT_EQ(zone->bangObject.Get(), bang);
        EXPECT_EQ(zone->castle.Get(), nullptr);
        EXPECT_EQ(platform::ObjectLayer::Of(o), 0);
        for (auto* collider : o.GetComponents<platform::Collider>())
            EXPECT_TRUE(collider->IsTrigger());
    }
    for (const char* other : {"WarnA", "WarnB", "WarnNowhere", "Wall"})
        EXPECT_EQ(Named(root, other).GetComponent<CastleDangerZone>(), nullptr) << other;
    EXPECT_TRUE(platform::Log::Instance().Contains("names no map object (99)"));
}

TEST_F(DangerZoneSetupTest, Level5HasOneCastleZoneFromTheLastSpriteAndCollider) {
    GameObject& root = Map("Level5");
    EXPECT_EQ(Named(root, "ZoneA").GetComponent<CastleDangerZone>(), nullptr);
    auto* zone = Named(root, "ZoneB").GetComponent<CastleDangerZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->sprite.Get(), &Named(root, "WarnNowhere"));
    EXPECT_EQ(zone->castle.Get(), castle);
    EXPECT_EQ(zone->damageAtAttack, 0);
    EXPECT_EQ(zone->coolDownTime, 0) << "a sprite without an interval: a random pause";
    auto* body = Named(root, "Wall").GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type(), platform::Rigidbody::BodyType::Kinematic);
}

TEST_F(DangerZoneSetupTest, OtherLevelsGetNoZones) {
    GameObject& root = Map("Level1");
    EXPECT_TRUE(root.GetComponentsInChildren<CastleDangerZone>(true).empty());
}

}  // namespace
}  // namespace rv::test
