/*
 * Splits text into pairs first and decodes names and values afterwards, so an escaped "%26" ends
 * up as '&' inside a value instead of separating fields.
 */
#include "QueryText.h"

namespace rv::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string QueryText::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%4A" gives 4 * 16 + 10 = 74, the letter J. The index then skips both digits, so
            // decoded text is not decoded twice.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QueryText::Params QueryText::Parse(std::string_view text) {
    Params params;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        const auto eq = pair.find('=');
        // A pair without a name, such as "=x", is dropped.
        if (eq == 0)
            continue;
        // A bare name counts as present with an empty value. Otherwise the first '=' splits:
        // "a=b=c" gives "b=c".
        if (eq == std::string_view::npos) {
            params.emplace(Decode(pair), "");
        } else {
            params.emplace(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
        }
    }
    return params;
}

}  // namespace rv::server
