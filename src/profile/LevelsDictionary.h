// Per-level statistics keyed by level ID, in insertion order.
#pragma once

#include <string>

#include "profile/LevelStats.h"
#include "profile/SerializableDictionary.h"

namespace rv {

using LevelsDictionary = SerializableDictionary<std::string, LevelStats>;

}  // namespace rv
