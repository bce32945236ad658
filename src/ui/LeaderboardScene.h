// The leaderboard screen ("Leaderboard"): a time / survive switch, a snapping strip of tabs
// (one per leaderboard), the player's own pinned row and the ranking below it, loaded 25 rows
// at a time as the list is scrolled near its end. Built in code by BuildScene.
//
// Each rebuild of the tabs takes a new stamp from a counter; answers that carry an older stamp
// belong to a tab no longer shown and are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/PlayMode.h"
#include "net/LeaderboardRequest.h"
#include "net/ScoreRequest.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "profile/LevelState.h"
#include "ui/IScrollSnapDelegate.h"
#include "ui/ScrollSnap.h"

namespace rv {

namespace platform {
class Scene;
}

class LeaderboardRow;
class LeaderboardTab;
class LeaderboardTabMode;

class LeaderboardScene : public platform::ComponentOf<LeaderboardScene>, public IScrollSnapDelegate {
public:
    static constexpr const char* SCENE_NAME = "Leaderboard";
    static constexpr float CLICK_DELAY = 0.2f;
    // The next page loads once the list's end is this close below the viewport.
    static constexpr float LOAD_AHEAD = 100.0f;
    static constexpr float ROW_SPACING = 6.0f;
    // Rows moved per scroll step (Page Down, a shoulder button, a wheel notch).
    static constexpr int SCROLL_ROWS = 3;
    static constexpr size_t SLOTS = 21;

    struct TabInfo {
        std::string title;
        std::string levelID;
        std::string leaderboardID;
        bool isActive = false;
    };
    static std::vector<TabInfo> StoryTabs();
    static std::vector<TabInfo> SurviveTabs();

    std::string prevSceneName;
    platform::Handle<platform::Button> goBack;
    platform::Handle<platform::RectTransform> contentView;
    platform::Handle<LeaderboardRow> playerRow;
    platform::Handle<platform::GameObject> alert;
    platform::Handle<platform::Button> leftArrow, rightArrow;
    platform::Handle<platform::RectTransform> tabs;
    platform::Handle<platform::ScrollRect> scroll;
    platform::Handle<ScrollSnap> snap;
    platform::Handle<LeaderboardTabMode> modeSwitch;

    // Medal a shown value earns: Survive by score, Story by the level's medal times.
    static LevelState MedalOf(PlayMode mode, const std::string& levelID, float value);
    // A Survive score as its number, a Story time (hundredths) as mm:ss:hh.
    static std::string ValueText(PlayMode mode, int32_t score);
    static float Value(PlayMode mode, int32_t score);

    void OnSelectTab(LeaderboardTab& tab);
    void SelectTab(int index);
    void ChangeMode(PlayMode newMode);
    void OnGoPrev(int page) override;
    void OnGoNext(int page) override;

    PlayMode Mode() const { return mode; }
    const std::vector<TabInfo>& TabScheme() const {
        return mode == PlayMode::Survive ? surviveTabs : storyTabs;
    }
    int ActiveTab() const;
    size_t RowCount() const { return rows.size(); }
    LeaderboardRow* Row(size_t i) const;
    bool IsLoading() const { return isLoading; }
    bool CanLoadMore() const { return canLoadMore; }
    bool InitialLoadEnded() const { return initialLoadingEnded; }
    uint64_t Stamp() const { return currentTabStamp; }
    // Hides the connection alert; a keyboard focus on it moves to the tab shown.
    void CloseAlert();
    // Stops taking answers, as leaving the scene does.
    void StopLoading() { keepLoading = false; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

    static LeaderboardScene& BuildScene(platform::Scene& scene, const std::string& prevScene);

private:
    std::vector<TabInfo>& Scheme() { return mode == PlayMode::Survive ? surviveTabs : storyTabs; }
    void ClearList();
    void RebuildTabs();
    void UpdateStripSize(bool force);
    void KeepListInView();
    void InitialLoad();
    void LoadPage();
    void OnPage(uint64_t stamp, std::optional<LeaderboardRequest::Response> response);
    void OnOwnScore(uint64_t stamp, std::optional<ScoreRequest::Response> response);
    void AddRow(const LeaderboardRequest::Score& score, int32_t rank);
    void ShowAlert();
    platform::Routine GoBack();

    std::vector<TabInfo> storyTabs = StoryTabs();
    std::vector<TabInfo> surviveTabs = SurviveTabs();
    // One paging request per tab index; a tab's initial load puts a fresh one in its slot.
    std::vector<std::shared_ptr<LeaderboardRequest>> leaderboards =
        std::vector<std::shared_ptr<LeaderboardRequest>>(SLOTS);
    PlayMode mode = PlayMode::Story;
    bool keepLoading = true;
    bool isLoading = false;
    bool initialLoadingStarted = false;
    bool initialLoadingEnded = false;
    bool canLoadMore = true;
    uint64_t currentTabStamp = 0;
    float viewportWidth = 0.0f;
    bool leaving = false;
    // The tab to give the focus to when the strip is next rebuilt; -1: none.
    int focusAfterRebuild = -1;
    std::vector<platform::Handle<LeaderboardRow>> rows;
    std::optional<platform::HttpRequestHandle> probe;
};

}  // namespace rv
