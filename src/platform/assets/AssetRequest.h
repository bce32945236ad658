// The state of an asynchronous asset load: done on a later frame, with the asset or a failure.
#pragma once

#include <memory>
#include <string>

namespace rv::platform {

template <class T>
class AssetRequest {
public:
    explicit AssetRequest(std::string address_) : address(std::move(address_)) {}
    bool Done() const { return done; }
    bool Succeeded() const { return done && result != nullptr; }
    const std::shared_ptr<T>& Result() const { return result; }
    const std::string& Address() const { return address; }

private:
    friend class Assets;
    std::string address;
    bool done = false;
    std::shared_ptr<T> result;
};

}  // namespace rv::platform
