// The demo scene: a creature steered with the keyboard in a walled arena, pads that flash
// when it passes, a wall it passes through, a masked window, world text and debug lines.
#pragma once

namespace rv::platform {
class Scene;
}

namespace rv::app {

void BuildDemoScene(platform::Scene& scene);

}  // namespace rv::app
