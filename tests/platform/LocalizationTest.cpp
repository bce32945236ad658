/*
 * Checks how text is looked up by key and language: the shipped tables, the fallback to English,
 * broken input, the remembered choice and labels that follow a change. The tests use the engine's
 * own Localization, and some load small tables over the shipped ones. Failures are returned as
 * false or empty text and also written to the log, so many checks read both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/locale/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::Localization;
using platform::Log;

namespace {

class LocalizationTest : public test::EngineTest {
protected:
    // The log is one shared instance, so lines left by an earlier test would otherwise be counted
    // here.
    LocalizationTest() { Log::Instance().Clear(); }
    // Fetched anew on each call, so after RestartEngine it belongs to the new engine.
    Localization& L() { return Localization::Of(E()); }
    // A failed ASSERT returns from this helper only; the calling test runs on and still ends as
    // failed.
    void Tables(const std::string& en, const std::string& ru) {
        ASSERT_TRUE(L().LoadTableText("en", en, "en test table"));
        ASSERT_TRUE(L().LoadTableText("ru", ru, "ru test table"));
    }
};

TEST_F(LocalizationTest, TheShippedTablesLoadWithEnglishFirst) {
    EXPECT_EQ(L().Language(), "en");
    EXPECT_EQ(L().Get("PLAY"), "Play");
    ASSERT_TRUE(L().SetLanguage("ru"));
    EXPECT_EQ(L().Get("PLAY"), "Играть");
    EXPECT_EQ(Log::Instance().ErrorCount(), 0u);
}

TEST_F(LocalizationTest, BothShippedTablesHoldTheSameKeys) {
    // Compares the keys alone, so an entry added to one language and forgotten in the other shows
    // up.
    EXPECT_EQ(L().Keys("en"), L().Keys("ru"));
    EXPECT_GT(L().Keys("en").size(), 40u);
}

TEST_F(LocalizationTest, AMissingEntryFallsBackToEnglishThenToNothing) {
    // B is absent from the Russian table on purpose. The two values for A look alike, but the
    // Russian one is a Cyrillic letter, so the check can tell which table answered.
    Tables(R"({"A": "a", "B": "b"})", R"({"A": "а"})");
    L().SetLanguage("ru");
    EXPECT_EQ(L().Get("A"), "а");
    EXPECT_EQ(L().Get("B"), "b");
    // Never the key itself; logged once however often it is asked for.
    EXPECT_EQ(L().Get("NO_SUCH_KEY"), "");
    EXPECT_EQ(L().Get("NO_SUCH_KEY"), "");
    EXPECT_EQ(Log::Instance().Count("no text for 'NO_SUCH_KEY'"), 1u);
}

TEST_F(LocalizationTest, BrokenTablesAreLoggedAndReadAsEmpty) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
        // Tells whether the sound entry A survives. One bad entry makes the load return false but
        // costs only itself, while text that is not an object leaves nothing.
        bool keepsStrings;
    };
    const std::vector<Case> cases{
        {"not JSON", "{\"A\": ", "is not a JSON object", false},
        {"an array", "[\"A\"]", "is not a JSON object", false},
        {"a number entry", R"({"A": "a", "N": 5})", "the entry 'N' is not a text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same message, so without this the second could pass on the first
        // one's line.
        Log::Instance().Clear();
        EXPECT_FALSE(L().LoadTableText("en", c.json, "broken"));
        EXPECT_TRUE(Log::Instance().Contains(c.logged));
        EXPECT_EQ(L().Has("en", "A"), c.keepsStrings);
        EXPECT_FALSE(L().Has("en", "N"));
    }
    Log::Instance().Clear();
    EXPECT_FALSE(L().LoadTable("en", dir.Path() / "missing.json"));
    EXPECT_TRUE(Log::Instance().Contains("cannot read"));
    // A failed load also replaces the table: the shipped English entries are gone, and with
    // English as the current language there is nothing to fall back to.
    EXPECT_EQ(L().Get("PLAY"), "");
}

TEST_F(LocalizationTest, AnUnknownLanguageChangesNothing) {
    int told = 0;
    L().languageChanged.Subscribe([&](const std::string&) { ++told; });
    EXPECT_FALSE(L().SetLanguage("fr"));
    EXPECT_EQ(L().Language(), "en");
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(Log::Instance().Contains("no language 'fr'"));
}

TEST_F(LocalizationTest, TheChosenLanguageIsToldAndRemembered) {
    std::vector<std::string> told;
    L().languageChanged.Subscribe([&](const std::string& lang) { told.push_back(lang); });
    L().NextLanguage();
    L().NextLanguage();
    L().NextLanguage();
    // With two languages the third call wraps round, so Russian is told twice and is the last
    // choice.
    EXPECT_EQ(told, (std::vector<std::string>{"ru", "en", "ru"}));
    RestartEngine();
    EXPECT_EQ(L().Language(), "ru");
    EXPECT_EQ(E().Prefs().GetString(Localization::PREF_LANGUAGE), "ru");
}

TEST_F(LocalizationTest, AnUnknownRememberedLanguageFallsBackToEnglish) {
    // Written straight into the preferences because SetLanguage would refuse such a name. It is
    // flushed so that the restarted engine finds it on disk.
    E().Prefs().SetString(Localization::PREF_LANGUAGE, "xx");
    E().Prefs().Flush();
    RestartEngine();
    EXPECT_EQ(L().Language(), "en");
    EXPECT_TRUE(Log::Instance().Contains("unknown remembered language 'xx'"));
}

TEST_F(LocalizationTest, ALabelFollowsTheLanguageWhileEnabled) {
    Tables(R"({"HELLO": "Hello"})", R"({"HELLO": "Привет"})");
    auto& o = S().CreateObject("label");
    auto& text = o.AddComponent<platform::Text>();
    auto& label = o.AddComponent<platform::LocalizedLabel>();
    label.SetKey("HELLO");
    // SetKey fills the text at once, with no frame in between.
    EXPECT_EQ(text.text, "Hello");
    L().SetLanguage("ru");
    EXPECT_EQ(text.text, "Привет");
    // A hidden label catches up when shown again.
    o.SetActive(false);
    L().SetLanguage("en");
    // While hidden the label keeps its old text; it reads the current language again when it is
    // enabled.
    EXPECT_EQ(text.text, "Привет");
    o.SetActive(true);
    EXPECT_EQ(text.text, "Hello");
    // A destroyed label is no longer told.
    platform::Destroy(o);
    Frames(1);
    // Destruction waits for the end of the frame, so the count is read only after one has run.
    EXPECT_EQ(L().languageChanged.ListenerCount(), 0u);
}

}  // namespace
