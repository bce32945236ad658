// Form and query parsing as browsers and the game's client encode them.
#include "QueryText.h"

#include <gtest/gtest.h>

namespace rv::server {
namespace {

// Runs QueryText::Parse over a table of inputs and compares each result with the expected pairs.
TEST(ServerQueryText, DecodesPairsAsFormsAreEncoded) {
    struct Case {
        const char* text;
        QueryText::Params expected;
    };
    // A repeated name keeps both values, and a pair with an empty name is dropped. A percent sign
    // without two hex digits after it stays as text, so %zz%4 comes back unchanged.
    const std::vector<Case> cases = {
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"name=Player+One%21", {{"name", "Player One!"}}},
        {"k%3Dy=v%26w", {{"k=y", "v&w"}}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
        {"flag&x=", {{"flag", ""}, {"x", ""}}},
        {"&&a=1&", {{"a", "1"}}},
        {"=orphan&a=1", {{"a", "1"}}},
        {"bad=%zz%4&tail=%", {{"bad", "%zz%4"}, {"tail", "%"}}},
        {"upper=%C3%A9%c3%a9", {{"upper", "\xC3\xA9\xC3\xA9"}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueryText::Parse(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace rv::server
