// A creature held still: what a freeze saves and its end restores. A second freeze while
// frozen keeps the first one's saved state; the creature returns to it when the last freeze
// ends, unless it was killed meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace rv {

namespace platform {
class Material;
}
class NPC;
class NPCData;

class NPCFreeze {
public:
    // Stops `npc` where it stands, faded, its record `d` set to stay put.
    void Begin(NPC& npc, NPCData& d);
    // The end of one freeze; the last one restores what the first saved.
    void End(NPC& npc, NPCData& d);
    bool IsFrozen() const { return saved.has_value(); }

private:
    struct State {
        bool doUpdates = true;
        std::optional<bool> animatorEnabled;
        std::optional<uint8_t> constraints;
        std::optional<bool> colliderIsTrigger;
        bool canBeStucked = true;
        float escapingSpeed = 0.0f;
        bool isEscaping = false;
        bool isStucked = false;
        std::optional<std::shared_ptr<platform::Material>> material;
    };
    static void Restore(NPC& npc, NPCData& d, const State& state);

    std::optional<State> saved;
    int count = 0;
};

}  // namespace rv
