#include "levels/LevelResults.h"

#include <algorithm>
#include <map>

#include "level/GameData.h"
#include "level/LevelClock.h"
#include "net/WinScreenPosts.h"
#include "platform/core/Log.h"
#include "profile/CharacterID.h"
#include "profile/LevelStats.h"
#include "profile/PlayerData.h"

namespace rv {

namespace {

// The medal a run of `t` seconds earns.
LevelState MedalOf(float t, const LevelTime& times) {
    // Limits are inclusive and tested from the fastest up. With limits of 60, 90 and 120, a run of
    // 90.0 earns silver and one of 120.5 earns nothing.
    if (t <= static_cast<float>(times.gold))
        return LevelState::gold;
    if (t <= static_cast<float>(times.silver))
        return LevelState::silver;
    if (t <= static_cast<float>(times.bronze))
        return LevelState::bronze;
    return LevelState::noMedal;
}

const char* MedalName(LevelState medal) {
    switch (medal) {
        case LevelState::gold:
            return "gold";
        case LevelState::silver:
            return "silver";
        case LevelState::bronze:
            return "bronze";
        case LevelState::noMedal:
            break;
    }
    return "no medal";
}

}  // namespace

void LevelResults::RecordStoryWin(const std::string& levelID, const std::vector<std::string>& nextLevelsIDs,
                                  float seconds) {
    PlayerData& profile = PlayerData::Instance();
    LevelsDictionary& levels = profile.player.levels;
    const LevelStats* stored = levelID.empty() ? nullptr : levels.Find(levelID);
    const LevelTime* times = levelID.empty() ? nullptr : GameData::Instance().Find(levelID);
    if (!stored || !times)
        return;

    LevelStats stats = *stored;
    const float t = seconds;
    const int32_t old = stats.playedTimes;
    stats.playedTimes = old + 1;
    if (old == 0 || t < stats.bestTime)
        stats.bestTime = t;

    // A medal is never lowered; one point for the first completion, one on first reaching
    // silver, one on first reaching gold.
    const LevelState before = stats.currentState;
    const LevelState earnedNow = MedalOf(t, *times);
    const LevelState after = std::max(before, earnedNow);
    platform::Log::Info("Story win: " + levelID + " in " + LevelClock::Format(t) + ", " +
                        MedalName(earnedNow));
    int32_t earned = old == 0 ? 1 : 0;
    if (before < LevelState::silver && after >= LevelState::silver)
        ++earned;
    if (before < LevelState::gold && after == LevelState::gold)
        ++earned;
    stats.currentState = after;

    for (const std::string& id : nextLevelsIDs)
        if (LevelStats* next = levels.Find(id))
            next->enabled = true;
    profile.player.points.free += earned;
    levels.Set(levelID, stats);
    profile.Save();
    UnlockCharacters();
}

void LevelResults::UnlockCharacters() {
    using C = CharacterID;
    static const std::map<C, std::vector<C>> successors = {
        {C::_1, {C::_11, C::_12}},
        {C::_11, {C::_111, C::_112}},
        {C::_12, {C::_121}},
        {C::_111, {C::_1111}},
        {C::_112, {C::_1121}},
        {C::_121, {C::_1211}},
        {C::_1111, {C::_11111, C::_11112}},
        {C::_1121, {C::_11211, C::_11212}},
        {C::_1211, {C::_12111}},
    };
    PlayerData& profile = PlayerData::Instance();
    std::vector<C>& open = profile.player.openCharacters;
    // Opens the direct successors of the character in use: playing _1 opens _11 and _12, but not
    // _111. A character without an entry opens nothing, and those already open are not added
    // twice.
    if (auto it = successors.find(profile.player.currentCharacter); it != successors.end())
        for (C id : it->second)
            if (std::find(open.begin(), open.end(), id) == open.end())
                open.push_back(id);
    profile.Save();
}

bool LevelResults::IsCompletedFirstTime(const std::string& levelID, PlayMode mode) {
    if (mode != PlayMode::Story)
        return false;
    const LevelStats* stats = PlayerData::Instance().player.levels.Find(levelID);
    // RecordStoryWin has already counted the run when this is asked after a win, so the first win
    // gives 1 and the second gives 2. An unknown level gives false.
    return stats && stats->playedTimes < 2;
}

// Returns a copy, so changing it does not touch the profile; an unknown level yields default
// stats.
LevelStats LevelResults::StatsOf(const std::string& levelID) {
    const LevelStats* stats = PlayerData::Instance().player.levels.Find(levelID);
    return stats ? *stats : LevelStats{};
}

void LevelResults::Post(const std::string& leaderboardID, PlayMode mode, float seconds,
                        int32_t surviveMaxScore) {
    WinScreenPosts::Post(leaderboardID, mode, seconds, surviveMaxScore);
}

}  // namespace rv
