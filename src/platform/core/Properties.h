// Custom key -> text properties on a scene object (a tile map's custom properties land here).
// Only objects that were given at least one property carry this component.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace rv::platform {

class Properties : public ComponentOf<Properties> {
public:
    Properties() = default;
    explicit Properties(std::map<std::string, std::string> values_) : values(std::move(values_)) {}

    bool Has(const std::string& key) const { return values.count(key) > 0; }
    std::optional<std::string> Get(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Unparsable text gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // "true"/"false" (any case) and "1"/"0".
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void Set(const std::string& key, std::string value) { values[key] = std::move(value); }
    const std::map<std::string, std::string>& All() const { return values; }
    bool Empty() const { return values.empty(); }

private:
    std::map<std::string, std::string> values;
};

}  // namespace rv::platform
