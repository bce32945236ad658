// A level scene for the traps: the player scene of the player tests plus a small map, given
// as its layers' XML, imported with the level's trap template exactly as a level imports it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "map/GridView.h"
#include "platform/core/Engine.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapLoader.h"
#include "player/PlayerScene.h"
#include "traps/TrapTemplate.h"
#include "traps/TrapsSetup.h"

namespace rv::test {

class TrapScene : public PlayerScene {
protected:
    // `layers`: the map's layers and groups; 10 x 8 tiles like the player scene's map, so world y runs from 0
    // down to -8.
    void Import(const std::string& layers) {
        const std::string tmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="10" height="8"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="30" nextobjectid="100">
)" + layers + "\n</map>";
        // A map of an earlier run goes with it.
        if (importedMap) {
            E().Destroy(*importedMap);
            Frames(1);
        }
        // Beside the gallery, so a map may use its tile set.
        auto loaded = platform::TiledMapLoader::LoadFromText(
            tmx, std::filesystem::path(RAVENOUS_ASSETS_DIR) / "maps" / "traps_fixture.tmx",
            platform::TiledMapLoader::ReadFile);
        ASSERT_TRUE(loaded) << loaded.error;
        trapTemplate = &TrapTemplate::Build(S(), *levelObject, TrapTemplate::DEFAULT_THEME);
        level->trap = *trapTemplate;
        if (dressTemplate)
            dressTemplate(*trapTemplate);
        importedMap = &platform::TiledMapBuilder::Build(
            S(), std::make_shared<const platform::TiledMap>(std::move(*loaded.map)));
        // Out of every trap's way until the test places it.
        PutPlayer(PARKED);
        GridView& view = importedMap->AddComponent<GridView>();
        view.level = *level;
        view.featureSetups = {std::make_shared<TrapsSetup>(TrapsSetup::Pass::objects, *trapTemplate,
                                                           platform::Handle<Player>(player)),
                              std::make_shared<TrapsSetup>(TrapsSetup::Pass::layers, *trapTemplate,
                                                           platform::Handle<Player>(player))};
        Frames(2);
    }

    platform::GameObject* MapObject(int id) const {
        return importedMap->GetComponent<platform::TiledMapComponent>()->FindMapObject(id);
    }
    template <class T>
    T* Find() {
        auto all = E().FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    size_t Count() {
        return E().FindObjectsOfType<T>(true).size();
    }
    // A size step's lowest score in the default table (level 2 from 80, 3 from 300, 4 from 700);
    // level 1 keeps a little, so that a bite shows.
    void GrowTo(int playerLevel) {
        static constexpr int POINTS[] = {0, 4, 8, 30, 70, 115};
        player->Reset();
        player->ApplyPoints(POINTS[playerLevel]);
        SettleSize();
    }
    void PutPlayer(platform::Vec2 at) {
        PlayerObject().SetPosition(at);
        body->SetVelocity({});
    }
    static constexpr platform::Vec2 PARKED{9.5f, -7.5f};
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Changes the template before the map is imported.
    std::function<void(platform::GameObject&)> dressTemplate;
    platform::GameObject* trapTemplate = nullptr;
    platform::GameObject* importedMap = nullptr;
};

// An object layer of map objects, for Import.
inline std::string Objects(const std::string& objects, int id = 1, const std::string& props = "") {
    return R"(<objectgroup id=")" + std::to_string(id) + R"(" name="Objects">)" + props + objects +
           "</objectgroup>";
}

}  // namespace rv::test

namespace rv::test {

// Map objects in tiles (the map's y grows downward; the world's is its negative).
inline std::string Props(const std::string& props) {
    return props.empty() ? "" : "<properties>" + props + "</properties>";
}
inline std::string Prop(const std::string& name, const std::string& value, const std::string& type = "") {
    return R"(<property name=")" + name + R"(")" + (type.empty() ? "" : R"( type=")" + type + R"(")") +
           R"( value=")" + value + R"("/>)";
}
inline std::string Shape(const char* extra, int id, float x, float y, float w, float h,
                         const std::string& props, const std::string& type = "") {
    auto px = [](float v) { return std::to_string(static_cast<int>(v * 32.0f)); };
    return R"(<object id=")" + std::to_string(id) + R"(")" +
           (type.empty() ? "" : R"( type=")" + type + R"(")") + R"( x=")" + px(x) + R"(" y=")" + px(y) +
           R"(" width=")" + px(w) + R"(" height=")" + px(h) + R"(">)" + Props(props) + extra + "</object>";
}
inline std::string Rect(int id, float x, float y, float w, float h, const std::string& props = "",
                        const std::string& type = "") {
    return Shape("", id, x, y, w, h, props, type);
}
inline std::string Ellipse(int id, float x, float y, float w, float h, const std::string& props = "",
                           const std::string& type = "") {
    return Shape("<ellipse/>", id, x, y, w, h, props, type);
}
inline std::string Point(int id, float x, float y, const std::string& props) {
    return R"(<object id=")" + std::to_string(id) + R"(" x=")" + std::to_string(static_cast<int>(x * 32)) +
           R"(" y=")" + std::to_string(static_cast<int>(y * 32)) + R"(">)" + Props(props) +
           "<point/></object>";
}

}  // namespace rv::test
