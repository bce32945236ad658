/*
 * Restores energy from elapsed wall-clock time. LateUpdate reads the stored energy and time stamp,
 * turns the seconds since the stamp into whole units and hands the sum to SetPlayerEnergy, which
 * clamps it and moves the stamp to now. Awake and OnDestroy keep one registered manager.
 */
#include "profile/EnergyManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/SystemClock.h"

namespace rv {

using platform::Engine;
using platform::Log;

platform::Handle<EnergyManager> EnergyManager::instance;

namespace {

constexpr const char* VALUE_KEY = "PlayerEnergyValue";
constexpr const char* TIME_KEY = "PlayerEnergyTimeUpdate";

int32_t Clamp(int64_t energy) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(energy, EnergyManager::MIN_ENERGY, EnergyManager::MAX_ENERGY));
}

// 0 for anything but a whole decimal number that fits 64 bits.
int64_t ParseStamp(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus sign, so one is skipped.
    if (begin != end && *begin == '+')
        ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // Requiring stop == end rejects trailing text: "12x" gives 0, not 12. Empty text and a number
    // beyond 64 bits come back with an error code and also give 0.
    return ec == std::errc() && stop == end && begin != end ? value : 0;
}

// A corrupt stamp must not overflow: the difference saturates.
int64_t SaturatingDifference(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out))
        return out;
    // Subtracting overflows upward only when b is negative and downward only when b is positive,
    // so the sign of b alone picks the limit.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

EnergyManager::EnergyManager() : clock(std::make_shared<SystemClock>()) {}

void EnergyManager::Awake() {
    if (EnergyManager* live = instance.Get(); live && live != this) {
        // Disabled at once so it never regenerates in the frame before its object goes.
        SetEnabled(false);
        GetEngine().Destroy(Owner());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(Owner());
}

void EnergyManager::OnDestroy() {
    // A duplicate that Awake turned away is destroyed too, and it must not clear the handle of the
    // live manager.
    if (instance.Is(this))
        instance.Reset();
}

PlayerEnergyData EnergyManager::PlayerEnergy() const {
    platform::PreferencesStore& prefs = Engine::Current().Prefs();
    PlayerEnergyData data;
    data.energy = Clamp(prefs.GetInt(VALUE_KEY, 0));
    data.TimeUpdate = ParseStamp(prefs.GetString(TIME_KEY, "0"));
    return data;
}

void EnergyManager::SetPlayerEnergy(int32_t energy) {
    Log::Info("SetPlayerEnergy: " + std::to_string(energy));
    platform::PreferencesStore& prefs = Engine::Current().Prefs();
    prefs.SetInt(VALUE_KEY, Clamp(energy));
    prefs.SetString(TIME_KEY, std::to_string(clock->UnixSeconds()));
    prefs.Flush();
}

void EnergyManager::LateUpdate() {
    const PlayerEnergyData stored = PlayerEnergy();
    const int64_t elapsed = SaturatingDifference(clock->UnixSeconds(), stored.TimeUpdate);
    // A clock set back makes elapsed negative, so nothing is written until it is again 60 seconds
    // past the stamp. With no stamp stored the time reads as 0, elapsed counts from 1970, and a
    // present-day clock fills the energy to 50.
    if (elapsed < SECONDS_TO_RESTORE_ONE_ENERGY)
        return;
    // Whole units only: 150 seconds give 2. With 49 stored, the sum 51 is then clamped to 50.
    const int64_t units64 = elapsed / SECONDS_TO_RESTORE_ONE_ENERGY;
    // Capped before the cast, since a corrupt stamp can give more units than 32 bits hold.
    const auto units = static_cast<int32_t>(std::min<int64_t>(units64, std::numeric_limits<int32_t>::max()));
    Log::Info("energyToRestore: " + std::to_string(units));
    // The sum saturates too; SetPlayerEnergy clamps it.
    const int64_t sum = int64_t{stored.energy} + units;
    SetPlayerEnergy(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
}

}  // namespace rv
