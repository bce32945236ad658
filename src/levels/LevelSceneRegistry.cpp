#include "levels/LevelSceneRegistry.h"

#include "levels/Level1.h"
#include "npc/species/AntNPC.h"
#include "npc/species/BeetleNPC.h"
#include "npc/species/BossRaven.h"
#include "npc/species/GrasshopperNPC.h"
#include "npc/species/LizardNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/SmallBeetleNPC.h"

namespace rv {

namespace {
template <class L, platform::Handle<platform::GameObject> L::*Field>
platform::Handle<platform::GameObject>& FieldOf(Level& level) {
    return static_cast<L&>(level).*Field;
}

template <class T>
NPC& AddSpecies(platform::GameObject& o) {
    return o.AddComponent<T>();
}
}  // namespace

const std::map<std::string, LevelSceneRegistry::LevelClass>& LevelSceneRegistry::Levels() {
    static const std::map<std::string, LevelClass> levels{
        {"Level1",
         {[](platform::GameObject& o) -> Level& { return o.AddComponent<Level1>(); },
          {{"smallBeetleNPC", FieldOf<Level1, &Level1::smallBeetleNPC>},
           {"antNPC", FieldOf<Level1, &Level1::antNPC>},
           {"grasshopperNPC", FieldOf<Level1, &Level1::grasshopperNPC>},
           {"beetleNPC", FieldOf<Level1, &Level1::beetleNPC>},
           {"lizardNPC", FieldOf<Level1, &Level1::lizardNPC>},
           {"ravenNPC", FieldOf<Level1, &Level1::ravenNPC>}}}},
    };
    return levels;
}

const std::map<std::string, std::function<NPC&(platform::GameObject&)>>& LevelSceneRegistry::Species() {
    static const std::map<std::string, std::function<NPC&(platform::GameObject&)>> species{
        {"SmallBeetleNPC", AddSpecies<SmallBeetleNPC>}, {"AntNPC", AddSpecies<AntNPC>},
        {"GrasshopperNPC", AddSpecies<GrasshopperNPC>}, {"BeetleNPC", AddSpecies<BeetleNPC>},
        {"LizardNPC", AddSpecies<LizardNPC>},           {"RavenNPC", AddSpecies<RavenNPC>},
    };
    return species;
}

const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>>&
LevelSceneRegistry::Controllers() {
    static const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>> controllers{
        {"BossRaven", [](platform::GameObject& o) -> platform::Component& { return o.AddComponent<BossRaven>(); }},
    };
    return controllers;
}

}  // namespace rv
