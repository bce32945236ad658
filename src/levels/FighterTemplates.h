// The templates fighters copy from: a thrower's spike and the skunk's attack line with its
// bang. Level scenes and the fighters' arena make them the same way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

namespace rv {

namespace platform {
class GameObject;
}

class FighterTemplates {
public:
    // A spike template under `parent`, out of play, its HedgehogSpike disabled until thrown.
    static platform::GameObject& Spike(platform::GameObject& parent, const std::string& name,
                                       std::shared_ptr<platform::Sprite> sprite, float speed, int damage,
                                       float radius);
    // The skunk's line prototype under `parent`, inactive and named "SkunkAttackLine": two halves
    // of `bar` (pivoted at its top) either side of the `middle` mark, and a bang template of
    // `bangFrames`.
    static platform::GameObject& SkunkLine(platform::GameObject& parent,
                                           std::shared_ptr<platform::Sprite> bar,
                                           std::shared_ptr<platform::Sprite> middle,
                                           const std::vector<std::shared_ptr<platform::Sprite>>& bangFrames,
                                           std::shared_ptr<platform::AudioClip> sound);
};

}  // namespace rv
