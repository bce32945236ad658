#include "levels/LevelSceneRegistry.h"

#include "level/LevelTable.h"
#include "levels/Level1.h"
#include "levels/Level3.h"
#include "levels/Level3_1.h"
#include "levels/Level4.h"
#include "levels/Level5.h"
#include "levels/Level5_1.h"
#include "npc/species/BossRaven.h"

namespace rv {

namespace {

using AddScript = std::function<Level&(platform::GameObject&)>;

// Gives differing script classes one function signature; T must derive from Level and need no
// constructor arguments.
template <class T>
Level& AddAs(platform::GameObject& o) {
    return o.AddComponent<T>();
}

// Levels with a script of their own, by identifier; each class knows its own row.
const std::map<std::string, AddScript>& Scripts() {
    static const std::map<std::string, AddScript> scripts{
        {"Level1", AddAs<Level1>}, {"Level3", AddAs<Level3>}, {"Level3-1", AddAs<Level3_1>},
        {"Level4", AddAs<Level4>}, {"Level5", AddAs<Level5>}, {"Level5-1", AddAs<Level5_1>},
    };
    return scripts;
}

}  // namespace

// A scripted level is created without `row`; only the plain Level receives it.
Level& LevelSceneRegistry::AddLevel(platform::GameObject& object, const LevelRow& row) {
    if (auto it = Scripts().find(row.levelID); it != Scripts().end())
        return it->second(object);
    return object.AddComponent<Level>(&row);
}

const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>>&
LevelSceneRegistry::Controllers() {
    // Built on first use, then shared by the loader's check and its creation step.
    static const std::map<std::string, std::function<platform::Component&(platform::GameObject&)>>
        controllers{
            {"BossRaven",
             [](platform::GameObject& o) -> platform::Component& { return o.AddComponent<BossRaven>(); }},
        };
    return controllers;
}

}  // namespace rv
