#include "levels/Level.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "fx/EatableFlag.h"
#include "level/CrossSceneParameters.h"
#include "level/GameData.h"
#include "level/LevelClock.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "level/LevelTable.h"
#include "level/LevelTexts.h"
#include "levels/LevelResults.h"
#include "map/GridView.h"
#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/IEatableThing.h"
#include "player/IProgressBar.h"
#include "player/Player.h"
#include "profile/PlayerData.h"
#include "ui/IWinScreenWidget.h"
#include "ui/IntroCanvas.h"
#include "ui/ProgressBar.h"
#include "ui/Tutorial.h"

namespace rv {

namespace {

void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (platform::GameObject* o = object.Get())
        o->SetActive(value);
}

// Switches the whole object that owns the component, not the component alone. A Handle<GameObject>
// matches both overloads, and the non-template one above is preferred.
template <class T>
void SetActive(const platform::Handle<T>& component, bool value) {
    if (T* c = component.Get())
        c->Owner().SetActive(value);
}

}  // namespace

std::string Level::LevelID() const {
    return row ? row->levelID : "";
}

std::string Level::LeaderboardID() const {
    return row ? row->leaderboardID : "";
}

std::vector<std::string> Level::NextLevelsIDs() const {
    return row ? row->nextLevelsIDs : std::vector<std::string>{};
}

// Built on the first call, with the template handles known at that moment. An unknown template
// name still gets an entry, with an empty handle, which RequestPath() skips.
const std::vector<NPCInfo>& Level::NPCs() const {
    if (!lineUp.built) {
        lineUp.built = true;
        if (row)
            for (const LevelRow::Entry& entry : row->lineUp)
                lineUp.entries.push_back({Template(entry.templateName), entry.maxNumberAllowed,
                                          entry.large ? NPCInfo::Size::large : NPCInfo::Size::small});
    }
    return lineUp.entries;
}

platform::Handle<platform::GameObject> Level::Template(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? platform::Handle<platform::GameObject>() : it->second;
}

// Assigning a fresh cache empties the entries, so references to single entries obtained from
// NPCs() earlier are no longer valid after this call.
void Level::SetTemplate(const std::string& name, platform::Handle<platform::GameObject> object) {
    templates[name] = object;
    // The line-up is built again with it.
    lineUp = LineUpCache();
}

std::vector<int32_t> Level::LevelScore() const {
    if (row && !row->levelScore.empty())
        return row->levelScore;
    // With these steps the Story maximum is 173 * 10 = 1730, and size step 2 begins at 30 * 10 =
    // 300.
    return {0, 8, 30, 70, 115, 173};
}

int32_t Level::MaxScore() const {
    if (playMode() == PlayMode::Survive)
        return SURVIVE_MAX_SCORE;
    const std::vector<int32_t> thresholds = LevelScore();
    // LevelScore() is virtual, so an override may return an empty list; back() must not be called
    // on one.
    return thresholds.empty() ? 0 : thresholds.back() * ScoreMutiplier;
}

void Level::SetLevelCompletedFirstTime() {
    CrossSceneParameters<LevelCompletedFirstTime>::SetParam(row ? row->completedFirstTime
                                                                : LevelCompletedFirstTime{});
}

// The exact type is compared: a subclass that inherits this method keeps its job count and has to
// bring it to 0 itself, or the loading screen stays. Pre-computed paths must be added after this
// call, since it clears the list.
void Level::OnGridViewReady() {
    preCachedPaths.clear();
    // A level without a script of its own pre-computes nothing.
    if (typeid(*this) == typeid(Level))
        spawnerPreCacheJobs = 0;
}

Tutorial* Level::TutorialScreen() const {
    return (mode == PlayMode::Story ? storyTutorial : surviveTutorial).Get();
}

// --- scene start and readiness ---

void Level::ReadLevelStart() {
    LevelStart start;
    if (CrossSceneParameters<LevelStart>::GetParam(start))
        mode = start.playMode;
    // Removed once read, so a level started later without a parameter of its own does not take
    // over this run's mode.
    CrossSceneParameters<LevelStart>::RemoveParam();
}

void Level::Start() {
    ReadLevelStart();
    if (platform::Text* goal = introGoal.Get())
        if (auto* label = goal->Owner().GetComponent<platform::LocalizedLabel>())
            label->SetKey(LevelTexts::GoalKey(LevelID(), mode));
    SetActive(userInterface, false);
    SetActive(loadingScreen, true);

    platform::Handle<Level> self(this);
    if (platform::Toggle* toggle = debugMode.Get())
        toggle->onValueChanged.Subscribe([self](bool value) {
            if (Level* level = self.Get())
                level->ChangeDebugMode(value);
        });
    if (platform::Button* button = nextLevel.Get())
        button->onClick.Subscribe([self] {
            if (Level* level = self.Get())
                level->StartRoutine(level->NextLevel());
        });

    SetActive(storyTutorial, false);
    SetActive(surviveTutorial, false);
    // Behind the loading screen until that closes.
    if (Tutorial* tutorial = TutorialScreen())
        tutorial->Owner().SetActive(true);
}

void Level::OnPreCacheDone() {
    // Leaving 0 at once keeps Update() from running this again on the next frame while the intro
    // waits to be closed.
    spawnerPreCacheJobs = -1;
    platform::Handle<Level> self(this);
    auto closed = [self] {
        if (Level* level = self.Get())
            level->OnLoadingScreenClosed();
    };
    IntroCanvas* intro = loadingScreen.Get();
    if (!intro) {
        // A scene without an intro panel has nothing to confirm.
        closed();
        return;
    }
    SetActive(intro->loading, false);
    intro->OnClose(closed);
}

// The second gate before the run: an open tutorial postpones StartLevel() to its own closing,
// while a missing or already closed one lets the run begin right away.
void Level::OnLoadingScreenClosed() {
    if (Tutorial* tutorial = TutorialScreen(); tutorial && !tutorial->IsClosed()) {
        platform::Handle<Level> self(this);
        tutorial->OnClose([self] {
            if (Level* level = self.Get())
                level->StartLevel();
        });
        return;
    }
    StartLevel();
}

void Level::StartLevel() {
    // A repeated call must not create the creatures twice or call OnReady() again.
    if (levelStarted)
        return;
    levelStarted = true;
    platform::Log::Info("StartLevel");
    CreatePreCachedNPCs();
    if (smallGridSpawner)
        smallGridSpawner->isEnabled = true;
    if (largeGridSpawner)
        largeGridSpawner->isEnabled = true;
    for (PathSpawner& spawner : pathSpawners)
        spawner.isEnabled = true;
    SetActive(userInterface, true);
    OnReady();
}

void Level::CreatePreCachedNPCs() {
    // The list is taken out of the member first, so entries added to it while creatures are being
    // created cannot disturb the loop.
    std::vector<PreCachedPath> paths = std::move(preCachedPaths);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    preCachedPaths.clear();
    for (const PreCachedPath& entry : paths) {
        const platform::GameObject* proto = entry.npcTemplate.Get();
        if (!proto) {
            platform::Log::Error("StartLevel: a pre-computed creature's template is gone");
            continue;
        }
        // The copy goes under the template's own parent and becomes a live creature through
        // Init(), which hands it the stored path.
        platform::GameObject& copy = GetEngine().Instantiate(*proto, proto->Parent());
        if (NPC* npc = copy.GetComponent<NPC>())
            npc->Init(entry.path, "preCalculated", 0);
        else
            platform::Log::Error("StartLevel: template " + proto->Name() + " has no NPC script");
    }
}

void Level::OnReady() {
    isReady = true;
    // Things already in the scene get their flag here, shown on those the player cannot eat yet.
    // Without a player there is nothing to compare with.
    if (const Player* p = player.Get()) {
        for (IEatableThing* thing : GetEngine().FindObjectsOfType<IEatableThing>()) {
            // IEatableThing is an interface, so the cast crosses over to the component behind it;
            // a thing that is not a component is skipped.
            const auto* component = dynamic_cast<const platform::Component*>(thing);
            if (component && component->IsActiveAndEnabled())
                EatableFlag::Show(component->Owner(), !thing->IsEatableBy(*p));
        }
    }
    // Written when a run starts, not when it is won, so an abandoned level counts as last played
    // too.
    GetEngine().Prefs().SetString(LAST_PLAYED_LEVEL_KEY, LevelID());
}

// --- frame update ---

void Level::Update() {
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    // Spawners are updated from the moment they exist, even before StartLevel() sets isEnabled.
    if (smallGridSpawner)
        smallGridSpawner->Update(deltaTime);
    if (largeGridSpawner)
        largeGridSpawner->Update(deltaTime);
    for (PathSpawner& spawner : pathSpawners)
        spawner.Update(deltaTime);

    // Tested after the spawners, so a count they bring to 0 is handled in the same frame. With
    // neither intro nor tutorial the run starts here, and the clock below already counts this
    // frame.
    if (spawnerPreCacheJobs == 0)
        OnPreCacheDone();

    if (mode == PlayMode::Survive)
        UpdateSurviveClock(deltaTime);
    else
        UpdateStoryClock(deltaTime);
}

void Level::UpdateSurviveClock(float deltaTime) {
    // The limit is exceeded, not met: at exactly 300 seconds the run goes on. The frame that
    // passes 300 still shows its time, and the next one ends the run. WinScreenShown() keeps this
    // from happening twice.
    if ((playerKilledInSurviveMode || timeSpent > SURVIVE_TIME_LIMIT) && !WinScreenShown()) {
        ShowWinScreen();
        // The clock stops with the run.
        return;
    }
    if (!isReady || finished)
        return;
    timeSpent += deltaTime;
    if (platform::Text* text = timeCounter.Get()) {
        text->text = LevelClock::Format(timeSpent);
        text->color = LevelClock::SURVIVE;
    }
}

void Level::UpdateStoryClock(float deltaTime) {
    // The pulse sits on the parent of the progress bar's last segment; the first Story frame
    // only looks it up.
    if (platform::Animator* pulse = progressPulse.Get())
        pulse->SetBool("Pulsate", isMaxScoreReached);
    else if (const ProgressBar* bar = Owner().GetComponent<ProgressBar>())
        if (const platform::Slider* last = bar->level5.Get())
            if (const platform::GameObject* parent = last->Owner().Parent())
                progressPulse = parent->GetComponent<platform::Animator>();
    // The flag follows the score and can fall back; nothing in this class clears the latch, so a
    // later drop in score does not undo it.
    if (isMaxScoreReached)
        maxScoreHasBeenReachedOnce = true;
    if (!isReady)
        return;
    timeSpent += deltaTime;
    // Time is counted even for a level without time data, since the result needs it; only the
    // display is left alone.
    const LevelTime* times = GameData::Instance().Find(LevelID());
    if (!times)
        return;
    if (platform::Text* text = timeCounter.Get()) {
        text->text = LevelClock::StoryText(timeSpent, *times);
        text->color = LevelClock::ColorFor(timeSpent, *times);
    }
}

// --- the end of the run ---

namespace {

void SetKey(platform::Text& text, const char* key) {
    if (auto* label = text.Owner().GetComponent<platform::LocalizedLabel>())
        label->SetKey(key);
}

}  // namespace

bool Level::CanPause() const {
    return levelStarted && !WinScreenShown();
}

LevelStart Level::StartOver() const {
    return {mode, LevelID()};
}

bool Level::WinScreenShown() const {
    const platform::GameObject* screen = winScreen.Get();
    // The flag covers scenes without a win screen, the active test a screen that was opened by
    // other means.
    return finished || (screen && screen->ActiveSelf());
}

void Level::ShowWinScreen() {
    // A scene without a win screen still ends once: one pair of posts per run.
    finished = true;
    if (platform::GameObject* screen = winScreen.Get()) {
        screen->SetActive(true);
        const std::optional<platform::Picture> userpic = PlayerData::Userpic();
        for (IWinScreenWidget* widget : screen->GetComponentsInChildren<IWinScreenWidget>(true)) {
            widget->Refresh();
            if (userpic)
                widget->SetUserpic(*userpic);
        }
    }

    const bool survive = mode == PlayMode::Survive;
    // A Survive run ends when the player is killed or the time is up: not a completed level.
    if (platform::Text* title = winTitle.Get())
        SetKey(*title, survive ? SURVIVE_TITLE_KEY : STORY_TITLE_KEY);
    if (platform::Text* label = bestLabel.Get())
        SetKey(*label, survive ? SURVIVE_BEST_KEY : STORY_BEST_KEY);
    if (platform::Text* text = runScore.Get()) {
        text->Owner().SetActive(survive);
        const Player* p = player.Get();
        text->text = platform::Localization::Of(GetEngine()).Get(RUN_SCORE_KEY) + " " +
                     std::to_string(p ? p->Score() : 0);
    }

    const LevelStats record = LevelResults::StatsOf(LevelID());
    if (platform::GameObject* tagged =
            Owner().GetScene() ? Owner().GetScene()->FindWithTag(BEST_TIME_TAG) : nullptr)
        if (platform::Text* text = tagged->GetComponent<platform::Text>())
            text->text = mode == PlayMode::Survive ? std::to_string(record.surviveMaxScore)
                                                   : LevelClock::Format(record.bestTime);

    SetActive(userInterface, false);
    GetEngine().GetTime().SetTimeScale(0.0f);
    LevelResults::Post(LeaderboardID(), mode, timeSpent, record.surviveMaxScore);
}

void Level::UpdateLevelData(const std::string& thisLevelID, const std::vector<std::string>& nextLevelsIDs) {
    LevelResults::RecordStoryWin(thisLevelID, nextLevelsIDs, timeSpent);
}

void Level::UnlockCharacters() {
    LevelResults::UnlockCharacters();
}

bool Level::IsLevelCompletedFirstTime() const {
    return LevelResults::IsCompletedFirstTime(LevelID(), mode);
}

platform::Routine Level::NextLevel() {
    if (platform::Button* button = nextLevel.Get())
        button->interactable = false;
    if (IsLevelCompletedFirstTime())
        SetLevelCompletedFirstTime();
    platform::Time& time = GetEngine().GetTime();
    // The win screen holds the time at 0; the short delay needs it running.
    const float remembered = time.TimeScale();
    time.SetTimeScale(1.0f);
    co_await platform::WaitSeconds(CLICK_DELAY);
    time.SetTimeScale(remembered);
    GetEngine().LoadSceneAsync(NextScene());
}

void Level::OnDestroy() {
    // Without this the next scene would start frozen after a win.
    GetEngine().GetTime().SetTimeScale(1.0f);
}

// --- creatures and debugging ---

void Level::FindNewPathFor(NPC& aNPC, PathCallback callback) {
    RequestPath(aNPC, std::nullopt, callback);
}

void Level::FindNewPathFor(NPC& aNPC, platform::Vec2 endPoint, PathCallback callback) {
    RequestPath(aNPC, endPoint, callback);
}

// Shared by both FindNewPathFor() overloads; no end point means the request names only the start.
// For example, a wolf in a level using CAMP matches the small entry and asks smallGridSpawner. If
// several entries share the species, each one sends a request with the same callback.
void Level::RequestPath(NPC& aNPC, std::optional<platform::Vec2> endPoint, const PathCallback& callback) {
    const platform::Vec3 start(aNPC.Owner().Position().XY(), 0.0f);
    // One request for every line-up entry of exactly this species.
    for (const NPCInfo& info : NPCs()) {
        const platform::GameObject* proto = info.npcTemplate.Get();
        const NPC* species = proto ? proto->GetComponent<NPC>() : nullptr;
        // Species are compared by address, so creatures of one kind must refer to the same Species
        // object; equal contents are not enough.
        if (!species || &species->GetSpecies() != &aNPC.GetSpecies())
            continue;
        Spawner* spawner = (info.size == NPCInfo::Size::large ? largeGridSpawner : smallGridSpawner).get();
        if (!spawner)
            continue;
        if (endPoint)
            spawner->Enqueue(info.npcTemplate, start, platform::Vec3(*endPoint, 0.0f), callback);
        else
            spawner->Enqueue(info.npcTemplate, start, callback);
    }
}

// Reaches only the spawners that exist now; the value is not kept here for ones created later.
void Level::ChangeDebugMode(bool value) {
    if (smallGridSpawner)
        smallGridSpawner->isDebug = value;
    if (largeGridSpawner)
        largeGridSpawner->isDebug = value;
    if (GridView* view = gridView.Get())
        view->ChangeDebugMode(value);
}

platform::Vec2 Level::MapSize() const {
    const GridView* view = gridView.Get();
    if (!view)
        return {};
    const platform::Int2 cells = view->MapSize();
    const platform::Vec2 cell = view->CellSize();
    // Cell count times cell size on each axis: 40 by 30 cells of 0.5 by 0.5 give 20 by 15.
    return {cell.x * static_cast<float>(cells.x), cell.y * static_cast<float>(cells.y)};
}

IProgressBar* Level::ScoreBar() const {
    return Owner().GetComponent<IProgressBar>();
}

void Level::JoinedBy(Player& joined) {
    // The first player stays: one set by the scene or joined earlier is not replaced.
    if (!player)
        player = joined;
}

NPCPlayer* Level::GetPlayer() const {
    return player.Get();
}

void Level::RemapReferences(const platform::CloneMap& map) {
    map.Remap(gridView);
    map.Remap(trap);
    map.Remap(player);
    map.Remap(debugMode);
    map.Remap(loadingScreen);
    map.Remap(storyTutorial);
    map.Remap(surviveTutorial);
    map.Remap(userInterface);
    map.Remap(timeCounter);
    map.Remap(winScreen);
    map.Remap(nextLevel);
    map.Remap(introGoal);
    map.Remap(winTitle);
    map.Remap(bestLabel);
    map.Remap(runScore);
    map.Remap(progressPulse);
    for (auto& [name, object] : templates)
        map.Remap(object);
}

}  // namespace rv
