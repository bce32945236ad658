#include "ui/LeaderboardScene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "fx/PlayOnClick.h"
#include "level/GameData.h"
#include "level/LevelClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/PlayerData.h"
#include "ui/LeaderboardRow.h"
#include "ui/LeaderboardTab.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::Color;
using platform::GameObject;
using platform::Log;
using platform::Vec2;

namespace {

std::vector<LeaderboardScene::TabInfo> Tabs(const std::vector<std::string>& numbers) {
    std::vector<LeaderboardScene::TabInfo> tabs;
    for (const std::string& n : numbers)
        tabs.push_back({"STAGE_" + n, "Level" + n, "Stage" + n, false});
    tabs.push_back({"GLOBAL", "Global", "Global", false});
    tabs.front().isActive = true;
    return tabs;
}

std::optional<int32_t> ParseRank(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<LeaderboardScene::TabInfo> LeaderboardScene::StoryTabs() {
    return Tabs({"1", "2", "2-1", "3", "3-1", "4",  "4-1",  "5",  "5-1",  "6",
                 "7", "8", "8-1", "9", "9-1", "10", "10-1", "11", "11-1", "12"});
}

std::vector<LeaderboardScene::TabInfo> LeaderboardScene::SurviveTabs() {
    return Tabs({"1", "2", "3", "4", "5"});
}

float LeaderboardScene::Value(PlayMode m, int32_t score) {
    return m == PlayMode::Survive ? static_cast<float>(score) : static_cast<float>(score) / 100.0f;
}

std::string LeaderboardScene::ValueText(PlayMode m, int32_t score) {
    return m == PlayMode::Survive ? std::to_string(score) : LevelClock::Format(Value(m, score));
}

LevelState LeaderboardScene::MedalOf(PlayMode m, const std::string& levelID, float value) {
    if (m == PlayMode::Survive) {
        if (value >= 2400.0f)
            return LevelState::gold;
        if (value >= 1800.0f)
            return LevelState::silver;
        if (value >= 600.0f)
            return LevelState::bronze;
        return LevelState::noMedal;
    }
    const LevelTime* times = GameData::Instance().Find(levelID);
    if (!times || value <= 0.001f)
        return LevelState::noMedal;
    if (value <= static_cast<float>(times->gold))
        return LevelState::gold;
    if (value <= static_cast<float>(times->silver))
        return LevelState::silver;
    if (value <= static_cast<float>(times->bronze))
        return LevelState::bronze;
    return LevelState::noMedal;
}

int LeaderboardScene::ActiveTab() const {
    const std::vector<TabInfo>& scheme = TabScheme();
    for (size_t i = 0; i < scheme.size(); ++i)
        if (scheme[i].isActive)
            return static_cast<int>(i);
    return 0;
}

LeaderboardRow* LeaderboardScene::Row(size_t i) const {
    return i < rows.size() ? rows[i].Get() : nullptr;
}

void LeaderboardScene::Start() {
    if (platform::Button* back = goBack.Get()) {
        const platform::Handle<LeaderboardScene> self(*this);
        back->onClick.Subscribe([self] {
            if (LeaderboardScene* me = self.Get(); me && !me->leaving)
                me->StartRoutine(me->GoBack());
        });
    }
    ClearList();
    RebuildTabs();
    if (ScrollSnap* s = snap.Get())
        s->SetDelegate(this);
    // The server may be down though the device has a network: say so instead of empty lists.
    const platform::Handle<LeaderboardScene> self(*this);
    probe = BaseRequest::CheckInternetConnection([self](bool reachable) {
        LeaderboardScene* me = self.Get();
        if (me && me->keepLoading && !reachable)
            me->ShowAlert();
    });
}

void LeaderboardScene::ShowAlert() {
    Log::Info("Leaderboard: no connection to the leaderboard server");
    if (GameObject* a = alert.Get()) {
        a->SetActive(true);
        if (auto* ok = a->GetComponentInChildren<platform::Button>())
            platform::UiSystem::Of(GetEngine()).SetFocus(ok);
    }
}

void LeaderboardScene::CloseAlert() {
    GameObject* a = alert.Get();
    if (!a)
        return;
    platform::UiSystem& ui = platform::UiSystem::Of(GetEngine());
    const bool hadFocus = ui.Focused() && ui.Focused()->Owner().IsDescendantOf(*a);
    a->SetActive(false);
    // By keyboard the focus goes on to the tab shown, not nowhere.
    const platform::RectTransform* strip = tabs.Get();
    const auto tab = static_cast<size_t>(ActiveTab());
    if (hadFocus && strip && tab < strip->Owner().ChildCount())
        ui.SetFocus(strip->Owner().Child(tab).GetComponent<platform::Button>());
}

void LeaderboardScene::Update() {
    if (!leaving && platform::Input::Of(GetEngine()).BackPressed()) {
        if (GameObject* a = alert.Get(); a && a->ActiveSelf())
            CloseAlert();
        else
            StartRoutine(GoBack());
    }
    UpdateStripSize(false);
    // Keys, shoulder buttons and the wheel scroll the list (rows take no focus).
    const int steps = platform::Input::Of(GetEngine()).ScrollSteps();
    const GameObject* shownAlert = alert.Get();
    if (platform::RectTransform* content = contentView.Get();
        content && steps != 0 && !(shownAlert && shownAlert->ActiveSelf()))
        content->anchoredPosition.y +=
            static_cast<float>(steps * SCROLL_ROWS) * (LeaderboardRow::HEIGHT + ROW_SPACING);
    KeepListInView();
    if (!keepLoading || isLoading)
        return;
    if (!initialLoadingStarted) {
        isLoading = true;
        initialLoadingStarted = true;
        InitialLoad();
        return;
    }
    const platform::RectTransform* content = contentView.Get();
    const platform::ScrollRect* list = scroll.Get();
    const auto* viewport = list ? list->Owner().GetComponent<platform::RectTransform>() : nullptr;
    if (!content || !viewport)
        return;
    if (initialLoadingEnded && canLoadMore &&
        content->sizeDelta.y < content->anchoredPosition.y + viewport->sizeDelta.y + LOAD_AHEAD) {
        isLoading = true;
        LoadPage();
    }
}

void LeaderboardScene::KeepListInView() {
    platform::RectTransform* content = contentView.Get();
    platform::ScrollRect* list = scroll.Get();
    const auto* viewport = list ? list->Owner().GetComponent<platform::RectTransform>() : nullptr;
    if (!content || !viewport)
        return;
    // The list scrolls from its first row down to its last, no further.
    const float bottom = std::max(0.0f, content->sizeDelta.y - viewport->sizeDelta.y);
    const float y = std::clamp(content->anchoredPosition.y, 0.0f, bottom);
    if (y != content->anchoredPosition.y) {
        content->anchoredPosition.y = y;
        list->velocity.y = 0.0f;
    }
}

void LeaderboardScene::UpdateStripSize(bool force) {
    platform::RectTransform* strip = tabs.Get();
    const GameObject* parent = strip ? strip->Owner().Parent() : nullptr;
    const auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    const ScrollSnap* s = snap.Get();
    if (!parentRect || !s)
        return;
    const float width = parentRect->sizeDelta.x;
    if (width == viewportWidth && !force)
        return;
    viewportWidth = width;
    const auto* group = strip->Owner().GetComponent<platform::HorizontalLayoutGroup>();
    const float spacing = group ? group->spacing : 0.0f;
    // Cells as wide as the strip shows `cellsPerPage` of them; the layout sums them up.
    const float cell = std::max(1.0f, width / s->CellsPerPage() - spacing);
    for (size_t i = 0; i < strip->Owner().ChildCount(); ++i)
        if (auto* r = strip->Owner().Child(i).GetComponent<platform::RectTransform>())
            r->sizeDelta.x = cell;
    strip->sizeDelta.x = (cell + spacing) * static_cast<float>(strip->Owner().ChildCount());
}

void LeaderboardScene::ClearList() {
    if (platform::RectTransform* content = contentView.Get()) {
        content->sizeDelta.y = 0.0f;
        content->anchoredPosition.y = 0.0f;
    }
    for (const platform::Handle<LeaderboardRow>& row : rows)
        if (LeaderboardRow* r = row.Get())
            GetEngine().Destroy(r->Owner());
    rows.clear();
}

namespace {

constexpr Color ACTIVE_TAB{0.85f, 0.62f, 0.18f, 1.0f};
constexpr Color INACTIVE_TAB{0.2f, 0.3f, 0.22f, 1.0f};
constexpr float TAB_HEIGHT = 90.0f;

}  // namespace

void LeaderboardScene::RebuildTabs() {
    platform::RectTransform* strip = tabs.Get();
    if (!strip)
        return;
    GameObject& content = strip->Owner();
    platform::UiSystem& ui = platform::UiSystem::Of(GetEngine());
    // A tab chosen by keyboard keeps the focus on its place in the new strip.
    int focusedTab = focusAfterRebuild;
    focusAfterRebuild = -1;
    std::vector<GameObject*> old;
    for (size_t i = 0; i < content.ChildCount(); ++i) {
        GameObject& child = content.Child(i);
        if (ui.Focused() && &ui.Focused()->Owner() == &child)
            focusedTab = static_cast<int>(i);
        old.push_back(&child);
    }
    // Off the strip at once, so the strip counts only the new cells this frame.
    for (GameObject* o : old) {
        o->SetActive(false);
        o->SetParent(nullptr, false);
        GetEngine().Destroy(*o);
    }
    const std::vector<TabInfo>& scheme = TabScheme();
    const platform::Button* back = goBack.Get();
    const float width = viewportWidth > 0.0f && snap ? viewportWidth / snap->CellsPerPage() : 280.0f;
    for (size_t i = 0; i < scheme.size(); ++i) {
        const TabInfo& info = scheme[i];
        platform::Button& button =
            UiFactory::Button(content, "Tab" + info.leaderboardID, "", {0.0f, 0.5f}, {0.0f, 0.0f},
                              {width, TAB_HEIGHT}, info.title == "GLOBAL" ? 40 : 32);
        button.Owner().GetComponent<platform::Image>()->color = info.isActive ? ACTIVE_TAB : INACTIVE_TAB;
        auto& tab = button.Owner().AddComponent<LeaderboardTab>();
        tab.label = *button.Owner().GetComponentInChildren<platform::Text>();
        tab.SetTitle(info.title);
        // Tabs come after the scene gave its buttons their click sound: take the back button's,
        // muted or not as it is.
        if (const PlayOnClick* click = back ? back->Owner().GetComponent<PlayOnClick>() : nullptr) {
            auto& own = button.Owner().AddComponent<PlayOnClick>();
            own.sound = click->sound;
            own.SetEnabled(click->Enabled());
        }
        if (static_cast<int>(i) == focusedTab)
            ui.SetFocus(&button);
    }
    // An empty cell at the end, so the last tab can reach the strip's left part.
    UiFactory::Object(content, "Spacer", {0.0f, 0.5f}, {0.0f, 0.0f}, {width, TAB_HEIGHT});
    if (auto* group = content.GetComponent<platform::HorizontalLayoutGroup>())
        group->Layout();
    UpdateStripSize(true);
    Log::Info("sizeDelta.x: " + std::to_string(strip->sizeDelta.x));
    initialLoadingStarted = false;
    initialLoadingEnded = false;
    // A counter, not the clock: a clock set back could repeat an old tab's stamp.
    ++currentTabStamp;
}

void LeaderboardScene::InitialLoad() {
    const size_t slot = static_cast<size_t>(ActiveTab());
    if (slot >= leaderboards.size())
        leaderboards.resize(slot + 1);
    leaderboards[slot] = std::make_shared<LeaderboardRequest>();
    // Each tab pages on its own: a short list on one tab does not stop the next one.
    canLoadMore = true;
    const uint64_t stamp = currentTabStamp;
    const platform::Handle<LeaderboardScene> self(*this);
    ScoreRequest().GetScore(TabScheme()[slot].leaderboardID, [self, stamp](auto response) {
        if (LeaderboardScene* me = self.Get())
            me->OnOwnScore(stamp, std::move(response));
    });
    // Without an access token the own score reports at once and may have stopped the scene.
    if (self.Get())
        LoadPage();
}

void LeaderboardScene::LoadPage() {
    const size_t slot = static_cast<size_t>(ActiveTab());
    std::shared_ptr<LeaderboardRequest> request = slot < leaderboards.size() ? leaderboards[slot] : nullptr;
    if (!request) {
        isLoading = false;
        return;
    }
    const uint64_t stamp = currentTabStamp;
    const platform::Handle<LeaderboardScene> self(*this);
    // The request keeps its cursor in itself, so the callback keeps the request alive.
    request->GetLeaderboard(mode, TabScheme()[slot].leaderboardID, [self, stamp, request](auto response) {
        if (LeaderboardScene* me = self.Get())
            me->OnPage(stamp, std::move(response));
    });
}

void LeaderboardScene::OnPage(uint64_t stamp, std::optional<LeaderboardRequest::Response> response) {
    isLoading = false;
    if (!keepLoading)
        return;
    if (stamp != currentTabStamp) {
        Log::Info("Leaderboard: an answer for a tab no longer shown; dropped");
        return;
    }
    if (!response || response->scores.empty()) {
        canLoadMore = false;
        return;
    }
    size_t added = 0;
    for (const LeaderboardRequest::Score& score : response->scores) {
        const std::optional<int32_t> rank = ParseRank(score.display_rank);
        if (!rank) {
            Log::Error("Leaderboard: the rank '" + score.display_rank +
                       "' is not a number; the page ends there");
            break;
        }
        AddRow(score, *rank);
        ++added;
    }
    if (added > 0)
        initialLoadingEnded = true;
    canLoadMore = added == response->scores.size() &&
                  response->scores.size() >= static_cast<size_t>(LeaderboardRequest::SCORES_PER_PAGE);
}

void LeaderboardScene::AddRow(const LeaderboardRequest::Score& score, int32_t rank) {
    platform::RectTransform* content = contentView.Get();
    if (!content)
        return;
    const std::string& levelID = TabScheme()[static_cast<size_t>(ActiveTab())].levelID;
    LeaderboardRow& row = LeaderboardRow::Build(content->Owner(), "Row" + std::to_string(rows.size() + 1),
                                                content->sizeDelta.x, content->sizeDelta.y);
    LeaderboardRow::Info info;
    info.levelID = levelID;
    info.rank = rank;
    info.userpicURL = score.userpic_url;
    info.username = score.display_name;
    info.text = ValueText(mode, score.display_score);
    info.medal = MedalOf(mode, levelID, Value(mode, score.display_score));
    row.SetInfo(info);
    rows.emplace_back(row);
    content->sizeDelta.y += LeaderboardRow::HEIGHT + ROW_SPACING;
}

void LeaderboardScene::OnOwnScore(uint64_t stamp, std::optional<ScoreRequest::Response> response) {
    if (!keepLoading || stamp != currentTabStamp)
        return;
    int32_t score = 0;
    std::optional<int32_t> rank;
    if (response) {
        const bool survive = mode == PlayMode::Survive;
        rank = ParseRank(survive ? response->survive_rank : response->time_rank);
        score = survive ? response->survive_score : response->time_score;
    }
    LeaderboardRow::Info info;
    info.levelID = TabScheme()[static_cast<size_t>(ActiveTab())].levelID;
    // Rank 0 is the server's "not ranked here": no value to show either.
    if (rank && *rank > 0) {
        info.rank = *rank;
        info.text = ValueText(mode, score);
        info.medal = MedalOf(mode, info.levelID, Value(mode, score));
    }
    PlayerData& profile = PlayerData::Instance();
    info.username = profile.Name();
    info.userpic = PlayerData::Userpic();
    if (LeaderboardRow* row = playerRow.Get())
        row->SetInfo(info);
}

void LeaderboardScene::OnSelectTab(LeaderboardTab& tab) {
    const int position = tab.Position();
    if (position < 0)
        return;
    if (tab.HadFocus())
        focusAfterRebuild = position;
    SelectTab(position);
    ScrollSnap* s = snap.Get();
    const platform::RectTransform* strip = tabs.Get();
    if (!s || !strip)
        return;
    const float right =
        strip->anchoredPosition.x + static_cast<float>(position + 1) * viewportWidth / s->CellsPerPage();
    // Moved here rather than by GoNext: the arrows' delegate call would choose another tab.
    if (right > viewportWidth + 0.5f)
        s->GoToPage(std::min(
            s->currentPage + s->cellsPerScroll,
            static_cast<int>(TabScheme().size() + 1) - static_cast<int>(std::ceil(s->CellsPerPage()))));
}

void LeaderboardScene::SelectTab(int index) {
    std::vector<TabInfo>& scheme = Scheme();
    if (index < 0 || static_cast<size_t>(index) >= scheme.size())
        return;
    for (size_t i = 0; i < scheme.size(); ++i)
        scheme[i].isActive = static_cast<int>(i) == index;
    ClearList();
    RebuildTabs();
}

void LeaderboardScene::ChangeMode(PlayMode newMode) {
    if (newMode == mode)
        return;
    // The list left behind starts again on its first tab.
    std::vector<TabInfo>& left = Scheme();
    for (size_t i = 0; i < left.size(); ++i)
        left[i].isActive = i == 0;
    ClearList();
    mode = newMode;
    RebuildTabs();
    UpdateStripSize(true);
    if (ScrollSnap* s = snap.Get())
        s->GoFirst();
}

void LeaderboardScene::OnGoPrev(int page) {
    SelectTab(page);
}

void LeaderboardScene::OnGoNext(int page) {
    SelectTab(page);
}

platform::Routine LeaderboardScene::GoBack() {
    leaving = true;
    keepLoading = false;
    if (platform::Button* back = goBack.Get())
        back->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    if (!prevSceneName.empty())
        GetEngine().LoadSceneAsync(prevSceneName);
}

void LeaderboardScene::OnDestroy() {
    keepLoading = false;
    if (probe)
        probe->Abort();
}

void LeaderboardScene::RemapReferences(const platform::CloneMap& map) {
    map.Remap(goBack);
    map.Remap(contentView);
    map.Remap(playerRow);
    map.Remap(alert);
    map.Remap(leftArrow);
    map.Remap(rightArrow);
    map.Remap(tabs);
    map.Remap(scroll);
    map.Remap(snap);
    map.Remap(modeSwitch);
}

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 TOP{0.5f, 1.0f};
constexpr float LIST_WIDTH = 1500.0f;
constexpr float CELLS_PER_PAGE = 5.0f;
constexpr float TAB_SPACING = 16.0f;

}  // namespace

LeaderboardScene& LeaderboardScene::BuildScene(platform::Scene& scene, const std::string& prevScene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<platform::Camera>().backgroundColor = {0.06f, 0.09f, 0.07f, 1.0f};
    GameObject& root = UiFactory::Canvas(scene, SCENE_NAME);
    root.SetActive(false);

    GameObject& backdrop = root.CreateChild("Backdrop");
    backdrop.AddComponent<platform::RectTransform>().Stretch();
    backdrop.AddComponent<platform::Image>().color = {0.09f, 0.14f, 0.1f, 1.0f};
    UiFactory::Localize(UiFactory::Label(root, "Title", "", TOP, {0.0f, -40.0f}, {800.0f, 100.0f}, 64),
                        "LEADERBOARD");

    auto& self = root.AddComponent<LeaderboardScene>();
    self.prevSceneName = prevScene;
    self.goBack = UiFactory::Localize(
        UiFactory::Button(root, "Back", "", {0.0f, 1.0f}, {40.0f, -40.0f}, {280.0f, 100.0f}, 44), "BACK");

    // The mode switch: each half's on look sits over its off look.
    auto& modes = root.AddComponent<LeaderboardTabMode>();
    modes.leaderboard = self;
    auto half = [&](const char* name, const char* key, float x, bool on) {
        platform::Button& b = UiFactory::Localize(
            UiFactory::Button(root, name, "", {1.0f, 1.0f}, {x, -40.0f}, {300.0f, 100.0f}, 40), key);
        b.Owner().GetComponent<platform::Image>()->color = on ? ACTIVE_TAB : INACTIVE_TAB;
        return platform::Handle<platform::Button>(b);
    };
    modes.timeOn = half("TimeOn", "MODE_TIME", -360.0f, true);
    modes.timeOff = half("TimeOff", "MODE_TIME", -360.0f, false);
    modes.surviveOn = half("SurviveOn", "MODE_SURVIVE", -40.0f, true);
    modes.surviveOff = half("SurviveOff", "MODE_SURVIVE", -40.0f, false);
    self.modeSwitch = modes;

    // The tab strip.
    GameObject& view = UiFactory::Object(root, "Tabs", TOP, {0.0f, -170.0f}, {LIST_WIDTH, TAB_HEIGHT});
    view.AddComponent<platform::RectMask2D>();
    auto& tabScroll = view.AddComponent<platform::ScrollRect>();
    GameObject& strip = view.CreateChild("TabStrip");
    auto& stripRect = strip.AddComponent<platform::RectTransform>();
    stripRect.anchorMin = stripRect.anchorMax = stripRect.pivot = {0.0f, 0.5f};
    stripRect.sizeDelta = {0.0f, TAB_HEIGHT};
    strip.AddComponent<platform::HorizontalLayoutGroup>().spacing = TAB_SPACING;
    tabScroll.content = stripRect;
    self.tabs = stripRect;
    auto& snap = view.AddComponent<ScrollSnap>();
    snap.scrollRect = tabScroll;
    snap.cellsPerPage = CELLS_PER_PAGE;
    snap.cellsPerScroll = 1;
    const float arrowX = LIST_WIDTH / 2 + 70.0f;
    snap.prevButton = UiFactory::Button(root, "Prev", "<", TOP, {-arrowX, -170.0f}, {100.0f, TAB_HEIGHT}, 60);
    snap.nextButton = UiFactory::Button(root, "Next", ">", TOP, {arrowX, -170.0f}, {100.0f, TAB_HEIGHT}, 60);
    self.leftArrow = snap.prevButton;
    self.rightArrow = snap.nextButton;
    self.snap = snap;

    // The player's own row, pinned above the list.
    LeaderboardRow& own = LeaderboardRow::Build(root, "PlayerRow", LIST_WIDTH, 275.0f);
    own.Owner().GetComponent<platform::Image>()->color = {0.55f, 0.4f, 0.12f, 0.6f};
    self.playerRow = own;

    // The list: a vertical scroll view whose content grows with the rows.
    constexpr float listTop = 380.0f, listHeight = 1080.0f - listTop - 40.0f;
    GameObject& listView = UiFactory::Object(root, "List", TOP, {0.0f, -listTop}, {LIST_WIDTH, listHeight});
    listView.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.15f};
    listView.AddComponent<platform::RectMask2D>();
    auto& list = listView.AddComponent<platform::ScrollRect>();
    list.horizontal = false;
    list.vertical = true;
    GameObject& rowsObject = listView.CreateChild("Rows");
    auto& rowsRect = rowsObject.AddComponent<platform::RectTransform>();
    rowsRect.anchorMin = rowsRect.anchorMax = rowsRect.pivot = TOP;
    rowsRect.sizeDelta = {LIST_WIDTH, 0.0f};
    list.content = rowsRect;
    self.scroll = list;
    self.contentView = rowsRect;

    // The connection alert.
    GameObject& alert = root.CreateChild("ConnectionAlert");
    alert.AddComponent<platform::RectTransform>().Stretch();
    alert.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject& panel = UiFactory::Object(alert, "Panel", CENTRE, {0.0f, 0.0f}, {1100.0f, 420.0f});
    panel.AddComponent<platform::Image>().color = {0.16f, 0.2f, 0.17f, 1.0f};
    UiFactory::Localize(UiFactory::Label(panel, "Message", "", CENTRE, {0.0f, 60.0f}, {1000.0f, 240.0f}, 44),
                        "CHECK_INTERNET_CONNECTION")
        .wrap = true;
    platform::Button& ok = UiFactory::Localize(
        UiFactory::Button(panel, "AlertOK", "", {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 100.0f}, 44),
        "OK_BUTTON");
    const platform::Handle<LeaderboardScene> screen(self);
    ok.onClick.Subscribe([screen] {
        if (LeaderboardScene* me = screen.Get())
            me->CloseAlert();
    });
    alert.SetActive(false);
    self.alert = alert;

    root.SetActive(true);
    return self;
}

}  // namespace rv
