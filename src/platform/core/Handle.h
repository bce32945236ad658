// Weak handle to a scene object or component: holds it across frames and answers whether it
// still exists. Never owns.
#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace rv::platform {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr(object), life(object ? object->Life() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The object, or null when it never was or has been destroyed.
    T* Get() const { return life && life->alive ? ptr : nullptr; }
    bool Exists() const { return Get() != nullptr; }
    explicit operator bool() const { return Exists(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }
    // Same target, even after it is gone.
    bool operator==(const Handle& o) const { return ptr == o.ptr && life == o.life; }
    bool Is(const T* object) const { return object && ptr == object && Exists(); }
    // The raw target without the existence check; for remapping copies only.
    T* Raw() const { return ptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

}  // namespace rv::platform
