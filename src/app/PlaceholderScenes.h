// Stand-ins for the start screen and the level selection until the menus exist: enough to go
// from start-up into a level and back.
#pragma once

namespace rv::platform {
class Scene;
}

namespace rv::app {

void BuildInitialScreenPlaceholder(platform::Scene& scene);
void BuildSelectLevelPlaceholder(platform::Scene& scene);

}  // namespace rv::app
