// A scene that is only an intro panel: a picture, a text, a play button that opens `nextScene`
// and a back button ("Level1_intro" before "Level1"; the level itself has its own intro panel).
#pragma once

#include <string>

namespace rv {

namespace platform {
class Scene;
}

class IntroCanvas;

class IntroScene {
public:
    static IntroCanvas& Build(platform::Scene& scene, const std::string& textKey,
                              const std::string& nextScene, const std::string& prevScene,
                              const std::string& picture = "");
};

}  // namespace rv
