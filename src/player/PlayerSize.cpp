/*
 * Turns a score into a size step, and a step into scale and speed, using fixed tables and no
 * stored state. RegularStep gives the step for the score, and Step decides whether a moved one may
 * replace it. UpdateTileMaterials works separately, from the player's level, and reassigns the
 * material of every tile layer renderer it finds.
 */
#include "player/PlayerSize.h"

#include <algorithm>
#include <string>

#include "level/SortingLayer.h"
#include "map/TiledProperties.h"
#include "platform/core/Engine.h"
#include "platform/core/Properties.h"
#include "platform/render/Material.h"
#include "platform/tiled/TiledTileLayerRenderer.h"

namespace rv {

namespace {

constexpr const char* LEVEL_FADE_MIN = "level_fade_min";
constexpr const char* LEVEL_FADE_MAX = "level_fade_max";

// A positive whole number, or 0.
int PositiveProperty(const platform::Properties& props, const char* key) {
    const auto text = props.Get(key);
    if (!text)
        return 0;
    const int value = TiledProperties::ParseInt(*text);
    return value > 0 ? value : 0;
}

}  // namespace

int PlayerSize::RegularStep(int32_t score, const std::vector<int32_t>& thresholds, int32_t factor) {
    int step = 0;
    // Stops before the last threshold, so six thresholds give steps 0 to 4. With 0, 10, 20, 30,
    // 40, 50, a factor of 2 and a score of 45, the limits 0, 20 and 40 are reached, giving step 2.
    // The product is 64 bits wide so that large thresholds cannot overflow.
    for (int i = 0; i + 2 <= static_cast<int>(thresholds.size()); ++i)
        if (static_cast<int64_t>(score) >= static_cast<int64_t>(factor) * thresholds[static_cast<size_t>(i)])
            step = i;
    return std::min(step, static_cast<int>(sizeScale.size()) - 1);
}

int PlayerSize::Step(int regular, int moved, int count) {
    // With six thresholds 0 to 4 are accepted; -1 or 5 falls back to the regular step, not to the
    // nearest valid one.
    if (moved + 1 >= count || moved < 0 || moved >= static_cast<int>(sizeScale.size()))
        return regular;
    return moved;
}

// The step is not checked here or in Speed, so it must be 0 to 5. Step 2 gives 2.2 * 0.25 = 0.55.
float PlayerSize::Scale(int step) {
    return sizeScale[static_cast<size_t>(step)] * scaleMultiplier;
}

float PlayerSize::Speed(int step) {
    return sizeSpeed[static_cast<size_t>(step)] * speedMultiplier;
}

void PlayerSize::UpdateTileMaterials(platform::Engine& engine, int level,
                                     const std::shared_ptr<platform::Material>& faded) {
    auto plain = std::make_shared<platform::Material>(platform::Material::DEFAULT_SHADER);
    std::vector<std::string> fade = SortingLayer::LowerThan(level);
    // The first name is taken out, so that layer is not faded by its name.
    if (!fade.empty())
        fade.erase(fade.begin());
    const auto renderers = engine.FindObjectsOfType<platform::TiledTileLayerRenderer>();
    for (platform::TiledTileLayerRenderer* r : renderers) {
        const bool below = std::find(fade.begin(), fade.end(), r->sortingLayerName) != fade.end();
        r->SetSharedMaterial(below ? faded : plain);
        // Overrides the choice by name in both directions. A fade-out level of 3 leaves the layer
        // plain at level 3 and fades it from level 4.
        if (const auto props = TiledProperties::Of(r->Owner()); props && props->fadeOutLevel > 0)
            r->SetSharedMaterial(props->fadeOutLevel < level ? faded : plain);
    }
    for (platform::TiledTileLayerRenderer* r : renderers) {
        const auto* props = r->Owner().GetComponent<platform::Properties>();
        if (!props)
            continue;
        const int low = PositiveProperty(*props, LEVEL_FADE_MIN);
        const int high = PositiveProperty(*props, LEVEL_FADE_MAX);
        // Runs last and can only add fading. Both bounds are needed and both are inclusive: 2 and
        // 4 fade the layer at levels 1 and 5, but not at 2 to 4.
        if (low > 0 && high > 0 && (level < low || level > high))
            r->SetSharedMaterial(faded);
    }
}

}  // namespace rv
