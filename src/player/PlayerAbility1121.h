// The freezing arc of character 1121: the same wave, with its own statistics and arc data.
#pragma once

#include "player/PlayerAbility112.h"

namespace rv {

class PlayerAbility1121 : public platform::ComponentOf<PlayerAbility1121, PlayerAbility112> {};

}  // namespace rv
