/*
 * Takes a run from the permission question to the start screen. Start may hold everything back
 * until the question is answered, and the answer reloads this scene. Update then sends the login
 * and polls SyncScores: uploads begin when the login succeeds, downloads when the uploads are
 * done, and the next scene when the downloads are done. Update is called again and again, so each
 * step has a flag that lets it start only once.
 */
#include "net/LoadingGame.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Permissions.h"
#include "profile/PlayerData.h"

namespace rv {

using platform::Engine;
using platform::Handle;
using platform::Log;
using platform::Permissions;

namespace {
// Equals the length of the level table in SyncScores; a larger number would make at() throw there.
constexpr int LEVEL_COUNT = 20;
// Request i waits i tenths of a second, so the last of the twenty leaves after 1.9 s.
constexpr float REQUEST_SPACING_SECONDS = 0.1f;

const char* AnswerText(Permissions::Answer answer) {
    switch (answer) {
        case Permissions::Answer::granted:
            return " PermissionCallbacks_PermissionGranted";
        case Permissions::Answer::denied:
            return " PermissionCallbacks_PermissionDenied";
        case Permissions::Answer::deniedAndDontAskAgain:
            break;
    }
    return " PermissionDeniedAndDontAskAgain";
}
}  // namespace

LoadingGame& LoadingGame::BuildScene(platform::Scene& scene) {
    return scene.CreateObject("LoadingGame").AddComponent<LoadingGame>();
}

// sync is left out because copying it would share its State through the shared_ptr; the pointer to
// the LoginRequest cannot be copied at all.
LoadingGame::LoadingGame(const LoadingGame& other)
    : platform::ComponentOf<LoadingGame>(other), setAdUserId(other.setAdUserId) {}

void LoadingGame::Start() {
    barValue = 0;
    barInteractive = false;
    Permissions& permissions = Permissions::Of(GetEngine());
    if (!permissions.IsGranted(STORAGE_PERMISSION) && !permissionAsked) {
        // Stops Update until the answer reloads the scene, where a new object starts with
        // doLoading true. A refusal goes on in the same way, since permissionAsked is set for each
        // answer.
        doLoading = false;
        permissions.Request(STORAGE_PERMISSION, [](Permissions::Answer answer) {
            Log::Info(std::string(STORAGE_PERMISSION) + AnswerText(answer));
            permissionAsked = true;
            Engine::Current().LoadSceneAsync(SCENE);
        });
    }
}

void LoadingGame::Update() {
    if (!doLoading || isLoadingScene)
        return;
    if (!request) {
        request = std::make_unique<LoginRequest>();
        // A handle instead of this, because an answer may come after the object has gone.
        const Handle<LoadingGame> self(*this);
        request->PostLogin(
            [self](float p) {
                if (LoadingGame* game = self.Get()) {
                    game->loginProgress = p;
                    game->ShowProgress();
                }
            },
            [self](bool success) {
                if (LoadingGame* game = self.Get())
                    game->OnLoginComplete(success);
            });
    }
    // savingStarted is needed because AllSaved is also true before the count is made, when 0 saved
    // equals 0 to save.
    if (savingStarted && sync.AllSaved() && !loadingStarted) {
        loadingStarted = true;
        for (int i = 0; i < LEVEL_COUNT; ++i)
            StartRoutine(GetScoreAfter(i));
    }
    if (sync.AllLoaded() && !allLoaded) {
        allLoaded = true;
        barValue = 1;
        // Comes after the downloads, so that the best time and the save include the times they
        // brought in.
        PostGlobalBestTime();
        PlayerData::Instance().Save();
        LoadNextScene();
    }
}

void LoadingGame::OnLoginComplete(bool success) {
    if (setAdUserId)
        setAdUserId(PlayerData::Instance().Id());
    if (!success) {
        // The cached profile is loaded already; nothing is synchronised offline.
        LoadNextScene();
        return;
    }
    // Counted before the uploads start, as their progress is divided by this number.
    sync.CountLevelsToSave();
    for (int i = 0; i < LEVEL_COUNT; ++i)
        StartRoutine(PostScoreAfter(i));
    savingStarted = true;
}

platform::Routine LoadingGame::PostScoreAfter(int i) {
    co_await platform::WaitSeconds(REQUEST_SPACING_SECONDS * static_cast<float>(i));
    const Handle<LoadingGame> self(*this);
    sync.PostScore(i, [self](float p) {
        if (LoadingGame* game = self.Get()) {
            game->postScoreProgress = p;
            game->ShowProgress();
        }
    });
}

platform::Routine LoadingGame::GetScoreAfter(int i) {
    co_await platform::WaitSeconds(REQUEST_SPACING_SECONDS * static_cast<float>(i));
    const Handle<LoadingGame> self(*this);
    sync.GetScore(i, [self](float p) {
        if (LoadingGame* game = self.Get()) {
            game->getScoreProgress = p;
            game->ShowProgress();
        }
    });
}

void LoadingGame::ShowProgress() {
    // With the login done and half of the uploads, 1/3 + 1/6 gives 0.5.
    barValue = loginProgress * THIRD + postScoreProgress * THIRD + getScoreProgress * THIRD;
}

void LoadingGame::PostGlobalBestTime() {
    const auto [time, level] = PlayerData::Instance().BestTime();
    if (time <= 0)
        return;
    // The temporary request may go at once: its completion callback holds no reference to it.
    SubmitScoreRequest().PostTimeScore(
        GLOBAL_LEADERBOARD_ID, SubmitScoreRequest::TimeScoreOf(time), [](bool ok) {
            Log::Info(std::string("SubmitScore to Global leaderboard completed: ") + (ok ? "True" : "False"));
        });
}

void LoadingGame::LoadNextScene() {
    // Set first, so that Update starts nothing more while the scene loads.
    isLoadingScene = true;
    if (!GetEngine().LoadSceneAsync(NEXT_SCENE))
        Log::Error(std::string("LoadingGame: no scene ") + NEXT_SCENE);
}

}  // namespace rv
