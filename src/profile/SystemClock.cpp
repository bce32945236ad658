/*
 * Reads the system wall clock as whole seconds since the Unix epoch.
 */
#include "profile/SystemClock.h"

#include <chrono>

namespace rv {

int64_t SystemClock::UnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace rv
