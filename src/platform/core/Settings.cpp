/*
 * Reads settings from a JSON file and serves them by key. Load reports a failure in the log and
 * carries on with an empty object, so later lookups fall back to their defaults.
 */
#include "platform/core/Settings.h"

#include <fstream>

#include "platform/core/Log.h"

namespace rv::platform {

std::filesystem::path Settings::DefaultFile() {
    return std::filesystem::path(RAVENOUS_ASSETS_DIR) / "settings.json";
}

Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Settings file " + file.string() + " cannot be read; using empty settings");
        return {};
    }
    // The false argument turns parse exceptions off; broken text then yields a discarded value,
    // which is tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Settings file " + file.string() + " is not a JSON object; using empty settings");
        return {};
    }
    return Settings(std::move(j));
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (it->is_string())
        return it->get<std::string>();
    // Other types come back as JSON text: the number 8080 gives "8080" and null gives "null", not
    // the default.
    return it->dump();
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    // There is no conversion from text or fractions: both "8080" in quotes and 3.0 give the
    // default.
    if (it == values.end() || !it->is_number_integer())
        return defaultValue;
    return it->get<int>();
}

}  // namespace rv::platform
