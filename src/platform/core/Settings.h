// Build settings (server base URL, cipher key pieces, device-token suffix, ad key): one JSON
// file of key -> value, never values in code.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace rv::platform {

class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values_) : values(std::move(values_)) {}

    // A missing or broken file logs an error and gives empty settings.
    static Settings Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool Has(const std::string& key) const { return values.contains(key); }
    // Command-line or test overrides.
    void Set(const std::string& key, nlohmann::json value) { values[key] = std::move(value); }

private:
    nlohmann::json values = nlohmann::json::object();
};

}  // namespace rv::platform
