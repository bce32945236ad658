// A small arena where each fighting family runs its cycle against a stand-in for the player
// that takes every hit: spike throwers, the aiming skunk, guards, wolves, giants, horsemen.
#pragma once

namespace rv::platform {
class Scene;
}

namespace rv {

inline constexpr const char* FIGHTERS_SCENE = "Fighters";

// `lineups` copies of the line-up, each fighter in a cell of its own.
void BuildFightersScene(platform::Scene& scene, int lineups = 1);

}  // namespace rv
