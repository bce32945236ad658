// The stats panel of the character selection: the free points and the three stats speed,
// defense and rollback, with a point moved in or out at each press and saved at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "ui/PlayerStatRow.h"

namespace rv {

class PlayerStats : public platform::ComponentOf<PlayerStats> {
public:
    platform::Handle<platform::Text> scores;
    platform::Handle<PlayerStatRow> speedRow;
    platform::Handle<PlayerStatRow> defenseRow;
    platform::Handle<PlayerStatRow> rollbackRow;

    void RefreshData();

    void Start() override;
    void OnEnable() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void UpdateButtons();
};

}  // namespace rv
