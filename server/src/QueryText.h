// URL query and form body parsing: name=value pairs joined by '&', percent-escaped, '+' for a space.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rv::server {

class QueryText {
public:
    using Params = std::multimap<std::string, std::string>;

    // Keeps every occurrence of a name, so callers can refuse repeated fields.
    static Params Parse(std::string_view text);
    // A malformed escape stays as written rather than failing the whole request.
    static std::string Decode(std::string_view text);
};

}  // namespace rv::server
