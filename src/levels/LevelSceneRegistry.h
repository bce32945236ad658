// What a level scene file may name: the level (its table row, with the script class of a level
// that has one), species by their catalogue names, and creature controllers.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rv {

class Level;
struct LevelRow;

class LevelSceneRegistry {
public:
    // The level script for `row` on `object`: its own class where it has one, else the plain level.
    static Level& AddLevel(platform::GameObject& object, const LevelRow& row);
    static const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>>&
    Controllers();
};

}  // namespace rv
