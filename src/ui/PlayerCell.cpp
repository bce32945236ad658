#include "ui/PlayerCell.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "ui/SelectPlayerScene.h"

namespace rv {

namespace {

constexpr platform::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

bool Contains(const std::vector<CharacterID>& list, CharacterID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

CharacterID PlayerCell::Shown() const {
    return useCurrentPlayer ? PlayerData::Instance().player.currentCharacter : characterID;
}

SelectPlayerScene* PlayerCell::Scene() const {
    return GetEngine().FindObjectOfType<SelectPlayerScene>();
}

bool PlayerCell::IsEnabled() const {
    const PlayerData& data = PlayerData::Instance();
    if (useCurrentPlayer)
        return data.IsLoaded();
    const bool open = Contains(data.player.openCharacters, characterID);
    if (SelectPlayerScene::IsOldLevel(SelectPlayerScene::NextSceneName()))
        return open;
    const auto& again = data.player.watchAdToUnlockCharactersAgain;
    return open && std::none_of(again.begin(), again.end(), [this](CharacterID a) {
               return SelectPlayerScene::IsAncestor(a, characterID);
           });
}

bool PlayerCell::RequiresWatchAd() const {
    return Contains(PlayerData::Instance().player.watchAdToUnlockCharacters, characterID);
}

bool PlayerCell::RequiresWatchAdAgain() const {
    return Contains(PlayerData::Instance().player.watchAdToUnlockCharactersAgain, characterID);
}

void PlayerCell::Start() {
    platform::GameObject* picture = Owner().ChildCount() > 0 ? &Owner().Child(0) : nullptr;
    const CharacterID shown = Shown();
    const auto found = std::find_if(data.begin(), data.end(),
                                    [shown](const PlayerCellData& d) { return d.characterID == shown; });
    platform::Image* image = picture ? picture->GetComponent<platform::Image>() : nullptr;
    platform::GameObject* name = picture && picture->ChildCount() > 0 ? &picture->Child(0) : nullptr;
    if (found == data.end()) {
        platform::Log::Error("PlayerCell: no picture for character " +
                             std::to_string(static_cast<int>(shown)));
    } else {
        if (image)
            image->sprite = found->image;
        if (name && !dontChangeTheText)
            if (auto* label = name->GetComponent<platform::LocalizedLabel>())
                label->SetKey(found->text);
    }
    if (!IsEnabled()) {
        if (image)
            image->color = GREY;
        if (name)
            if (auto* text = name->GetComponent<platform::Text>())
                text->color = GREY;
    }
    const bool old = SelectPlayerScene::IsOldLevel(SelectPlayerScene::NextSceneName());
    if (platform::GameObject* plus = plusSign.Get())
        plus->SetActive(old ? RequiresWatchAd() : RequiresWatchAdAgain());
    platform::Handle<PlayerCell> self(this);
    if (auto* button = image ? picture->GetComponent<platform::Button>() : nullptr)
        button->onClick.Subscribe([self] {
            if (PlayerCell* cell = self.Get())
                cell->OnSelect();
        });
}

void PlayerCell::OnSelect() {
    SelectPlayerScene* scene = Scene();
    if (!IsEnabled()) {
        if (scene)
            if (platform::GameObject* alert = scene->alert.Get())
                alert->SetActive(true);
        return;
    }
    const bool old = SelectPlayerScene::IsOldLevel(SelectPlayerScene::NextSceneName());
    if (scene && old && RequiresWatchAd()) {
        scene->ShowWatchAdAlert(characterID, false);
        return;
    }
    if (scene && !old && RequiresWatchAdAgain()) {
        scene->ShowWatchAdAlert(characterID, true);
        return;
    }
    StartRoutine(Choose());
}

platform::Routine PlayerCell::Choose() {
    PlayerData& data = PlayerData::Instance();
    data.player.currentCharacter = characterID;
    data.Save();
    platform::GameObject* picture = Owner().ChildCount() > 0 ? &Owner().Child(0) : nullptr;
    if (auto* button = picture ? picture->GetComponent<platform::Button>() : nullptr)
        button->interactable = false;
    co_await platform::WaitSeconds(CLICK_DELAY);
    if (SelectPlayerScene* scene = Scene())
        scene->OpenLevel();
}

void PlayerCell::HidePlusSign() {
    if (platform::GameObject* plus = plusSign.Get())
        plus->SetActive(false);
}

void PlayerCell::RemapReferences(const platform::CloneMap& map) {
    map.Remap(plusSign);
}

}  // namespace rv
