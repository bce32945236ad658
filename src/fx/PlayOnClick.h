// The click sound of a button: played once, at half volume, when a press on the button is
// released over it. The music player disables these while sound effects are muted.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rv {

class PlayOnClick : public platform::ComponentOf<PlayOnClick> {
public:
    static constexpr float VOLUME = 0.5f;

    std::shared_ptr<platform::AudioClip> sound;

    void Start() override;
    // A copy listens to its own button.
    void RemapReferences(const platform::CloneMap&) override { subscribed = false; }

private:
    void Clicked();

    bool subscribed = false;
};

}  // namespace rv
