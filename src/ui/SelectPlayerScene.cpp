#include "ui/SelectPlayerScene.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/CharacterFile.h"
#include "profile/EnergyManager.h"
#include "profile/PlayerData.h"
#include "ui/PlayerCell.h"
#include "ui/PlayerStats.h"
#include "ui/ScrollSnap.h"
#include "ui/UiFactory.h"

namespace rv {

using platform::GameObject;
using platform::Log;
using platform::Vec2;

namespace {

constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 CELL_SIZE{300.0f, 400.0f};
constexpr float CELL_SPACING = 16.0f;
constexpr int CELLS_PER_PAGE = 5;
// Each stat takes this many points at most.
constexpr int STAT_CAP = 10;

constexpr std::array<CharacterID, 15> CHARACTERS{
    CharacterID::_1,     CharacterID::_11,    CharacterID::_12,    CharacterID::_111,   CharacterID::_112,
    CharacterID::_121,   CharacterID::_1111,  CharacterID::_1121,  CharacterID::_1211,  CharacterID::_11111,
    CharacterID::_11112, CharacterID::_11211, CharacterID::_11212, CharacterID::_12111, CharacterID::_100000};

std::string IdText(CharacterID id) {
    return std::to_string(static_cast<int32_t>(id));
}

void RemoveFrom(std::vector<CharacterID>& list, CharacterID id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

}  // namespace

std::string SelectPlayerScene::NextSceneName() {
    LevelStart start;
    CrossSceneParameters<LevelStart>::GetParam(start);
    return start.nextSceneName;
}

bool SelectPlayerScene::IsOldLevel(const std::string& sceneName) {
    static const char* const OLD[] = {"Level1",   "Level2",   "Level3",   "Level4",  "Level5",
                                      "Level2-1", "Level3-1", "Level4-1", "Level5-1"};
    return std::any_of(std::begin(OLD), std::end(OLD), [&](const char* old) { return sceneName == old; });
}

bool SelectPlayerScene::IsAncestor(CharacterID ancestor, CharacterID of) {
    const std::string a = IdText(ancestor);
    const std::string b = IdText(of);
    return a.size() < b.size() && b.compare(0, a.size(), a) == 0;
}

void SelectPlayerScene::ShowWatchAdAlert(CharacterID characterID, bool again) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Log::Info("ShowAd Failed: no ad manager");
        return;
    }
    platform::Handle<SelectPlayerScene> self(this);
    ads->ShowAd(
        AdManagerDialogs::Type::UnlockCharacter, [self, characterID, again](AdManager::Result result) {
            if (result != AdManager::Result::Success) {
                Log::Info(std::string("ShowAd Failed ") + AdManager::Name(result));
                return;
            }
            if (EnergyManager* energy = EnergyManager::Instance())
                energy->SetPlayerEnergy(EnergyManager::MAX_ENERGY);
            PlayerData& data = PlayerData::Instance();
            RemoveFrom(data.player.watchAdToUnlockCharacters, characterID);
            data.Save();
            if (again) {
                RemoveFrom(data.player.watchAdToUnlockCharactersAgain, characterID);
                data.Save();
                if (characterID == CharacterID::_12) {
                    auto& open = data.player.openCharacters;
                    for (CharacterID next : {CharacterID::_121, CharacterID::_1211, CharacterID::_12111})
                        if (std::find(open.begin(), open.end(), next) == open.end())
                            open.push_back(next);
                    data.Save();
                }
            }
            if (SelectPlayerScene* scene = self.Get())
                for (PlayerCell* cell : scene->Owner().GetComponentsInChildren<PlayerCell>(true))
                    if (cell->characterID == characterID)
                        cell->HidePlusSign();
        });
}

void SelectPlayerScene::OpenLevel() {
    const std::string next = NextSceneName();
    if (next.empty()) {
        // Opened without a level chosen: back to the choice rather than to nowhere.
        Log::Error("SelectCharacter: no level start record; back to " + prevSceneName);
        GetEngine().LoadSceneAsync(prevSceneName);
        return;
    }
    GetEngine().LoadSceneAsync(next);
}

void SelectPlayerScene::Start() {
    platform::Handle<SelectPlayerScene> self(this);
    if (platform::Button* back = goBack.Get())
        back->onClick.Subscribe([self] {
            if (SelectPlayerScene* s = self.Get(); s && !s->leaving)
                s->StartRoutine(s->GoBack());
        });
    // The cell before the first usable one sits at the left edge.
    const auto cells = Owner().GetComponentsInChildren<PlayerCell>();
    int first = -1;
    for (size_t i = 0; i < cells.size() && first < 0; ++i)
        if (cells[i]->IsEnabled())
            first = static_cast<int>(i);
    if (!cells.empty()) {
        GameObject* content = cells.front()->Owner().Parent();
        auto* rect = content ? content->GetComponent<platform::RectTransform>() : nullptr;
        const auto* cellRect = cells.front()->Owner().GetComponent<platform::RectTransform>();
        if (rect && cellRect)
            rect->anchoredPosition.x =
                first < 0 ? 0.0f : -cellRect->sizeDelta.x * static_cast<float>(std::max(0, first - 1));
    }
    if (autoselect)
        StartRoutine(Autoselect());
}

void SelectPlayerScene::Update() {
    platform::Button* back = goBack.Get();
    if (back && back->IsInteractable() && !leaving && platform::Input::Of(GetEngine()).BackPressed())
        StartRoutine(GoBack());
}

platform::Routine SelectPlayerScene::GoBack() {
    leaving = true;
    if (platform::Button* back = goBack.Get())
        back->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    GetEngine().LoadSceneAsync(prevSceneName);
}

platform::Routine SelectPlayerScene::Autoselect() {
    co_await platform::WaitSeconds(AUTOSELECT_DELAY);
    const auto cells = Owner().GetComponentsInChildren<PlayerCell>();
    if (!cells.empty())
        cells.front()->OnSelect();
}

void SelectPlayerScene::RemapReferences(const platform::CloneMap& map) {
    map.Remap(goBack);
    map.Remap(alert);
}

namespace {

// The look is a sheet's first frame, of the size its art tool wrote into the sheets.json
// beside it (the characters' frames and the first level's player art differ in size).
class Looks {
public:
    explicit Looks(platform::Assets& assets) : assets(assets) {}

    std::shared_ptr<platform::Sprite> Of(CharacterID id) {
        // The look the levels give the character; without one, the player's art.
        const std::string own = OwnLook(IdText(id));
        if (!own.empty() && assets.Resolve(own))
            if (auto sprite = assets.Load<platform::Sprite>(own))
                return FirstFrame(own, sprite);
        return FirstFrame(SelectPlayerScene::FALLBACK_LOOK,
                          assets.Load<platform::Sprite>(SelectPlayerScene::FALLBACK_LOOK));
    }

private:
    // The image of the character's look in the characters file: its "looks" entry names a sheet
    // of "lookSheets". Empty when the file gives it none.
    std::string OwnLook(const std::string& id) {
        if (!characters) {
            const auto path = assets.Resolve(CharacterFile::ADDRESS);
            std::ifstream in(path ? *path : std::filesystem::path());
            characters = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
            if (!characters->is_object()) {
                Log::Error(std::string("SelectPlayerScene: cannot read the looks of ") +
                           CharacterFile::ADDRESS);
                characters = nlohmann::json::object();
            }
        }
        const nlohmann::json& file = *characters;
        const auto looks = file.find("looks");
        const auto sheets = file.find("lookSheets");
        if (looks == file.end() || !looks->is_object() || sheets == file.end() || !sheets->is_string())
            return "";
        const auto look = looks->find(id);
        if (look == looks->end() || !look->is_object() || !look->contains("sheet") ||
            !look->at("sheet").is_string())
            return "";
        const std::string address = sheets->get<std::string>();
        const size_t slash = address.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : address.substr(0, slash);
        const nlohmann::json& layouts = Layouts(address);
        const auto layout = layouts.find(look->at("sheet").get<std::string>());
        if (layout == layouts.end() || !layout->is_object() || !layout->contains("file") ||
            !layout->at("file").is_string())
            return "";
        return (folder.empty() ? "" : folder + "/") + layout->at("file").get<std::string>();
    }

    std::shared_ptr<platform::Sprite> FirstFrame(const std::string& address,
                                                 const std::shared_ptr<platform::Sprite>& sheet) {
        if (!sheet || !sheet->GetTexture())
            return sheet;
        const auto& texture = sheet->GetTexture();
        const size_t slash = address.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : address.substr(0, slash);
        const std::string file = address.substr(slash == std::string::npos ? 0 : slash + 1);
        for (const auto& [name, layout] : Layouts(folder + "/sheets.json").items()) {
            if (!layout.is_object() || layout.value("file", "") != file)
                continue;
            const int width = layout.value("frameWidth", 0);
            const int height = layout.value("frameHeight", 0);
            if (width > 0 && height > 0 && width <= texture->Width() && height <= texture->Height())
                return std::make_shared<platform::Sprite>(
                    texture, platform::Sprite::PixelRect{0, 0, width, height}, Vec2{0.5f, 0.5f});
        }
        platform::Log::Warning("SelectPlayerScene: no frame size for " + address + ", the whole sheet shows");
        return sheet;
    }
    const nlohmann::json& Layouts(const std::string& address) {
        auto found = layouts.find(address);
        if (found != layouts.end())
            return found->second;
        const auto path = assets.Resolve(address);
        std::ifstream in(path ? *path : std::filesystem::path());
        nlohmann::json parsed = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
        if (!parsed.is_object())
            parsed = nlohmann::json::object();
        return layouts.emplace(address, std::move(parsed)).first->second;
    }

    platform::Assets& assets;
    std::map<std::string, nlohmann::json> layouts;
    std::optional<nlohmann::json> characters;
};

void Cell(GameObject& content, CharacterID id, const std::vector<PlayerCellData>& data) {
    GameObject& root = content.CreateChild("Cell" + IdText(id));
    root.AddComponent<platform::RectTransform>().sizeDelta = CELL_SIZE;
    auto& cell = root.AddComponent<PlayerCell>();
    cell.characterID = id;
    cell.data = data;
    // The first child is the picture (the button); its first child the name.
    GameObject& picture = UiFactory::Object(root, "Character" + IdText(id), {0.5f, 1.0f}, {0.0f, 0.0f},
                                            {CELL_SIZE.x, CELL_SIZE.x});
    picture.AddComponent<platform::Image>();
    picture.AddComponent<platform::Button>();
    UiFactory::Localize(
        UiFactory::Label(picture, "Name", "", {0.5f, 0.0f}, {0.0f, -70.0f}, {290.0f, 60.0f}, 34),
        "CHARACTER_" + IdText(id));
    GameObject& plus = UiFactory::Object(picture, "Plus", {1.0f, 1.0f}, {-10.0f, -10.0f}, {80.0f, 80.0f});
    auto& plusText = plus.AddComponent<platform::Text>();
    plusText.text = "+";
    plusText.fontSize = 80;
    plusText.color = {1.0f, 0.85f, 0.2f, 1.0f};
    plus.SetActive(false);
    cell.plusSign = plus;
}

PlayerStatRow& Row(GameObject& panel, const char* name, const char* key, float y) {
    GameObject& root = UiFactory::Object(panel, name, {0.0f, 1.0f}, {0.0f, y}, {1100.0f, 70.0f});
    auto& row = root.AddComponent<PlayerStatRow>();
    auto& label = UiFactory::Localize(
        UiFactory::Label(root, "Label", "", {0.0f, 0.5f}, {20.0f, 0.0f}, {300.0f, 60.0f}, 36), key);
    label.alignment = platform::TextAnchor::middleLeft;
    row.min = UiFactory::Button(root, std::string(name) + "Minus", "-", {0.0f, 0.5f}, {340.0f, 0.0f},
                                {80.0f, 64.0f}, 48);
    GameObject& track = UiFactory::Object(root, "Slider", {0.0f, 0.5f}, {440.0f, 0.0f}, {520.0f, 30.0f});
    track.AddComponent<platform::Image>().color = {0.2f, 0.22f, 0.2f, 1.0f};
    GameObject& fillArea = UiFactory::Object(track, "Fill Area", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fillArea.GetComponent<platform::RectTransform>()->Stretch();
    GameObject& fill = UiFactory::Object(fillArea, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.AddComponent<platform::Image>().color = {0.95f, 0.75f, 0.2f, 1.0f};
    auto& slider = track.AddComponent<platform::Slider>();
    slider.fillRect = *fill.GetComponent<platform::RectTransform>();
    slider.wholeNumbers = true;
    slider.SetMaxValue(static_cast<float>(STAT_CAP));
    // Shows the points; only the buttons move them.
    slider.interactable = false;
    row.slider = slider;
    row.max = UiFactory::Button(root, std::string(name) + "Plus", "+", {0.0f, 0.5f}, {980.0f, 0.0f},
                                {80.0f, 64.0f}, 48);
    return row;
}

}  // namespace

SelectPlayerScene& SelectPlayerScene::BuildScene(platform::Scene& scene, const std::string& prevScene) {
    GameObject& root =
        UiFactory::MenuScreen(scene, SCENE_NAME, "SELECT_CHARACTER", {0.09f, 0.12f, 0.14f, 1.0f});
    platform::Assets& assets = platform::Assets::Of(scene.GetEngine());
    auto& self = root.AddComponent<SelectPlayerScene>();
    self.prevSceneName = prevScene;
    self.goBack = UiFactory::BackButton(root);

    std::vector<PlayerCellData> data;
    Looks looks(assets);
    for (CharacterID id : CHARACTERS)
        data.push_back({id, looks.Of(id), "CHARACTER_" + IdText(id)});
    const float viewWidth = CELL_SIZE.x * CELLS_PER_PAGE + CELL_SPACING * (CELLS_PER_PAGE - 1);
    GameObject& view = UiFactory::Object(root, "Strip", CENTRE, {0.0f, 110.0f}, {viewWidth, CELL_SIZE.y});
    view.AddComponent<platform::RectMask2D>();
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<platform::RectTransform>();
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.0f, 0.5f};
    contentRect.sizeDelta = {0.0f, CELL_SIZE.y};
    content.AddComponent<platform::HorizontalLayoutGroup>().spacing = CELL_SPACING;
    scroll.content = contentRect;
    for (CharacterID id : CHARACTERS)
        Cell(content, id, data);
    content.GetComponent<platform::HorizontalLayoutGroup>()->Layout();
    auto& strip = view.AddComponent<ScrollSnap>();
    strip.scrollRect = scroll;
    strip.cellsPerPage = CELLS_PER_PAGE;
    strip.cellsPerScroll = 1;
    strip.prevButton =
        UiFactory::Button(root, "Prev", "<", CENTRE, {-viewWidth / 2 - 70.0f, 110.0f}, {100.0f, 180.0f}, 72);
    strip.nextButton =
        UiFactory::Button(root, "Next", ">", CENTRE, {viewWidth / 2 + 70.0f, 110.0f}, {100.0f, 180.0f}, 72);

    GameObject& panel = UiFactory::Object(root, "Stats", {0.5f, 0.0f}, {0.0f, 30.0f}, {1100.0f, 300.0f});
    panel.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.3f};
    auto& stats = panel.AddComponent<PlayerStats>();
    auto& freeLabel = UiFactory::Localize(
        UiFactory::Label(panel, "FreeLabel", "", {0.0f, 1.0f}, {20.0f, -10.0f}, {600.0f, 60.0f}, 36),
        "FREE_POINTS");
    freeLabel.alignment = platform::TextAnchor::middleLeft;
    stats.scores =
        UiFactory::Label(panel, "FreePoints", "", {0.0f, 1.0f}, {640.0f, -10.0f}, {200.0f, 60.0f}, 40);
    stats.speedRow = Row(panel, "Speed", "STAT_SPEED", -80.0f);
    stats.defenseRow = Row(panel, "Defense", "STAT_DEFENSE", -150.0f);
    stats.rollbackRow = Row(panel, "Rollback", "STAT_ROLLBACK", -220.0f);

    GameObject& alert = root.CreateChild("LockedAlert");
    alert.AddComponent<platform::RectTransform>().Stretch();
    alert.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject& box = UiFactory::Object(alert, "Panel", CENTRE, {0.0f, 0.0f}, {1100.0f, 400.0f});
    box.AddComponent<platform::Image>().color = {0.16f, 0.18f, 0.2f, 1.0f};
    UiFactory::Localize(UiFactory::Label(box, "Message", "", CENTRE, {0.0f, 60.0f}, {1000.0f, 200.0f}, 40),
                        "CHARACTER_LOCKED")
        .wrap = true;
    platform::Button& ok = UiFactory::Localize(
        UiFactory::Button(box, "LockedOK", "", {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 100.0f}, 44),
        "OK_BUTTON");
    const platform::Handle<GameObject> alertHandle(alert);
    ok.onClick.Subscribe([alertHandle] {
        if (GameObject* a = alertHandle.Get())
            a->SetActive(false);
    });
    alert.SetActive(false);
    self.alert = alert;

    root.SetActive(true);
    return self;
}

}  // namespace rv
