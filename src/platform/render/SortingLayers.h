// The ordered names of the sorting layers, lowest first. "Default" is always there; a name
// that was never added draws on "Default" (with one warning).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace rv::platform {

class SortingLayers {
public:
    static inline const std::string DEFAULT = "Default";

    SortingLayers() : names{DEFAULT} {}
    // Replaces the order; "Default" goes first when the list does not place it.
    void Set(std::vector<std::string> ordered);
    // Appends a layer above the others unless it is there already.
    void Add(const std::string& name);
    int Index(const std::string& name) const;
    bool Has(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }

private:
    std::vector<std::string> names;
    mutable std::set<std::string> warned;
};

}  // namespace rv::platform
