// The device's identity, kept per data folder so the login identity never changes; the
// language sent with the login; permissions and reachability on a desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/BaseRequest.h"
#include "net/DeviceToken.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Permissions.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::DeviceInfo;

// File() is where the identity lies in the data folder of the fixture's own engine.
class DeviceTest : public EngineTest {
protected:
    std::filesystem::path File() const { return dir.Path() / DeviceInfo::FILE_NAME; }
};

// Goes through three engines: the first makes the identity, the second opens the same folder and
// must find it again, and the third gets a new folder and must make another.
TEST_F(DeviceTest, TheIdentityIsMadeOncePerDataFolderAndKeptThere) {
    // Held by value, because the engine it came from is gone after the restart and the copy is
    // still compared.
    const DeviceInfo first = DeviceInfo::Of(E());
    EXPECT_EQ(first.UniqueIdentifier().size(), 32u);
    EXPECT_FALSE(first.Name().empty());
    EXPECT_FALSE(first.Model().empty());
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string token = DeviceToken::Get();

    RestartEngine();
    const DeviceInfo& again = DeviceInfo::Of(E());
    EXPECT_EQ(again.UniqueIdentifier(), first.UniqueIdentifier());
    EXPECT_EQ(again.Name(), first.Name());
    EXPECT_EQ(again.Model(), first.Model());
    EXPECT_EQ(DeviceToken::Get(), token);

    ScratchDir other;
    // The old engine is destroyed first. Assigning directly would construct the new one while the
    // old one still lived.
    engine.reset();
    platform::EngineConfig config;
    config.dataDir = other.Path();
    engine = std::make_unique<platform::Engine>(config);
    EXPECT_NE(DeviceInfo::Of(E()).UniqueIdentifier(), first.UniqueIdentifier());
    EXPECT_NE(DeviceToken::Get(), token);
}

// Rebuilds the token by hand from its parts. Their order matters, since the digest is taken over
// one joined string.
TEST_F(DeviceTest, TheTokenIsTheDigestOfIdentifierNameModelAndSuffix) {
    const DeviceInfo& d = DeviceInfo::Of(E());
    // Only the length of the shipped suffix is checked. The next line replaces it with a known one
    // for the comparison.
    ASSERT_EQ(E().GetSettings().GetString(DeviceToken::SUFFIX_SETTING).size(), 1u) << "shipped settings";
    E().GetSettings().Set(DeviceToken::SUFFIX_SETTING, "x");
    EXPECT_EQ(DeviceToken::Get(), BaseRequest::MD5(d.UniqueIdentifier() + d.Name() + d.Model() + "x"));
    // Comparing the token with MD5 would also pass if both sides shared a wrong digest, so two
    // well-known results pin the function itself, lowercase hex included.
    EXPECT_EQ(BaseRequest::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(BaseRequest::MD5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

// The three texts fail in different ways: no JSON at all, an object whose identifier is empty, and
// JSON that is not an object.
TEST_F(DeviceTest, AnUnreadableIdentityIsKeptAsideAndReplaced) {
    for (const char* text : {"not json", R"({"unique_identifier":"","name":"n","model":"m"})", "[]"}) {
        engine.reset();
        // Clears the copy left by the round before, so the text read back below belongs to this
        // one.
        std::filesystem::remove(File().string() + ".unreadable");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next engine starts.
        std::ofstream(File()) << text;
        engine = std::make_unique<platform::Engine>([&] {
            platform::EngineConfig c;
            c.dataDir = dir.Path();
            return c;
        }());
        EXPECT_EQ(DeviceInfo::Of(E()).UniqueIdentifier().size(), 32u) << text;
        std::ifstream aside(File().string() + ".unreadable");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
        EXPECT_TRUE(platform::Log::Instance().Contains("device.json is unreadable")) << text;
    }
}

TEST(DeviceLanguage, TwoLetterCodesOfLocaleNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // A code is two letters followed by the end or by one of "_", "-", "." and "@", and it is
    // returned in lower case. "fil_PH" has three letters and "e1" holds a digit, so both give an
    // empty string, as do "C" and "POSIX".
    for (const Case c :
         {Case{"ru_RU.UTF-8", "ru"}, Case{"en_US", "en"}, Case{"pt-BR", "pt"}, Case{"DE", "de"},
          Case{"fr.UTF-8", "fr"}, Case{"sr@latin", "sr"}, Case{"C", ""}, Case{"POSIX", ""},
          Case{"C.UTF-8", ""}, Case{"fil_PH", ""}, Case{"e1", ""}, Case{"", ""}})
        EXPECT_EQ(DeviceInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(DeviceTest, TheLanguageComesFromTheSettingThenTheLocaleThenEnglish) {
    struct Case {
        const char* setting;  // null: not set
        const char* lcAll;
        const char* lang;
        const char* language;
    };
    // "russian" is no two-letter code, so the locale decides. An empty LC_ALL is passed over for
    // LANG, but "C" counts as set: it hides fr_FR and the result is English.
    for (const Case c : {Case{"ru", "de_DE.UTF-8", "fr_FR", "ru"},
                         Case{nullptr, "de_DE.UTF-8", "fr_FR", "de"}, Case{"russian", "", "fr_FR", "fr"},
                         Case{nullptr, "C", "fr_FR", "en"}, Case{nullptr, "", "", "en"}}) {
        if (c.setting) {
            E().GetSettings().Set(DeviceInfo::LANGUAGE_SETTING, c.setting);
        } else {
            // Starts the case without the setting that an earlier case wrote.
            RestartEngine();
        }
        ::setenv("LC_ALL", c.lcAll, 1);
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", c.lang, 1);
        // The third case runs on the same engine as the second and expects another language, so
        // the answer must follow the environment and not be remembered.
        EXPECT_EQ(DeviceInfo::Of(E()).Language(), c.language)
            << (c.setting ? c.setting : "-") << " " << c.lcAll;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
}

TEST_F(DeviceTest, PermissionsAreGrantedAndAnsweredOnTheNextFrame) {
    using Answer = platform::Permissions::Answer;
    auto& permissions = platform::Permissions::Of(E());
    const std::string storage = "android.permission.READ_EXTERNAL_STORAGE";
    EXPECT_TRUE(permissions.IsGranted(storage));
    std::vector<Answer> answers;
    permissions.Request(storage, [&](Answer a) { answers.push_back(a); });
    // The callback must not run inside Request; the answer arrives with the next frame.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<Answer>{Answer::granted});

    permissions.Simulate(storage, Answer::denied);
    EXPECT_FALSE(permissions.IsGranted(storage));
    permissions.Request(storage, [&](Answer a) { answers.push_back(a); });
    // Changed while the denied request is still waiting. That request must still answer denied:
    // the answer is settled when the request is made, not when it is delivered.
    permissions.Simulate(storage, Answer::granted);
    permissions.Request(storage, [&](Answer a) { answers.push_back(a); });
    Frames(1);
    // Both pending answers arrive in one frame, in the order of their requests.
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::granted, Answer::denied, Answer::granted}));
    EXPECT_TRUE(permissions.IsGranted(storage));
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

class DeviceRecordTest : public EngineTest {
protected:
    std::filesystem::path File() const { return dir.Path() / DeviceInfo::FILE_NAME; }
    static std::string Json(const char* id) {
        return nlohmann::json{{"unique_identifier", id}, {"name", "host"}, {"model", "Linux x86_64"}}.dump();
    }
    static std::string TokenOf(const char* id) {
        return BaseRequest::MD5(std::string(id) + "host" + "Linux x86_64" + "r");
    }
    // The next engine starts with exactly these two copies (none where empty).
    void Restart(const std::string& file, const std::string& store, const std::string& profileOf = "") {
        E().Prefs().DeleteKey(DeviceInfo::PREFS_KEY);
        if (!store.empty())
            E().Prefs().SetString(DeviceInfo::PREFS_KEY, store);
        if (!profileOf.empty())
            E().Prefs().SetString("SecurePlayerInfo-" + profileOf, "sealed");
        E().Prefs().Flush();
        engine.reset();
        std::filesystem::remove(File());
        if (!file.empty())
            std::ofstream(File()) << file;
        RestartEngine();
        E().GetSettings().Set(DeviceToken::SUFFIX_SETTING, "r");
    }
};

TEST_F(DeviceRecordTest, EitherCopyRestoresTheOtherAndTheIdentityStays) {
    struct Case {
        const char* name;
        std::string file;
        std::string store;
    };
    const Case cases[] = {
        {"device.json lost", "", Json("aaaa")},
        {"device.json unreadable", "{broken", Json("aaaa")},
        {"store copy lost", Json("aaaa"), ""},
        {"both the same", Json("aaaa"), Json("aaaa")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(c.file, c.store);
        EXPECT_EQ(DeviceToken::Get(), TokenOf("aaaa"));
        EXPECT_EQ(nlohmann::json::parse(E().Prefs().GetString(DeviceInfo::PREFS_KEY)),
                  nlohmann::json::parse(Json("aaaa")));
        std::ifstream in(File());
        EXPECT_EQ(nlohmann::json::parse(in)["unique_identifier"], "aaaa");
    }
}

TEST_F(DeviceRecordTest, DifferingCopiesSettleOnTheOneThatKeysAProfile) {
    struct Case {
        const char* name;
        const char* profileOf;  // which identity has a profile here
        const char* expected;
    };
    const Case cases[] = {
        {"the store's", "bbbb", "bbbb"},
        {"the file's", "aaaa", "aaaa"},
        {"neither: the file's", "", "aaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E().Prefs().DeleteAll();
        Restart(Json("aaaa"), Json("bbbb"), *c.profileOf ? TokenOf(c.profileOf) : "");
        platform::Log::Instance().Clear();
        EXPECT_EQ(DeviceToken::Get(), TokenOf(c.expected));
        EXPECT_TRUE(platform::Log::Instance().Contains("hold different device records"));
        EXPECT_FALSE(platform::Log::Instance().Contains(TokenOf(c.expected)))
            << "the token stays out of the log";
        // Both copies now agree.
        EXPECT_EQ(nlohmann::json::parse(E().Prefs().GetString(DeviceInfo::PREFS_KEY))["unique_identifier"],
                  c.expected);
        std::ifstream in(File());
        EXPECT_EQ(nlohmann::json::parse(in)["unique_identifier"], c.expected);
        EXPECT_FALSE(DeviceInfo::Of(E()).Alternative());
    }
}

}  // namespace
}  // namespace rv::test
