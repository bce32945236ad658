/*
 * Answers from a simulated value when one is set, otherwise by listing the system's interfaces
 * afresh at each call.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/Engine.h"

namespace rv::platform {

NetworkReachability& NetworkReachability::Of(Engine& engine) {
    if (auto* n = engine.GetSystem<NetworkReachability>())
        return *n;
    return engine.AddSystem<NetworkReachability>();
}

NetworkReachability::Reachability NetworkReachability::Current() const {
    return simulated ? *simulated : FromSystem();
}

NetworkReachability::Reachability NetworkReachability::FromSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return Reachability::notReachable;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An entry may have no address at all, so the pointer is tested before the family is read
        // below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        // Only IP addresses count; the list can also hold link-level entries.
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    // Carrier data is never reported from here, only through Simulate.
    return found ? Reachability::viaLocalArea : Reachability::notReachable;
}

}  // namespace rv::platform
