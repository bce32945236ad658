// A list of listeners; Subscribe returns an id to Unsubscribe with. Listeners may unsubscribe
// (themselves or others) while the event is being raised.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rv::platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void Unsubscribe(int id) {
        for (auto& [lid, fn] : listeners)
            if (lid == id)
                fn = nullptr;
    }
    void Raise(Args... args) {
        const size_t count = listeners.size();
        for (size_t i = 0; i < count; ++i) {
            auto fn = listeners[i].second;  // a copy: the listener may unsubscribe itself
            if (fn)
                fn(args...);
        }
        std::erase_if(listeners, [](const auto& l) { return !l.second; });
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners)
            n += l.second ? 1 : 0;
        return n;
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

}  // namespace rv::platform
