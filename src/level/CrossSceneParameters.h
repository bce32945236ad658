// Hands one value of each record type from a scene to the next. Lives for the process,
// survives scene loads, is never written to disk.
#pragma once

#include <optional>

namespace rv {

template <class T>
class CrossSceneParameters {
public:
    // Replaces what the slot held.
    static void SetParam(T value) { Slot() = std::move(value); }
    // True and the stored value if the slot is filled, else false and an all-empty value.
    // Reading leaves the slot as it is.
    static bool GetParam(T& value) {
        if (!Slot()) {
            value = T{};
            return false;
        }
        value = *Slot();
        return true;
    }
    static void RemoveParam() { Slot().reset(); }

private:
    static std::optional<T>& Slot() {
        static std::optional<T> slot;
        return slot;
    }
};

}  // namespace rv
