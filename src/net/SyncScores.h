// The start-up score sync: uploads the stored result of every played level, then downloads
// the server's time of every level back into the profile. Callbacks that arrive after this
// object has gone are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ScoreRequest.h"
#include "net/SubmitScoreRequest.h"
#include "profile/LevelStats.h"

namespace rv {

class SyncScores {
public:
    struct Item {
        std::string levelID;
        std::string leaderboardID;
        bool saved = false;
        bool loaded = false;
    };

    SyncScores();

    // A level is uploaded when it is open, was played, and has a time or a survive score.
    static bool IsToSave(const LevelStats& stats);
    // Counts the levels to save in the profile; done once, when the login has succeeded.
    void CountLevelsToSave();

    // Upload and download of item i; `progress` gets the fraction of all done so far.
    void PostScore(int i, std::function<void(float)> progress);
    void GetScore(int i, std::function<void(float)> progress);

    bool AllSaved() const;
    bool AllLoaded() const;
    const std::vector<Item>& Levels() const { return state->levels; }
    int LevelsToSave() const { return state->toSave; }

private:
    struct State {
        std::vector<Item> levels;
        int toSave = 0;
        std::vector<std::unique_ptr<ScoreRequest>> getScoreRequests;
        std::vector<std::unique_ptr<SubmitScoreRequest>> postScoreRequests;
    };
    std::shared_ptr<State> state;
};

}  // namespace rv
