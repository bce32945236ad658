// A test level with creature templates built in code, and a tiny walkability grid.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "levels/Level.h"
#include "map/MapGrid.h"
#include "npc/NPC.h"
#include "platform/core/Engine.h"
#include "support/Creatures.h"
#include "support/TestEngine.h"

namespace rv::test {

class TestLevel : public platform::ComponentOf<TestLevel, Level> {
public:
    std::string LevelID() const override { return "TestLevel"; }
};

class SpawnerScene : public EngineTest {
protected:
    explicit SpawnerScene(platform::EngineConfig config = {}) : EngineTest(std::move(config)) {
        levelObject = &S().CreateObject("Level");
        levelObject->AddComponent<TestLevel>();
        beetle = &Template("SmallBeetleNPC", "SmallBeetle", 1);
        ant = &Template("AntNPC", "Ant", 2);
    }

    platform::GameObject& Template(const char* species, const std::string& name, int level) {
        platform::GameObject& t = levelObject->CreateChild(name);
        t.SetTemplate(true);
        NPC& npc = AddCreature(t, species);
        npc.level = level;
        npc.SetEnabled(false);
        return t;
    }

    // A live copy of a template on `path` from `index`.
    template <class T = NPC>
    T& Live(platform::GameObject& proto, const std::vector<platform::Vec2>& path, int index = 0,
            const std::string& suffix = "Live") {
        platform::GameObject& copy = E().Instantiate(proto);
        auto* npc = copy.GetComponent<T>();
        npc->Init(path, suffix, index);
        return *npc;
    }

    // A grid over a map of `cells` x `cells` one-unit tiles, nothing locked.
    static std::shared_ptr<MapGrid> Grid(int cells, float* radius = nullptr) {
        MapGrid::Created created = MapGrid::CreateGrid(cells, cells, 1.0f);
        if (radius)
            *radius = created.radius;
        return std::shared_ptr<MapGrid>(std::move(created.grid));
    }

    size_t LiveCount() { return E().FindObjectsOfType<NPC>().size(); }

    platform::GameObject* levelObject = nullptr;
    platform::GameObject* beetle = nullptr;
    platform::GameObject* ant = nullptr;
};

}  // namespace rv::test
