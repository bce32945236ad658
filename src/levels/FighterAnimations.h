// The animator of a fighting creature, from the frames of its sheet (walk0-3, aim, attack,
// hit): it walks; shows its aim while a cycle waits ("Achtung", "Waiting", "Wait"); its
// strike while "Attacking" or on the trigger "Attack"; its hit frame once "Remove" is set,
// in the state "Removed".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/render/Sprite.h"

namespace rv {

class FighterAnimations {
public:
    static constexpr const char* REMOVED_STATE = "Removed";

    // Null unless the frames hold the walk, aim, attack and hit frames.
    static std::shared_ptr<platform::AnimatorController> Controller(
        const std::map<std::string, std::shared_ptr<platform::Sprite>>& frames, const std::string& name);
};

}  // namespace rv
