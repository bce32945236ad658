// The leaderboard screen's controls: one tab of the level strip, and the time / survive
// switch at the top.
#pragma once

#include <string>

#include "level/PlayMode.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rv {

class LeaderboardScene;

class LeaderboardTab : public platform::ComponentOf<LeaderboardTab> {
public:
    static constexpr float CLICK_DELAY = 0.2f;

    platform::Handle<platform::Text> label;

    void SetTitle(const std::string& entryName);
    // The index among the strip's cells; -1 when the tab is not on a strip.
    int Position() const;
    // Whether the tab had the keyboard focus when it was pressed (a pressed tab stops taking
    // presses, which takes the focus away).
    bool HadFocus() const { return hadFocus; }

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Routine Select();
    bool selecting = false;
    bool hadFocus = false;
};

// The two halves of the mode switch, each with its on look (shown while that mode is chosen)
// and its off look (the button that chooses it).
class LeaderboardTabMode : public platform::ComponentOf<LeaderboardTabMode> {
public:
    platform::Handle<platform::Button> timeOn, timeOff, surviveOn, surviveOff;
    platform::Handle<LeaderboardScene> leaderboard;

    void Show(PlayMode mode);

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace rv
