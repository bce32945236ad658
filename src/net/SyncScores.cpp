#include "net/SyncScores.h"

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::Log;

namespace {

// The position in this table is the index i of PostScore and GetScore, so callers must cover all
// 20.
constexpr const char* LEVEL_IDS[] = {"Level1",   "Level2",    "Level3",   "Level4",    "Level5",
                                     "Level2-1", "Level3-1",  "Level4-1", "Level5-1",  "Level6",
                                     "Level7",   "Level8",    "Level8-1", "Level9",    "Level9-1",
                                     "Level10",  "Level10-1", "Level11",  "Level11-1", "Level12"};

int Count(const std::vector<SyncScores::Item>& items, bool SyncScores::Item::*flag) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](const auto& i) { return i.*flag; }));
}

}  // namespace

SyncScores::SyncScores() : state(std::make_shared<State>()) {
    for (const char* id : LEVEL_IDS) {
        const std::string level = id;
        // substr(5) drops the word Level, so Level2-1 becomes Stage2-1.
        state->levels.push_back({level, "Stage" + level.substr(5)});
    }
}

bool SyncScores::IsToSave(const LevelStats& s) {
    return s.enabled && s.playedTimes > 0 && (s.bestTime > 0 || s.surviveMaxScore > 0);
}

void SyncScores::CountLevelsToSave() {
    const PlayerData& data = PlayerData::Instance();
    // Reset first, so that a second count does not add to the first.
    state->toSave = 0;
    for (const Item& item : state->levels) {
        const LevelStats* s = data.player.levels.Find(item.levelID);
        // PostScore skips levels by this same test. The two must agree, or the number saved would
        // not reach toSave and AllSaved would stay false.
        if (s && IsToSave(*s))
            ++state->toSave;
    }
}

bool SyncScores::AllSaved() const {
    return Count(state->levels, &Item::saved) == state->toSave;
}

bool SyncScores::AllLoaded() const {
    return Count(state->levels, &Item::loaded) == static_cast<int>(state->levels.size());
}

void SyncScores::PostScore(int i, std::function<void(float)> progress) {
    const Item& item = state->levels.at(i);
    const LevelStats* s = PlayerData::Instance().player.levels.Find(item.levelID);
    if (!s || !IsToSave(*s))
        return;
    const float time = s->bestTime;
    const int32_t survive = s->surviveMaxScore;
    const int32_t timeScore = SubmitScoreRequest::TimeScoreOf(time);

    // A strong pointer would keep the State, and the requests it owns, alive for as long as the
    // callback exists.
    std::weak_ptr<State> weak = state;
    // Done either way: a failed upload must not hold the sync up.
    auto done = [weak, i, progress](bool) {
        auto st = weak.lock();
        if (!st)
            return;
        st->levels[i].saved = true;
        const int saved = Count(st->levels, &Item::saved);
        Log::Info("PostScores: " + std::to_string(saved) + " / " + std::to_string(st->toSave));
        // Three of four saved gives 0.75; max avoids a division by zero when nothing was counted.
        if (progress)
            progress(static_cast<float>(saved) / static_cast<float>(std::max(st->toSave, 1)));
    };
    // The reference stays good while the vector grows, because it is to the object behind the
    // unique_ptr.
    auto& request = *state->postScoreRequests.emplace_back(std::make_unique<SubmitScoreRequest>());
    if (time > 0 && survive > 0) {
        request.PostAllScores(item.leaderboardID, timeScore, survive, done);
    } else if (time > 0) {
        request.PostTimeScore(item.leaderboardID, timeScore, done);
    } else {
        // IsToSave has ruled out a level with neither result, so here the survive score is above
        // 0.
        request.PostSurviveScore(item.leaderboardID, survive, done);
    }
}

void SyncScores::GetScore(int i, std::function<void(float)> progress) {
    const Item& item = state->levels.at(i);
    const LevelStats* s = PlayerData::Instance().player.levels.Find(item.levelID);
    // The stats as they were when the request was sent; a pointer into the profile might no longer
    // be valid when the answer comes.
    const std::optional<LevelStats> copy = s ? std::optional<LevelStats>(*s) : std::nullopt;
    std::weak_ptr<State> weak = state;
    auto& request = *state->getScoreRequests.emplace_back(std::make_unique<ScoreRequest>());
    request.GetScore(item.leaderboardID, [weak, i, copy, progress](std::optional<ScoreRequest::Response> r) {
        auto st = weak.lock();
        if (!st)
            return;
        if (r && r->time_score > 0 && copy) {
            // 1234 hundredths become 12.34 s. A local 15.0 gives way to it, a local 10.0 stays,
            // and a local 0 counts as no time yet.
            const float serverTime = static_cast<float>(r->time_score) / 100.0f;
            // The server's time replaces the local one when there is none or the server's is
            // lower. A lower local time is kept whatever the server says: it is a better result
            // the server has not taken yet (played offline, or its upload failed), and the
            // next start-up uploads it again.
            if (copy->bestTime <= 0 || serverTime < copy->bestTime) {
                LevelStats updated = *copy;
                updated.bestTime = serverTime;
                PlayerData::Instance().player.levels.Set(st->levels[i].levelID, updated);
            }
        }
        // Marked after a failed download too, or AllLoaded would stay false and the loading screen
        // would not end.
        st->levels[i].loaded = true;
        const int loaded = Count(st->levels, &Item::loaded);
        const int total = static_cast<int>(st->levels.size());
        Log::Info("GetScores: " + std::to_string(loaded) + " / " + std::to_string(total));
        if (progress)
            progress(static_cast<float>(loaded) / static_cast<float>(total));
    });
}

}  // namespace rv
