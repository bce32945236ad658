// What the player sees while the game logs in and syncs: the title, a progress bar that
// follows the loading script, and a line saying which step is running.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedLabel.h"

namespace rv {

namespace platform {
class Scene;
}
class LoadingGame;

class LoadingScreen : public platform::ComponentOf<LoadingScreen> {
public:
    platform::Handle<platform::Component> loading;  // the LoadingGame
    platform::Handle<platform::Image> bar;
    platform::Handle<platform::LocalizedLabel> status;

    // The status key for a bar value: logging in, then sending results, then reading times.
    static const char* StatusKey(float progress);

    static LoadingScreen& Build(platform::Scene& scene, LoadingGame& game);

    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace rv
