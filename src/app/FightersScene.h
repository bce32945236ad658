// A small arena where each fighting family runs its cycle against a stand-in for the player
// that takes every hit: spike throwers, the aiming skunk, guards, wolves, giants, horsemen.
#pragma once

namespace rv::platform {
class Scene;
}

namespace rv::app {

inline constexpr const char* FIGHTERS_SCENE = "Fighters";

void BuildFightersScene(platform::Scene& scene);

}  // namespace rv::app
