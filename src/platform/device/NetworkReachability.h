// Whether the device has a network at all, as phones report it. A desktop counts as reachable
// when an interface other than loopback is up and has an address.
#pragma once

#include <optional>

#include "platform/core/EngineSystem.h"

namespace rv::platform {

class Engine;

class NetworkReachability final : public EngineSystem {
public:
    enum class Reachability { notReachable, viaCarrierData, viaLocalArea };

    static NetworkReachability& Of(Engine& engine);

    Reachability Current() const;
    bool IsReachable() const { return Current() != Reachability::notReachable; }
    // Fixes the answer (tests, a network switched off); none goes back to the system's.
    void Simulate(std::optional<Reachability> value) { simulated = value; }

    // What the system's interfaces say now.
    static Reachability FromSystem();

private:
    std::optional<Reachability> simulated;
};

}  // namespace rv::platform
