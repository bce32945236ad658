// The medal times of every level.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rv {

// Seconds; a run of at most `gold` seconds earns gold, and so on.
struct LevelTime {
    LevelTime(int32_t gold_, int32_t silver_, int32_t bronze_)
        : bronze(bronze_), silver(silver_), gold(gold_) {}
    int32_t bronze;
    int32_t silver;
    int32_t gold;
};

class GameData {
public:
    static GameData& Instance();

    const std::map<std::string, LevelTime>& LevelTimes() const { return levelTimes; }
    // Null for a level without medal times.
    const LevelTime* Find(const std::string& levelID) const;

private:
    GameData();
    std::map<std::string, LevelTime> levelTimes;
};

}  // namespace rv
