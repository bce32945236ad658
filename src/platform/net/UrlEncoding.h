// Percent-encoding of query parameters and form fields.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace rv::platform {

class UrlEncoding {
public:
    // Every byte but the unreserved ones (letters, digits, "-._~") as %XX; a space too, so
    // the text reads the same as a query and as a form.
    static std::string Escape(std::string_view text);
    // name=value pairs joined by "&", in the order given.
    static std::string Encode(const HttpFields& fields);
};

}  // namespace rv::platform
