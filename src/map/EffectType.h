// What a map pick-up does to the player.
#pragma once

namespace rv {

enum class EffectType { unknown = 0, speed = 1, points = 2, invulnerability = 3, level = 4 };

}  // namespace rv
