// Sets a scene's rockfalls and mob chains going once its level is ready, for scenes whose
// level script does not do it itself (the trap gallery).
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace rv {

class MovingTrapsStart : public platform::ComponentOf<MovingTrapsStart> {
public:
    std::function<bool()> ready;

    void Update() override;
};

}  // namespace rv
