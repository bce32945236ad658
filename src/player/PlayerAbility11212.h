// The freezing arc of character 11212: the same wave, with its own statistics and arc data.
#pragma once

#include "player/PlayerAbility112.h"

namespace rv {

class PlayerAbility11212 : public platform::ComponentOf<PlayerAbility11212, PlayerAbility112> {};

}  // namespace rv
