// The player's floating texts: queued and shown one at a time, each following the player
// until it has faded.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"

namespace rv {

class PlayerPopUps {
public:
    void Queue(std::string text, platform::Color color);
    // Once the text on screen is gone, a copy of `prototype` shows the next one over `player`.
    void ShowNext(platform::GameObject& player, const platform::GameObject* prototype);
    // Texts waiting, the one on screen not counted.
    size_t Queued() const { return queue.size(); }
    platform::GameObject* Current() const { return current.Get(); }

private:
    platform::Handle<platform::GameObject> current;
    std::deque<std::pair<std::string, platform::Color>> queue;
};

}  // namespace rv
