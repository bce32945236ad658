/*
 * Holds the levels' constant data as one static list of rows and looks rows up by identifier.
 * Shared line-ups are named vectors at the top; the rows take copies of them when All() first
 * runs, so editing a vector changes each level that names it. The list is not altered afterwards,
 * so a Level can keep the row pointer Find() returns. The first call of All() has to come after
 * this file's constants are initialised, because the rows are built from them.
 */
#include "level/LevelTable.h"

namespace rv {

namespace {

using E = LevelRow::Entry;
// SMALL and LARGE fill an entry's last field, which Level::NPCs() turns into the size that sends
// path requests to the small or the large grid spawner.
constexpr bool SMALL = false;
constexpr bool LARGE = true;
constexpr auto FREE = LevelRow::Creatures::freeRoaming;
constexpr auto PATHS = LevelRow::Creatures::fixedPaths;

// Line-ups several levels share.
// clang-format off
const std::vector<E> FOREST{{"smallBeetleNPC", 12, SMALL}, {"antNPC", 9, SMALL}, {"grasshopperNPC", 5, SMALL},
                            {"beetleNPC", 3, LARGE},       {"lizardNPC", 2, LARGE}};
// The grid belongs to the entry, not to the creature: beetles and lizards walk the large grid in
// FOREST but the small one here, with higher limits (9 against 3, 8 against 2).
const std::vector<E> MEADOW{{"beetleNPC", 9, SMALL}, {"lizardNPC", 8, SMALL}, {"butterflyNPC", 4, SMALL},
                            {"moleNPC", 4, LARGE},   {"rabbitNPC", 4, LARGE}};
const std::vector<E> HILLS{{"moleNPC", 12, SMALL}, {"rabbitNPC", 8, SMALL}, {"hedgehogNPC", 3, LARGE},
                           {"wolfNPC", 3, LARGE},  {"bearNPC", 3, LARGE}};
const std::vector<E> CAMP{{"wolfNPC", 10, SMALL}, {"bearNPC", 7, SMALL}, {"guardNPC", 5, LARGE}, {"giantNPC", 4, LARGE}};
// CAMP plus up to two horsemen, written out in full, so a change to CAMP has to be repeated here
// if the two are to stay alike.
const std::vector<E> CAMP_RIDERS{{"wolfNPC", 10, SMALL},
                                 {"bearNPC", 7, SMALL},
                                 {"guardNPC", 5, LARGE},
                                 {"giantNPC", 4, LARGE},
                                 {"horsemanNPC", 2, LARGE}};
const std::vector<E> CASTLE{{"guardGroupNPC", 10, SMALL}, {"giantsGroupNPC", 8, SMALL},
                            {"horsemenGroupNPC", 5, LARGE}, {"dinoNPC", 3, LARGE}};
const std::vector<E> SPACE{{"rock1NPC", 10, SMALL}, {"rock2NPC", 8, SMALL}, {"ufoNPC", 5, LARGE},
                           {"spaceThingNPC", 3, LARGE}, {"plasmNPC", 2, LARGE}};
// HILLS with one guard added; the other five entries match.
const std::vector<E> RIVER{{"moleNPC", 12, SMALL}, {"rabbitNPC", 8, SMALL}, {"hedgehogNPC", 3, LARGE},
                           {"wolfNPC", 3, LARGE},  {"bearNPC", 3, LARGE},   {"guardNPC", 1, LARGE}};
const std::vector<E> FORTRESS{{"guardGroupNPC", 10, SMALL}, {"giantsGroupNPC", 8, SMALL},
                              {"horsemenGroupNPC", 5, LARGE}};

// clang-format on

const std::vector<int32_t> DEEP{0, 8, 30, 70, 115, 258};

}  // namespace

// Values are positional, in LevelRow's field order; the last braces hold the centre level, the
// Survive level and the levels to scale. Empty thresholds make Level::LevelScore() return its
// default. DEEP differs from that default only in its last step, 258 instead of 173, which raises
// the Story maximum from 1730 to 2580.
const std::vector<LevelRow>& LevelTable::All() {
    // One row a line or two, as the table reads.
    // clang-format off
    static const std::vector<LevelRow> rows{
        {"Level1", "Stage1", {"Level2", "Level2-1"}, {0, 5, 23, 54, 90, 138}, FREE, FOREST,
         {"Level2", "Level1", {"Level2", "Level2-1"}}},
        {"Level2", "Stage2", {"Level3", "Level3-1"}, {}, PATHS, MEADOW, {"Level2-1", "Level2", {"Level3", "Level3-1"}}},
        {"Level3", "Stage3", {"Level4", "Level4-1"}, {}, FREE, HILLS, {"Level3-1", "Level3", {"Level4", "Level4-1"}}},
        {"Level4", "Stage4", {"Level5", "Level5-1"}, {}, FREE, CAMP, {"Level4-1", "Level4", {"Level5", "Level5-1"}}},
        {"Level5", "Stage5", {"Level6"}, {}, FREE, CASTLE, {"Level5-1", "Level5", {"Level6"}}},
        {"Level6", "Stage6", {"Level7"}, {}, PATHS, SPACE, {"Level7", "", {}}},
        {"Level7", "Stage7", {"Level8", "Level8-1"}, {}, PATHS, FOREST, {"Level8", "", {"Level8", "Level8-1"}}},
        {"Level8", "Stage8", {"Level9", "Level9-1"}, {0, 9, 27, 54, 90, 130}, PATHS, MEADOW,
         {"Level9", "", {"Level9", "Level9-1"}}},
        {"Level9", "Stage9", {"Level10", "Level10-1"}, DEEP, PATHS, RIVER, {"Level10", "", {"Level10", "Level10-1"}}},
        {"Level10", "Stage10", {"Level11", "Level11-1"}, {}, PATHS, CAMP_RIDERS,
         {"Level11", "", {"Level11", "Level11-1"}}},
        {"Level11", "Stage11", {"Level12"}, {}, PATHS, FORTRESS, {"Level12", "", {"Level12"}}},
        {"Level12", "Stage12", {}, {}, PATHS, SPACE, {"Level12", "", {}}},
        // Side levels: the main level's next levels and first-completion record.
        {"Level2-1", "Stage2-1", {"Level3", "Level3-1"}, {}, PATHS,
         {{"beetleNPC", 9, SMALL}, {"lizardNPC", 8, SMALL}, {"butterflyNPC", 4, SMALL}, {"moleNPC", 4, LARGE}},
         {"Level2-1", "Level2", {"Level3", "Level3-1"}}},
        {"Level3-1", "Stage3-1", {"Level4", "Level4-1"}, {}, FREE, HILLS,
         {"Level3-1", "Level3", {"Level4", "Level4-1"}}},
        {"Level4-1", "Stage4-1", {"Level5", "Level5-1"}, {}, PATHS, CAMP_RIDERS,
         {"Level4-1", "Level4", {"Level5", "Level5-1"}}},
        {"Level5-1", "Stage5-1", {"Level6"}, {}, FREE, CASTLE, {"Level5-1", "Level5", {"Level6"}}},
        // Its rabbits are placed by the level itself: their spawner never spawns.
        {"Level8-1", "Stage8-1", {"Level9", "Level9-1"}, {}, PATHS,
         {{"beetleNPC", 9, SMALL},
          {"lizardNPC", 8, SMALL},
          {"butterflyNPC", 4, SMALL},
          {"moleNPC", 4, LARGE},
          {"rabbitNPC", 0, LARGE}},
         {"Level9", "", {"Level9", "Level9-1"}}},
        {"Level9-1", "Stage9-1", {"Level10", "Level10-1"}, {}, PATHS, RIVER, {"Level10", "", {"Level10", "Level10-1"}}},
        {"Level10-1", "Stage10-1", {"Level11", "Level11-1"}, DEEP, PATHS, CAMP_RIDERS,
         {"Level11", "", {"Level11", "Level11-1"}}},
        {"Level11-1", "Stage11-1", {"Level12"}, {}, PATHS, FORTRESS, {"Level12", "", {"Level12"}}},
    };
    // clang-format on
    return rows;
}

// Exact, case-sensitive comparison in table order: "Level2-1" passes the twelve main levels and
// matches the thirteenth row. Were an identifier repeated, the earlier row would win.
const LevelRow* LevelTable::Find(std::string_view levelID) {
    for (const LevelRow& row : All())
        if (row.levelID == levelID)
            return &row;
    // "Level1_intro", for one, has no row and ends here, so callers have to test for null.
    return nullptr;
}

}  // namespace rv
