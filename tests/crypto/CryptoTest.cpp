// Known answers for the ciphers and codecs. DES figures come from
// `openssl enc -des-ecb -provider legacy -provider default -K <hex key> -nosalt -a`;
// MD5 from RFC 1321; Base64 from RFC 4648.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Md5.h"

namespace rv::platform {
namespace {

struct DesCase {
    const char* key;
    const char* plain;
    const char* cipherBase64;
};

// Key "abcdefgh" is 6162636465666768; "Rv7123q2" is 5276373132337132.
const DesCase DES_CASES[] = {
    {"abcdefgh", "hello world", "xyDmrL+fGLCPlyz00PCrsA=="},
    {"abcdefgh", "", "JBvJHl5Vs9Y="},                      // a whole padding block
    {"abcdefgh", "12345678", "IcYNpTQki84kG8keXlWz1g=="},  // exact block: padding block added
    {"abcdefgh", "exactly sixteen!", "Jxoz7pDPwyUihUoEV0WFeyQbyR5eVbPW"},
    {"abcdefgh", "{\"version\":3}", "jW/eZw1j6c3RHB3R2G9YiQ=="},
    {"Rv7123q2", "hello world", "+2nN8Op6QieE/e5X8z6YpQ=="},
};

TEST(CryptoDes, EncryptsAndDecryptsKnownAnswers) {
    for (const DesCase& c : DES_CASES) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.plain);
        Des des(c.key);
        EXPECT_EQ(Base64::Encode(des.Encrypt(std::string(c.plain))), c.cipherBase64);
        EXPECT_EQ(ToText(des.Decrypt(Base64::Decode(c.cipherBase64))), c.plain);
    }
}

TEST(CryptoDes, RejectsBadKeysAndCipherTexts) {
    EXPECT_THROW(Des("short"), CryptoError);
    EXPECT_THROW(Des("ninechars"), CryptoError);

    Des des("abcdefgh");
    EXPECT_THROW(des.Decrypt(Bytes{}), CryptoError);
    EXPECT_THROW(des.Decrypt(Bytes(7, 0)), CryptoError);
    // The right length under the wrong key leaves garbage where the padding should be.
    Bytes other = Des("hgfedcba").Encrypt(std::string("hello world"));
    EXPECT_THROW(des.Decrypt(other), CryptoError);
}

// Under a wrong key the last byte alone often looks like padding; every padding byte counts.
TEST(CryptoDes, RejectsAWrongByteAnywhereInThePadding) {
    Des des("abcdefgh");
    for (std::uint8_t pad = 1; pad <= 8; ++pad) {
        Bytes last(8, pad);
        std::fill(last.begin(), last.end() - pad, std::uint8_t{'x'});
        // ECB: the blocks of a longer text encrypt alone, so a chosen last block can be cut out.
        auto sealed = [&](const Bytes& block) {
            Bytes plain = ToBytes("12345678");
            plain.insert(plain.end(), block.begin(), block.end());
            Bytes cipher = des.Encrypt(plain);
            cipher.resize(16);
            return cipher;
        };
        EXPECT_EQ(des.Decrypt(sealed(last)).size(), 16u - pad) << int(pad);
        // The last byte gives the length, so each byte before it in turn is made wrong.
        for (size_t i = 8 - pad; i < 7; ++i) {
            Bytes wrong = last;
            wrong[i] = 'x';
            EXPECT_THROW(des.Decrypt(sealed(wrong)), CryptoError) << int(pad) << " at " << i;
        }
    }
}

TEST(CryptoDes, RoundTripsEveryLengthAroundTheBlockSize) {
    Des des("k3y!k3y!");
    for (size_t n = 0; n <= 33; ++n) {
        std::string text(n, 'x');
        for (size_t i = 0; i < n; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        Bytes cipher = des.Encrypt(text);
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(ToText(des.Decrypt(cipher)), text) << n;
    }
}

TEST(CryptoMd5, MatchesRfc1321) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases)
        EXPECT_EQ(Md5::Hex(std::string(text)), hex) << text;
}

TEST(CryptoBase64, MatchesRfc4648) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string(text)), encoded);
        EXPECT_EQ(ToText(Base64::Decode(encoded)), text);
    }
    // The two characters past the letters and digits, and bytes above 127.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff, 0xbf}), "+/+/");
    EXPECT_EQ(Base64::Decode("+/+/"), (Bytes{0xfb, 0xff, 0xbf}));
}

TEST(CryptoBase64, RejectsMalformedText) {
    const char* bad[] = {
        "Zg", "Zg=", "Zm9", "Z===", "Zm9v!A==", "Zm 9v", "Zm9v\n", "=Zm9", "Zg==Zg==", "-_8="};
    for (const char* text : bad)
        EXPECT_THROW(Base64::Decode(text), CryptoError) << text;
}

}  // namespace
}  // namespace rv::platform
