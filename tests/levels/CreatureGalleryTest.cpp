// The creature gallery: every species of the catalogue alive once, labelled, each creature
// playing the states its sheet gives it; bad cells are logged and left out.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/CreatureGallery.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "npc/species/HopperNPC.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/TextRenderer.h"
#include "support/TestEngine.h"
#include "traps/CastleArrow.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"
#include "traps/FortNPC.h"

namespace rv::test {
namespace {

using nlohmann::json;
using platform::Log;

class CreatureGalleryTest : public EngineTest {
protected:
    CreatureGalleryTest() { Log::Instance().Clear(); }
};

TEST_F(CreatureGalleryTest, ShowsEverySpeciesOfTheCatalogueOnceAliveAndLabelled) {
    ASSERT_TRUE(CreatureGallery::Build(S()));
    Frames(30);
    std::multiset<std::string> shown;
    for (NPC* npc : S().FindObjectsOfType<NPC>())
        shown.insert(npc->GetSpecies().Name());
    for (const Species& s : Species::All())
        EXPECT_EQ(shown.count(s.Name()), 1u) << s.Name();
    EXPECT_EQ(shown.size(), Species::All().size());
    EXPECT_TRUE(
        Log::Instance().Contains("CreatureGallery: " + std::to_string(Species::All().size()) + " species"));

    // Each label names its creature, its level and the state it is in.
    std::map<std::string, std::string> labels;
    for (platform::TextRenderer* text : S().FindObjectsOfType<platform::TextRenderer>())
        labels[text->text.substr(0, text->text.find('\n'))] = text->text;
    EXPECT_EQ(labels["AntNPC"], "AntNPC\nlevel 2 - Walk");
    EXPECT_EQ(labels["RavenNPC"], "RavenNPC\nlevel 6 - Fly");

    // A hopper takes off within its first rest.
    bool flew = false;
    for (int i = 0; i < 90 && !flew; ++i) {
        Frames(1);
        for (HopperNPC* hopper : S().FindObjectsOfType<HopperNPC>())
            if (hopper->GetSpecies().Name() == "ButterflyNPC" &&
                hopper->Owner().GetComponent<platform::Animator>()->IsInState("Flight"))
                flew = true;
    }
    EXPECT_TRUE(flew);
}

// The fort stands beside the creatures; the castle's zone warns, then its ring of arrows flies
// out over the creatures without harming them.
TEST_F(CreatureGalleryTest, TheFortStandsAndTheCastleShootsOverTheCreatures) {
    ASSERT_TRUE(CreatureGallery::Build(S()));
    Frames(1);
    const auto forts = S().FindObjectsOfType<FortNPC>();
    ASSERT_EQ(forts.size(), 1u);
    EXPECT_TRUE(forts[0]->Owner().ActiveSelf());
    EXPECT_FALSE(forts[0]->IsDestroyed());
    ASSERT_EQ(S().FindObjectsOfType<CastleDangerZone>().size(), 1u);
    for (int i = 0; i < 8 * 60 + 30; ++i)
        Frames(1);
    EXPECT_EQ(S().FindObjectsOfType<CastleArrow>().size(), static_cast<size_t>(CastleAttack::ARROWS));
    Frames(120);
    EXPECT_TRUE(S().FindObjectsOfType<CastleArrow>().empty());
    size_t alive = 0;
    for (NPC* npc : S().FindObjectsOfType<NPC>())
        alive += npc->GetNPCData().isDying ? 0 : 1;
    EXPECT_EQ(alive, Species::All().size());
}

TEST_F(CreatureGalleryTest, CellsWithAnUnknownSpeciesOrSheetAreLoggedAndLeftOut) {
    ScratchDir folder;
    json cells = json::array({{{"species", "AntNPC"}, {"level", 2}, {"sheet", "level1/ant"}},
                              {{"species", "NoSuchNPC"}, {"level", 2}, {"sheet", "level1/ant"}},
                              {{"species", "BeetleNPC"}, {"level", 3}, {"sheet", "level1/no_such_sheet"}},
                              {{"species", "LizardNPC"}, {"level", 4}, {"sheet", "nofolder"}},
                              {{"species", "LizardNPC"}, {"level", "four"}, {"sheet", "level1/lizard"}},
                              42});
    std::ofstream(folder.Path() / "gallery.json") << json{{"cells", cells}}.dump();
    std::ofstream(folder.Path() / "broken.json") << "{\"cells\": [";
    platform::Assets::Of(E()).AddRoot(folder.Path());

    EXPECT_FALSE(CreatureGallery::Build(S(), "broken.json"));
    EXPECT_TRUE(Log::Instance().Contains("CreatureGallery: broken.json: cannot read the listing"));
    ASSERT_TRUE(CreatureGallery::Build(S(), "gallery.json"));
    Frames(1);
    EXPECT_EQ(S().FindObjectsOfType<NPC>().size(), 1u);
    EXPECT_TRUE(Log::Instance().Contains("unknown species \"NoSuchNPC\""));
    EXPECT_TRUE(Log::Instance().Contains("(BeetleNPC): unknown sheet \"no_such_sheet\""));
    EXPECT_TRUE(Log::Instance().Contains("sheet \"nofolder\""));
}

}  // namespace
}  // namespace rv::test
