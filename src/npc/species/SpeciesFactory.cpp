#include "npc/species/SpeciesFactory.h"

#include <functional>
#include <map>

#include "npc/Species.h"
#include "npc/species/Boss12NPC.h"
#include "npc/species/CartNPC.h"
#include "npc/species/HopperNPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/Skunk2_1NPC.h"
#include "npc/species/StalkerStoneNPC.h"
#include "platform/core/GameObject.h"

namespace rv {

namespace {

using Make = std::function<NPC&(platform::GameObject&, const Species&)>;

template <class T>
NPC& AddAs(platform::GameObject& o, const Species& s) {
    return o.AddComponent<T>(s);
}

// Species with behaviour of their own; their variants inherit the class.
const std::map<std::string_view, Make>& Classes() {
    static const std::map<std::string_view, Make> classes{
        {"ButterflyNPC", AddAs<HopperNPC>},  {"GrasshopperNPC", AddAs<HopperNPC>},
        {"MoleNPC", AddAs<MoleNPC>},         {"CartNPC", AddAs<CartNPC>},
        {"RavenNPC", AddAs<RavenNPC>},       {"StalkerStoneNPC", AddAs<StalkerStoneNPC>},
        {"Skunk2_1NPC", AddAs<Skunk2_1NPC>}, {"Boss12NPC", AddAs<Boss12NPC>},
    };
    return classes;
}

}  // namespace

NPC& SpeciesFactory::Add(platform::GameObject& object, const Species& species) {
    for (const Species* s = &species; s; s = s->Base())
        if (auto it = Classes().find(s->Name()); it != Classes().end())
            return it->second(object, species);
    return object.AddComponent<NPC>(species);
}

NPC* SpeciesFactory::Add(platform::GameObject& object, std::string_view speciesName) {
    const Species* species = Species::Find(speciesName);
    return species ? &Add(object, *species) : nullptr;
}

}  // namespace rv
