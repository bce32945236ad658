// Maps the objects and components of a copied tree to their copies, so references inside
// the tree point into the copy. References that leave the tree stay as they are.
#pragma once

#include <unordered_map>

#include "platform/core/Handle.h"

namespace rv::platform {

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { map[&original] = &copy; }

    template <class T>
    void Remap(Handle<T>& handle) const {
        if (T* target = handle.Raw()) {
            if (auto* copy = Find(target))
                handle = Handle<T>(copy);
        }
    }
    template <class T>
    void Remap(T*& pointer) const {
        if (pointer) {
            if (auto* copy = Find(pointer))
                pointer = copy;
        }
    }
    template <class T>
    T* Find(const T* original) const {
        auto it = map.find(static_cast<const Object*>(original));
        return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map;
};

}  // namespace rv::platform
