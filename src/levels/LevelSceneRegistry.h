// The level classes, species and creature controllers a level scene file may name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv {

class Level;
class NPC;

class LevelSceneRegistry {
public:
    struct LevelClass {
        std::function<Level&(platform::GameObject&)> add;
        // The level's template fields by name.
        std::map<std::string, std::function<platform::Handle<platform::GameObject>&(Level&)>> fields;
    };

    static const std::map<std::string, LevelClass>& Levels();
    static const std::map<std::string, std::function<NPC&(platform::GameObject&)>>& Species();
    static const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>>& Controllers();
};

}  // namespace rv
