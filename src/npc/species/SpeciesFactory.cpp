#include "npc/species/SpeciesFactory.h"

#include <functional>
#include <map>

#include "npc/Species.h"
#include "npc/species/Boss12NPC.h"
#include "npc/species/CartNPC.h"
#include "npc/species/Dino11NPC.h"
#include "npc/species/DinoNPC.h"
#include "npc/species/GiantNPC.h"
#include "npc/species/GuardNPC.h"
#include "npc/species/HedgehogNPC.h"
#include "npc/species/HopperNPC.h"
#include "npc/species/HorsemanNPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/Skunk2_1NPC.h"
#include "npc/species/SkunkNPC.h"
#include "npc/species/StalkerStoneNPC.h"
#include "npc/species/UfoNPC.h"
#include "npc/species/WolfNPC.h"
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
        {"ButterflyNPC", AddAs<HopperNPC>},
        {"GrasshopperNPC", AddAs<HopperNPC>},
        {"MoleNPC", AddAs<MoleNPC>},
        {"CartNPC", AddAs<CartNPC>},
        {"RavenNPC", AddAs<RavenNPC>},
        {"StalkerStoneNPC", AddAs<StalkerStoneNPC>},
        {"Skunk2_1NPC", AddAs<Skunk2_1NPC>},
        {"Boss12NPC", AddAs<Boss12NPC>},
        // Fighters: spike throwers, the aiming skunk and the melee attackers.
        {"HedgehogNPC", AddAs<HedgehogNPC>},
        {"DinoNPC", AddAs<DinoNPC>},
        {"Dino11NPC", AddAs<Dino11NPC>},
        {"UfoNPC", AddAs<UfoNPC>},
        {"SkunkNPC", AddAs<SkunkNPC>},
        {"GuardNPC", AddAs<GuardNPC>},
        {"WolfNPC", AddAs<WolfNPC>},
        {"GiantNPC", AddAs<GiantNPC>},
        {"HorsemanNPC", AddAs<HorsemanNPC>},
    };
    return classes;
}

}  // namespace

NPC& SpeciesFactory::Add(platform::GameObject& object, const Species& species) {
    // The nearest match wins, so a variant with no entry whose base is MoleNPC gets the MoleNPC
    // class. The component is still built from the species passed in, not from the base that
    // matched.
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
