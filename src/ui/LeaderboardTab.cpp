#include "ui/LeaderboardTab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiSystem.h"
#include "ui/LeaderboardScene.h"
#include "ui/UiFactory.h"

namespace rv {

void LeaderboardTab::SetTitle(const std::string& entryName) {
    if (platform::Text* t = label.Get())
        UiFactory::Localize(*t, entryName);
}

int LeaderboardTab::Position() const {
    const platform::GameObject* strip = Owner().Parent();
    if (!strip)
        return -1;
    for (size_t i = 0; i < strip->ChildCount(); ++i)
        if (&strip->Child(i) == &Owner())
            return static_cast<int>(i);
    return -1;
}

void LeaderboardTab::Start() {
    auto* button = Owner().GetComponent<platform::Button>();
    if (!button)
        return;
    const platform::Handle<LeaderboardTab> self(*this);
    button->onClick.Subscribe([self] {
        LeaderboardTab* me = self.Get();
        if (!me || me->selecting)
            return;
        me->selecting = true;
        if (auto* b = me->Owner().GetComponent<platform::Button>()) {
            me->hadFocus = platform::UiSystem::Of(me->GetEngine()).Focused() == b;
            b->interactable = false;
        }
        me->StartRoutine(me->Select());
    });
}

platform::Routine LeaderboardTab::Select() {
    co_await platform::WaitSeconds(CLICK_DELAY);
    if (LeaderboardScene* scene = GetEngine().FindObjectOfType<LeaderboardScene>())
        scene->OnSelectTab(*this);
}

void LeaderboardTab::RemapReferences(const platform::CloneMap& map) {
    map.Remap(label);
}

void LeaderboardTabMode::Show(PlayMode mode) {
    const bool story = mode == PlayMode::Story;
    for (auto [button, shown] : {std::pair{timeOn.Get(), story}, std::pair{timeOff.Get(), !story},
                                 std::pair{surviveOn.Get(), !story}, std::pair{surviveOff.Get(), story}})
        if (button)
            button->Owner().SetActive(shown);
}

void LeaderboardTabMode::Start() {
    Show(PlayMode::Story);
    const platform::Handle<LeaderboardTabMode> self(*this);
    auto wire = [&](platform::Button* b, PlayMode mode) {
        if (b)
            b->onClick.Subscribe([self, mode] {
                LeaderboardTabMode* me = self.Get();
                if (!me)
                    return;
                platform::UiSystem& ui = platform::UiSystem::Of(me->GetEngine());
                const bool focused = ui.Focused() && (ui.Focused() == me->timeOff.Get() ||
                                                      ui.Focused() == me->surviveOff.Get());
                me->Show(mode);
                // By keyboard the focus stays on the switch: on the other half, now the one to press.
                if (focused)
                    ui.SetFocus(mode == PlayMode::Story ? me->surviveOff.Get() : me->timeOff.Get());
                if (LeaderboardScene* scene = me->leaderboard.Get())
                    scene->ChangeMode(mode);
            });
    };
    wire(timeOff.Get(), PlayMode::Story);
    wire(surviveOff.Get(), PlayMode::Survive);
}

void LeaderboardTabMode::RemapReferences(const platform::CloneMap& map) {
    map.Remap(timeOn);
    map.Remap(timeOff);
    map.Remap(surviveOn);
    map.Remap(surviveOff);
    map.Remap(leaderboard);
}

}  // namespace rv
