// Level4: the camp. Besides the free-roaming line-up, two horsemen ride the map's level-5
// paths, a cart circles its own path from the start, and the Story run is won by taking the
// fort at the maximum score.
#pragma once

#include "levels/FreeRoamingLevel.h"

namespace rv {

class FortNPC;

class Level4 : public platform::ComponentOf<Level4, FreeRoamingLevel> {
public:
    static constexpr int PRE_CACHE_DIVISOR_MIN = 3;
    static constexpr int PRE_CACHE_DIVISOR_MAX = 8;
    static constexpr const char* HORSEMAN_TEMPLATE = "horsemanNPC";
    static constexpr int HORSEMEN = 2;
    // The horsemen's paths are those of this creature level, whatever the template's level.
    static constexpr int HORSEMEN_PATH_LEVEL = 5;
    static constexpr const char* CART_TEMPLATE = "cartNPC";

    Level4();

    void Start() override;
    void OnGridViewReady() override;
    void OnReady() override;
    void RemapReferences(const platform::CloneMap& map) override;

    // The fort of the win; found under the level when the scene names none.
    platform::Handle<FortNPC> bossFort;
    platform::Handle<NPC> cart;

protected:
    bool StoryWon() const override;

private:
    void CreateCart();
};

}  // namespace rv
