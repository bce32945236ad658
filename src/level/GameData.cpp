/*
 * Holds a fixed table of medal times keyed by level id. The constructor fills it on the first call
 * of Instance, and the methods here only read it afterwards.
 */
#include "level/GameData.h"

namespace rv {

GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

GameData::GameData() {
    //                  level         gold  silver  bronze
    levelTimes.emplace("Level1", LevelTime(360, 600, 900));
    levelTimes.emplace("Level2", LevelTime(270, 540, 900));
    levelTimes.emplace("Level3", LevelTime(300, 450, 900));
    levelTimes.emplace("Level4", LevelTime(270, 420, 900));
    levelTimes.emplace("Level5", LevelTime(220, 360, 900));
    levelTimes.emplace("Level2-1", LevelTime(220, 360, 900));
    levelTimes.emplace("Level3-1", LevelTime(220, 360, 900));
    levelTimes.emplace("Level4-1", LevelTime(220, 360, 900));
    levelTimes.emplace("Level5-1", LevelTime(220, 360, 900));
    levelTimes.emplace("Level6", LevelTime(220, 360, 900));
    levelTimes.emplace("Level7", LevelTime(220, 360, 900));
    levelTimes.emplace("Level8", LevelTime(230, 330, 900));
    // The arguments run gold, silver, bronze, the reverse of the field order in LevelTime. Here a
    // run of 120 seconds misses gold at 95 and earns silver at 150.
    levelTimes.emplace("Level8-1", LevelTime(95, 150, 900));
    levelTimes.emplace("Level9", LevelTime(140, 210, 900));
    levelTimes.emplace("Level9-1", LevelTime(130, 180, 900));
    levelTimes.emplace("Level10", LevelTime(165, 210, 900));
    levelTimes.emplace("Level10-1", LevelTime(170, 215, 900));
    levelTimes.emplace("Level11", LevelTime(170, 210, 900));
    levelTimes.emplace("Level11-1", LevelTime(110, 170, 900));
    levelTimes.emplace("Level12", LevelTime(300, 600, 900));
}

const LevelTime* GameData::Find(const std::string& levelID) const {
    // The id must match a key exactly. The returned pointer refers to the entry inside the map, so
    // the caller must not free it.
    auto it = levelTimes.find(levelID);
    return it == levelTimes.end() ? nullptr : &it->second;
}

}  // namespace rv
