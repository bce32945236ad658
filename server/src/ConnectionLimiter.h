// Counts open connections per client address so one address cannot hold every socket the server has.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rv::server {

class ConnectionLimiter : public std::enable_shared_from_this<ConnectionLimiter> {
public:
    // Held by a connection for its whole life; gives the place back when destroyed.
    class Slot {
    public:
        Slot(std::shared_ptr<ConnectionLimiter> owner, std::string address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        const std::string& Address() const { return address; }

    private:
        std::shared_ptr<ConnectionLimiter> owner;
        std::string address;
    };

    explicit ConnectionLimiter(int perAddress);

    // None when the address already holds its share.
    std::unique_ptr<Slot> TryTake(const std::string& address);

private:
    void Release(const std::string& address);

    int perAddress;
    std::mutex mutex;
    std::unordered_map<std::string, int> open;
};

}  // namespace rv::server
