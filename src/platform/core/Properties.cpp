/*
 * Looks up text values by key and converts them on each read, so the map holds just the original
 * text. A missing key and text that does not convert in full both give the caller's default.
 */
#include "platform/core/Properties.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace rv::platform {

std::optional<std::string> Properties::Get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

std::string Properties::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

int Properties::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const std::string& s = it->second;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text: "12px" parses as 12 but stops at the p, so the default
    // is returned. Leading spaces, a plus sign and values outside int fail as well.
    return ec == std::errc() && end == s.data() + s.size() ? v : defaultValue;
}

float Properties::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    // Empty text needs its own test: strtof would stop where it began, which is also the end, and
    // 0 would pass as a parsed value.
    if (it == values.end() || it->second.empty())
        return defaultValue;
    // The game never changes the C locale, so strtof reads '.' as Tiled writes it.
    const char* begin = it->second.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    return end == begin + it->second.size() ? v : defaultValue;
}

bool Properties::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    std::string s = it->second;
    // The unsigned char parameter matters, because tolower is undefined for negative char values
    // such as bytes of UTF-8 text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    return defaultValue;
}

}  // namespace rv::platform
