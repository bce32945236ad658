// Writes JSON without white space, keys in the order they are written, and floats as the
// shortest text that reads back to the same single-precision value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class CompactJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the key of the next value.
    void Key(std::string_view key);
    void Int(int64_t value);
    // Non-finite values have no JSON form and are written as 0.
    void Float(float value);
    void Bool(bool value);
    void String(std::string_view value);

    const std::string& Text() const { return out; }

private:
    void BeforeValue();
    void Quoted(std::string_view text);

    std::string out;
    // One entry per open container: whether it already holds an element.
    std::vector<bool> hasElement;
    bool afterKey = false;
};

}  // namespace rv
