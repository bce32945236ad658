// A member that belongs to one running object: a copy of the object starts with an empty one
// (spawners own threads and results, which a copied level must not share).
#pragma once

#include <utility>

namespace rv {

template <class T>
class FreshOnCopy : public T {
public:
    using T::T;
    using T::operator=;
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) : T() {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        static_cast<T&>(*this) = T();
        return *this;
    }
};

}  // namespace rv
