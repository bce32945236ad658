#include "ui/PlayerStats.h"

#include <cstdint>
#include <string>

#include "profile/PlayerData.h"

namespace rv {

namespace {

struct Stat {
    platform::Handle<PlayerStatRow> PlayerStats::*row;
    int32_t PlayerPoints::*points;
};

constexpr Stat STATS[] = {{&PlayerStats::speedRow, &PlayerPoints::speed},
                          {&PlayerStats::defenseRow, &PlayerPoints::defense},
                          {&PlayerStats::rollbackRow, &PlayerPoints::rollback}};

}  // namespace

void PlayerStats::RefreshData() {
    const PlayerPoints& points = PlayerData::Instance().player.points;
    if (platform::Text* text = scores.Get())
        text->text = points.free == 0 ? std::string() : std::to_string(points.free);
    for (const Stat& stat : STATS)
        if (PlayerStatRow* row = (this->*stat.row).Get())
            if (platform::Slider* slider = row->slider.Get())
                slider->SetValueWithoutNotify(static_cast<float>(points.*stat.points));
    UpdateButtons();
}

void PlayerStats::UpdateButtons() {
    for (const Stat& stat : STATS)
        if (PlayerStatRow* row = (this->*stat.row).Get())
            row->UpdateButtons();
}

void PlayerStats::Start() {
    platform::Handle<PlayerStats> self(this);
    for (const Stat& stat : STATS) {
        PlayerStatRow* row = (this->*stat.row).Get();
        if (!row)
            continue;
        auto points = stat.points;
        row->hasFreePoints = [] { return PlayerData::Instance().player.points.free > 0; };
        // Points move back and forth freely; each move is saved at once.
        row->onMax = [self, points] {
            PlayerData& data = PlayerData::Instance();
            if (data.player.points.free <= 0)
                return false;
            --data.player.points.free;
            ++(data.player.points.*points);
            data.Save();
            if (PlayerStats* s = self.Get())
                s->RefreshData();
            return true;
        };
        row->onMin = [self, points] {
            PlayerData& data = PlayerData::Instance();
            if (data.player.points.*points <= 0)
                return false;
            --(data.player.points.*points);
            ++data.player.points.free;
            data.Save();
            if (PlayerStats* s = self.Get())
                s->RefreshData();
            return true;
        };
    }
    RefreshData();
}

void PlayerStats::OnEnable() {
    if (Started())
        RefreshData();
}

void PlayerStats::RemapReferences(const platform::CloneMap& map) {
    map.Remap(scores);
    map.Remap(speedRow);
    map.Remap(defenseRow);
    map.Remap(rollbackRow);
}

}  // namespace rv
