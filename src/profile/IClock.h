// Wall-clock time as whole Unix seconds, behind an interface so tests can move it.
#pragma once

#include <cstdint>

namespace rv {

class IClock {
public:
    virtual ~IClock() = default;
    // Whole seconds since 1970-01-01 00:00 UTC.
    virtual int64_t UnixSeconds() const = 0;
};

}  // namespace rv
