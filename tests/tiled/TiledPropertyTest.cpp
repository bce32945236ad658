// Custom properties of every Tiled type on the map, layers, objects and tiles.
#include <gtest/gtest.h>

#include "TiledFixtures.h"

namespace rv::test {
namespace {

using platform::TiledPropertyType;

// Checks type, text and custom type name for each row, then the nested members of the class
// properties, which the table cannot express.
TEST(TiledProperty, EveryTypeIsReadOnTheMap) {
    platform::TiledMap map = LoadMap("properties.tmx");
    EXPECT_EQ(map.type, "Level");
    // Values are text for every type: numbers, booleans and colours are compared as the strings
    // the property holds. propertyType is the custom type's name and is empty for the built-in
    // types.
    struct Case {
        const char* name;
        TiledPropertyType type;
        const char* value;
        const char* propertyType;
    };
    const Case cases[] = {
        {"title", TiledPropertyType::String, "First line\nsecond line", ""},
        {"count", TiledPropertyType::Int, "-7", ""},
        {"ratio", TiledPropertyType::Float, "0.25", ""},
        {"enabled", TiledPropertyType::Bool, "true", ""},
        {"tint", TiledPropertyType::Color, "#ff102030", ""},
        {"music", TiledPropertyType::File, "../audio/theme.ogg", ""},
        {"boss", TiledPropertyType::Object, "3", ""},
        {"kind", TiledPropertyType::String, "GasTrap", "TrapType"},
        {"spawn", TiledPropertyType::Class, "", "Spawn"},
        {"defaults", TiledPropertyType::Class, "", "Spawn"},
    };
    // Must stop the test on a mismatch, because the loop indexes Items() by table position. It
    // also catches a property in the file that the table lacks.
    ASSERT_EQ(map.properties.Size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const platform::TiledProperty* p = map.properties.Find(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        // Compares addresses, not contents: Find has to return a pointer into Items(), and the
        // entry has to sit at the same index as its table row.
        EXPECT_EQ(&map.properties.Items()[i], p) << "file order";
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->value, c.value) << c.name;
        EXPECT_EQ(p->propertyType, c.propertyType) << c.name;
    }
    const platform::TiledProperty& spawn = *map.properties.Find("spawn");
    // ASSERT guards the indexing below; the nesting is spawn, then area, then a single member with
    // the value 4.
    ASSERT_EQ(spawn.members.size(), 2u);
    EXPECT_EQ(spawn.members[1].name, "area");
    ASSERT_EQ(spawn.members[1].members.size(), 1u);
    EXPECT_EQ(spawn.members[1].members[0].value, "4");
    // A class property with no members set keeps its type name but has an empty member list.
    // Defaults from the type's definition are not filled in.
    EXPECT_TRUE(map.properties.Find("defaults")->members.empty());
}

// ToMap turns nesting into dotted keys. A class adds an entry of its own whose value is the type
// name, then one for each member: spawn gives "Spawn", spawn.area gives "Area" and
// spawn.area.radius gives "4".
TEST(TiledProperty, FlattenedForThePropertiesComponent) {
    platform::TiledMap map = LoadMap("properties.tmx");
    const std::map<std::string, std::string> expected = {
        {"title", "First line\nsecond line"},
        {"count", "-7"},
        {"ratio", "0.25"},
        {"enabled", "true"},
        {"tint", "#ff102030"},
        {"music", "../audio/theme.ogg"},
        {"boss", "3"},
        {"kind", "GasTrap"},
        {"spawn", "Spawn"},
        {"spawn.rate", "1.5"},
        {"spawn.area", "Area"},
        {"spawn.area.radius", "4"},
        {"defaults", "Spawn"},
    };
    EXPECT_EQ(map.properties.ToMap(), expected);
}

// Each owner keeps its own list, and reading one never mixes in another's. Only ObjectProperties
// combines an object's list with that of its tile.
TEST(TiledProperty, LayersObjectsAndTilesCarryTheirOwn) {
    platform::TiledMap map = LoadMap("properties.tmx");
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].properties.ToMap(),
              (std::map<std::string, std::string>{{"sortingLayer", "layer2"}, {"sortingOrder", "3"}}));
    EXPECT_EQ(map.layers[1].properties.ToMap(),
              (std::map<std::string, std::string>{{"npc_level_path", "2"}}));

    EXPECT_TRUE(ObjectOf(map, 1).properties.Empty());
    const platform::TiledObject& boss = ObjectOf(map, 3);
    // The type matters here as well as the value, since an object reference and a number look the
    // same as text.
    EXPECT_EQ(boss.properties.Find("path_start")->type, TiledPropertyType::Object);
    EXPECT_EQ(boss.properties.Find("path_reverse")->type, TiledPropertyType::Bool);

    // A tile object inherits its tile's properties; its own win.
    const platform::TiledObject& wall = ObjectOf(map, 2);
    // The object's own list stays as written, so code that needs inherited values has to ask the
    // map instead.
    EXPECT_EQ(wall.properties.ToMap(), (std::map<std::string, std::string>{{"level_lock_min", "4"}}));
    // level_lock_min is set on the object and keeps its 4, while solid is missing there and comes
    // from the tile.
    EXPECT_EQ(map.ObjectProperties(wall).ToMap(),
              (std::map<std::string, std::string>{{"level_lock_min", "4"}, {"solid", "true"}}));
    // With nothing on the object and nothing to inherit, the result is an empty list.
    EXPECT_TRUE(map.ObjectProperties(ObjectOf(map, 1)).Empty());
}

TEST(TiledProperty, MergeKeepsClassMembersTheOverrideLeavesUnset) {
    using platform::TiledProperty;
    // The base holds a plain property and a class with two members, so the merge meets an
    // untouched entry, a class to be combined and, from the other list, a new name.
    platform::TiledPropertyList base(
        {TiledProperty{"a", TiledPropertyType::Int, "1", "", {}},
         TiledProperty{"c",
                       TiledPropertyType::Class,
                       "",
                       "C",
                       {TiledProperty{"x", TiledPropertyType::Int, "1", "", {}},
                        TiledProperty{"y", TiledPropertyType::Int, "2", "", {}}}}});
    // Sets only y inside the class. Replacing the whole of c would lose x.
    platform::TiledPropertyList over(
        {TiledProperty{"c",
                       TiledPropertyType::Class,
                       "",
                       "C",
                       {TiledProperty{"y", TiledPropertyType::Int, "5", "", {}}}},
         TiledProperty{"b", TiledPropertyType::String, "new", "", {}}});
    // Merging goes member by member: c.y changes from 2 to 5, c.x stays 1, a is left alone and b
    // is added.
    base.Merge(over);
    EXPECT_EQ(base.ToMap(), (std::map<std::string, std::string>{
                                {"a", "1"}, {"b", "new"}, {"c", "C"}, {"c.x", "1"}, {"c.y", "5"}}));
    EXPECT_EQ(base.Items()[1].name, "c");  // kept its place
}

}  // namespace
}  // namespace rv::test
