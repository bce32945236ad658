/*
 * Keeps one program-wide set of algorithms, read through Default and replaced by SetDefault.
 */
#include "map/PathAlgorithms.h"

#include <utility>

namespace rv {

namespace {
PathAlgorithms& Stored() {
    // Built on first use, whatever the static initialisation order.
    static PathAlgorithms algorithms;
    return algorithms;
}
}  // namespace

const PathAlgorithms& PathAlgorithms::Default() {
    return Stored();
}

void PathAlgorithms::SetDefault(PathAlgorithms algorithms) {
    Stored() = std::move(algorithms);
}

}  // namespace rv
