/*
 * Counts places per address: TryTake raises the count under the mutex and hands out a Slot, whose
 * destructor lowers it again through Release.
 */
#include "ConnectionLimiter.h"

namespace rv::server {

ConnectionLimiter::Slot::Slot(std::shared_ptr<ConnectionLimiter> owner, std::string address)
    : owner(std::move(owner)), address(std::move(address)) {}

ConnectionLimiter::Slot::~Slot() {
    owner->Release(address);
}

ConnectionLimiter::ConnectionLimiter(int perAddress) : perAddress(perAddress) {}

std::unique_ptr<ConnectionLimiter::Slot> ConnectionLimiter::TryTake(const std::string& address) {
    {
        std::lock_guard lock(mutex);
        int& count = open[address];
        if (count >= perAddress)
            return nullptr;
        ++count;
    }
    // The Slot shares ownership of the limiter, so the limiter must itself be held by a shared_ptr
    // and lives until its last Slot is gone.
    return std::make_unique<Slot>(shared_from_this(), address);
}

void ConnectionLimiter::Release(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto it = open.find(address);
    if (it != open.end() && --it->second <= 0)
        open.erase(it);
}

}  // namespace rv::server
