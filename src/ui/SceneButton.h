// A menu button that changes scene: once clicked it stops taking presses, runs `beforeLoad`
// (a menu stores what the next scene reads), waits a moment and loads `sceneName` on a later
// frame.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace rv {

class SceneButton : public platform::ComponentOf<SceneButton> {
public:
    static constexpr float CLICK_DELAY = 0.2f;

    std::string sceneName;
    std::function<void()> beforeLoad;

    void Start() override;

private:
    platform::Routine Leave();

    bool leaving = false;
};

}  // namespace rv
