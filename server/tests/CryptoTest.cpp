// Known answers for the hashes the protocol rests on, and the shape of access tokens.
#include <gtest/gtest.h>

#include <set>

#include "Crypto.h"
#include "Signature.h"

namespace rv::server {
namespace {

TEST(ServerCrypto, Md5HexMatchesKnownAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    // The empty text is included because hashing no bytes at all still has a defined result.
    for (const auto& [text, md5] : cases)
        EXPECT_EQ(Crypto::Md5Hex(text), md5) << text;
}

TEST(ServerCrypto, Sha256IsRawDigest) {
    // The result is the 32 bytes themselves, not 64 hex digits. Checking the first and last byte
    // catches a cut or reversed digest.
    const std::string digest = Crypto::Sha256("abc");
    ASSERT_EQ(digest.size(), 32u);
    // Where char is signed, the byte 0xba would read as -70 and never equal 186 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(digest[0]), 0xba);
    EXPECT_EQ(static_cast<unsigned char>(digest[31]), 0xad);
}

TEST(ServerCrypto, RandomHexIsLongAndUnrepeated) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // The argument counts random bytes, and each becomes two hex digits: 32 bytes give 64
        // characters.
        const std::string token = Crypto::RandomHex(32);
        EXPECT_EQ(token.size(), 64u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token);
    }
    // A set drops duplicates, so it holds 100 entries only if no token came twice.
    EXPECT_EQ(seen.size(), 100u);
}

TEST(ServerCrypto, ConstantTimeEqualsComparesWholeStrings) {
    EXPECT_TRUE(Crypto::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "abd"));
    // One string being the start of the other must not count as equal. The test checks results,
    // not timing.
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "abcd"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("", "a"));
}

// Expected values computed independently (Python hashlib) from the client's formulas.
TEST(ServerSignature, MatchesIndependentlyComputedValues) {
    // Scores are signed as the text that is sent, not as numbers.
    EXPECT_EQ(Signature::ForTime("tok", "Stage1", "6123"), "b32bb3403edfc71ef4a7c05b7fc1cc4c");
    EXPECT_EQ(Signature::ForSurvive("tok", "Stage1", "500"), "353ef8fd2eb8da8ddddfd1d1be0fc807");
    EXPECT_EQ(Signature::ForAll("tok", "Stage1", "6123", "500"), "8d17309ca5a574a33780648d3276b17e");
}

}  // namespace
}  // namespace rv::server
