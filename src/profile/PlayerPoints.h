// Stat points: `free` are unassigned; the others are spent on the character's stats.
#pragma once

#include <cstdint>

namespace rv {

struct PlayerPoints {
    PlayerPoints ToLatestVersion() const { return *this; }
    bool operator==(const PlayerPoints&) const = default;

    int32_t free = 0;
    int32_t speed = 0;
    int32_t defense = 0;
    int32_t rollback = 0;
};

}  // namespace rv
