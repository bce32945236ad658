// A caller's hold on a request in flight: whether it is still running, and a way to end it.
#pragma once

#include <cstdint>
#include <memory>

namespace rv::platform {

class HttpClient;

class HttpRequestHandle {
public:
    // The client's side of the link; a handle only ever holds it weakly.
    struct Link {
        HttpClient* client;
        uint64_t id;
    };

    HttpRequestHandle() = default;

    // Still in flight; false once its callback has been queued or the client has gone.
    bool Pending() const { return !link.expired(); }
    // Ends the request; its callback reports `aborted` on the client's next poll. Nothing
    // happens once the request has finished.
    void Abort() const;

private:
    friend class HttpClient;
    explicit HttpRequestHandle(std::weak_ptr<Link> link_) : link(std::move(link_)) {}

    std::weak_ptr<Link> link;
};

}  // namespace rv::platform
