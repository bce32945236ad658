// The latest profile record: the type every other part of the game uses.
#pragma once

#include "profile/PlayerInfoV3.h"

namespace rv {

class PlayerInfo : public PlayerInfoV3 {};

}  // namespace rv
