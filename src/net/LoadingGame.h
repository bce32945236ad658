// The first scene's script: the storage permission once per run, the login, the score upload
// and download, the overall best time to "Global", one save, then the start screen. Without a
// connection the login fails, the cached profile is loaded and the start screen opens at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/LoginRequest.h"
#include "net/SyncScores.h"
#include "platform/core/Component.h"

namespace rv {

namespace platform {
class Scene;
}

class LoadingGame : public platform::ComponentOf<LoadingGame> {
public:
    static constexpr const char* SCENE = "LoadingScreen";
    static constexpr const char* NEXT_SCENE = "InitialScreen";
    static constexpr const char* GLOBAL_LEADERBOARD_ID = "Global";
    static constexpr const char* STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
    // Each of the three steps fills a third of the bar.
    static constexpr float THIRD = 0.33333334f;

    // The permission question has been answered during this run.
    static inline bool permissionAsked = false;

    // Builds the loading scene: one object carrying this script.
    static LoadingGame& BuildScene(platform::Scene& scene);

    LoadingGame() = default;
    // A copy starts over: no login, a sync of its own.
    LoadingGame(const LoadingGame& other);

    // Gets the profile Id once the login has ended, as the advertising user ID.
    std::function<void(const std::string&)> setAdUserId;

    // What the progress bar shows, and whether it takes input (never, once loading began).
    float Progress() const { return barValue; }
    bool IsBarInteractive() const { return barInteractive; }
    const SyncScores& Sync() const { return sync; }

    void Start() override;
    void Update() override;

private:
    void OnLoginComplete(bool success);
    void ShowProgress();
    void PostGlobalBestTime();
    void LoadNextScene();
    platform::Routine PostScoreAfter(int i);
    platform::Routine GetScoreAfter(int i);

    std::unique_ptr<LoginRequest> request;
    SyncScores sync;
    bool doLoading = true;
    bool isLoadingScene = false;
    bool allLoaded = false;
    bool loadingStarted = false;
    bool savingStarted = false;
    float loginProgress = 0;
    float postScoreProgress = 0;
    float getScoreProgress = 0;
    float barValue = 0;
    bool barInteractive = true;
};

}  // namespace rv
