// The player's energy: 0 to 50, one unit back per minute of wall-clock time, also while the
// game is closed. The preferences store is the only record. The first manager survives scene
// loads; any later one destroys its object at creation.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "profile/IClock.h"
#include "profile/PlayerEnergyData.h"

namespace rv {

class EnergyManager : public platform::ComponentOf<EnergyManager> {
public:
    static constexpr int32_t MAX_ENERGY = 50;
    static constexpr int32_t MIN_ENERGY = 0;
    static constexpr int32_t SECONDS_TO_RESTORE_ONE_ENERGY = 60;

    // The live manager, or null.
    static EnergyManager* Instance() { return instance.Get(); }

    EnergyManager();

    PlayerEnergyData PlayerEnergy() const;
    // Stores `energy` (clamped) and stamps the current time.
    void SetPlayerEnergy(int32_t energy);

    // Tests move time through their own clock.
    void SetClock(std::shared_ptr<const IClock> value) { clock = std::move(value); }

    void Awake() override;
    // After every other frame update: the regeneration.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static platform::Handle<EnergyManager> instance;

    std::shared_ptr<const IClock> clock;
};

}  // namespace rv
