// The energy bar of the level intro: the stored energy as a bar that fills from the bottom and
// a number, a band that fades out over the energy just spent, and a pulsing icon while a
// video is offered for missing energy. The bar follows the stored value every frame, so a
// regeneration shows at once. Only works while an energy manager exists.
#pragma once

#include <cstdint>

#include "platform/anim/StateHook.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rv {

class EnergyIndicator : public platform::ComponentOf<EnergyIndicator> {
public:
    // Percent of the bar per unit: 50 units fill it.
    static constexpr int32_t PercentPerValue = 2;
    static constexpr float NUMBER_DELAY = 0.7f;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr const char* PULSATE = "PulsateIcon";
    static constexpr const char* FADE_OUT = "FadeOut";
    static constexpr const char* OBJECT_NAME = "EnergyIndicator";

    // The two masks clip their images: the fill mask's top edge is the energy level, the fade
    // mask is the band just spent.
    platform::Handle<platform::GameObject> fadeMask;
    platform::Handle<platform::Image> fadeImage;
    platform::Handle<platform::GameObject> fillMask;
    platform::Handle<platform::Image> fillImage;
    platform::Handle<platform::Text> valueText;
    platform::Handle<platform::Image> icon;

    int32_t currentEnergy = 0;

    // A bar of the usual look under `parent`, `anchor`ed and moved by `position`.
    static EnergyIndicator& Build(platform::GameObject& parent, platform::Vec2 anchor,
                                  platform::Vec2 position);

    void UpdateIndicator();
    // Spends `amount` (not below 0) and fades the band it covered.
    void ReduceEnergy(int32_t amount);
    // Energy to the maximum.
    void Recharge();
    // The fill mask's top padding, in the bar's pixels.
    float TopPadding() const { return topPadding; }

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Draw();
    void WriteNumber();
    float Height() const;
    platform::Routine WriteNumberLater();

    float topPadding = 0.0f;
};

// Leaving the fade-out state hides the indicator's fade mask again.
class EnergyFadeOut : public platform::StateHookOf<EnergyFadeOut> {
public:
    void OnStateExit(platform::Animator& animator, const platform::StateInfo& info) override;
};

}  // namespace rv
