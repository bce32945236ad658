// One entry of a creature line-up: the template copied to make a creature, how many of it
// may be alive at once, and which walkability grid it walks on.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv {

struct NPCInfo {
    enum class Size { small = 0, large = 1 };

    // `template` is a C++ keyword, hence the longer name.
    platform::Handle<platform::GameObject> npcTemplate;
    int maxNumberAllowed = 0;
    Size size = Size::small;
};

}  // namespace rv
