// The kinds of target a creature watches, by the names scene files use: "Player", a species
// class (that species and every variant of it), "Bosses", "Creatures", the creatures of one
// level ("CreaturesOfLevel4"), "Forts" or "CastleArrows". A kind stands as an object carrying
// a target of it: the player, a creature template, a fort or a castle's arrow template.
#pragma once

#include <string_view>
#include <vector>

namespace rv {

namespace platform {
class GameObject;
}
class NPC;

class NPCWatch {
public:
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view BOSSES = "Bosses";
    static constexpr std::string_view CREATURES = "Creatures";
    static constexpr std::string_view CREATURES_OF_LEVEL = "CreaturesOfLevel";
    static constexpr std::string_view FORTS = "Forts";
    static constexpr std::string_view CASTLE_ARROWS = "CastleArrows";

    // The scene's targets that are not creatures, by the objects carrying them.
    struct Structures {
        std::vector<platform::GameObject*> forts;
        std::vector<platform::GameObject*> castleArrows;
    };

    // `name` is one of the names above, or a species of the catalogue.
    static bool IsKnown(std::string_view name);
    // The objects standing for the kinds `name` covers; templates without a creature are passed over.
    static std::vector<platform::GameObject*> Resolve(
        std::string_view name, platform::GameObject* player,
        const std::vector<platform::GameObject*>& creatureTemplates, const Structures& structures = {});
    // Adds what `name` covers to the creature's watched kinds, each once; returns how many were new.
    static size_t Watch(NPC& npc, std::string_view name, platform::GameObject* player,
                        const std::vector<platform::GameObject*>& creatureTemplates,
                        const Structures& structures = {});
};

}  // namespace rv
