/*
 * Maps layer names to their position in one ordered list, which is the sort key for drawing. Names
 * are unique, and the default layer is in the list from construction on.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rv::platform {

void SortingLayers::Set(std::vector<std::string> ordered) {
    names.clear();
    if (std::find(ordered.begin(), ordered.end(), DEFAULT) == ordered.end())
        names.push_back(DEFAULT);
    // Duplicates keep their first position: {"A", "B", "A"} becomes Default, A, B.
    for (auto& n : ordered)
        if (!Has(n))
            names.push_back(std::move(n));
    // Names already warned about may be reported again under the new order.
    warned.clear();
}

void SortingLayers::Add(const std::string& name) {
    if (!Has(name))
        names.push_back(name);
}

bool SortingLayers::Has(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::Index(const std::string& name) const {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        return static_cast<int>(it - names.begin());
    if (warned.insert(name).second)
        Log::Warning("Unknown sorting layer '" + name + "', drawn on Default");
    // Recurses at most once, since the default name is always found.
    return Index(DEFAULT);
}

}  // namespace rv::platform
