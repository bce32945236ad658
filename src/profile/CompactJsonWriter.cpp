/*
 * Builds JSON text in one string as the calls arrive, with no tree in between. Every value call
 * and Key first goes through BeforeValue, which decides on the comma from two pieces of state: a
 * stack with one flag per open container, and afterKey, set while a key waits for its value. The
 * caller has to pair the Begin and End calls and put a Key before each value of an object, as
 * nothing here checks it.
 */
#include "profile/CompactJsonWriter.h"

#include <charconv>
#include <cmath>

namespace rv {

void CompactJsonWriter::BeforeValue() {
    // Key has already placed the comma for the pair, so its value must not add another: in
    // {"a":1,"b":2} the comma comes from Key("b").
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!hasElement.empty()) {
        if (hasElement.back())
            out.push_back(',');
        hasElement.back() = true;
    }
}

void CompactJsonWriter::BeginObject() {
    BeforeValue();
    out.push_back('{');
    hasElement.push_back(false);
}

void CompactJsonWriter::EndObject() {
    out.push_back('}');
    hasElement.pop_back();
}

void CompactJsonWriter::BeginArray() {
    BeforeValue();
    out.push_back('[');
    hasElement.push_back(false);
}

void CompactJsonWriter::EndArray() {
    out.push_back(']');
    hasElement.pop_back();
}

void CompactJsonWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    out.push_back(':');
    afterKey = true;
}

void CompactJsonWriter::Int(int64_t value) {
    BeforeValue();
    out += std::to_string(value);
}

void CompactJsonWriter::Float(float value) {
    BeforeValue();
    if (!std::isfinite(value))
        value = 0.0f;
    char buffer[32];
    // Without a format argument to_chars gives the shortest round-trip text.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

void CompactJsonWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void CompactJsonWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void CompactJsonWriter::Quoted(std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up
                // as negative and escape them; they are copied unchanged instead.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char HEX[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(HEX[(c >> 4) & 0xf]);
                    out.push_back(HEX[c & 0xf]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace rv
