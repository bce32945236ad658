// Marks where spatial sounds are heard from (the main camera when there is none).
#pragma once

#include "platform/core/Component.h"

namespace rv::platform {

class AudioListener final : public ComponentOf<AudioListener> {};

}  // namespace rv::platform
