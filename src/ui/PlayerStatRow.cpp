#include "ui/PlayerStatRow.h"

namespace rv {

void PlayerStatRow::UpdateButtons() {
    const platform::Slider* s = slider.Get();
    if (platform::Button* b = max.Get())
        b->interactable = hasFreePoints && hasFreePoints();
    if (platform::Button* b = min.Get())
        b->interactable = s && s->Value() > 0.0f;
}

void PlayerStatRow::Start() {
    platform::Handle<PlayerStatRow> self(this);
    if (platform::Button* b = max.Get())
        b->onClick.Subscribe([self] {
            PlayerStatRow* row = self.Get();
            platform::Slider* s = row ? row->slider.Get() : nullptr;
            if (!s || !row->onMax || s->Value() >= s->MaxValue())
                return;
            // The panel's refresh raises the slider.
            row->onMax();
        });
    if (platform::Button* b = min.Get())
        b->onClick.Subscribe([self] {
            PlayerStatRow* row = self.Get();
            platform::Slider* s = row ? row->slider.Get() : nullptr;
            if (!s || !row->onMin || s->Value() <= 0.0f)
                return;
            if (row->onMin())
                s->interactable = false;
        });
}

void PlayerStatRow::RemapReferences(const platform::CloneMap& map) {
    map.Remap(slider);
    map.Remap(min);
    map.Remap(max);
}

}  // namespace rv
