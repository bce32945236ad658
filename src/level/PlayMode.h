// The two ways to play a level.
#pragma once

namespace rv {

enum class PlayMode { Story = 0, Survive = 1 };

}  // namespace rv
