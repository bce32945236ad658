// String tables: one JSON object of key → text per language ("locale/<language>.json" in the
// assets), the chosen language remembered in the preferences, and an event when it changes.
// A key missing from the chosen table falls back to English, then to an empty text: a raw
// key never reaches the screen. Bad tables are logged and read as empty.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace rv::platform {

class Engine;

class Localization final : public EngineSystem {
public:
    static inline const std::string PREF_LANGUAGE = "Language";
    static inline const std::string FALLBACK_LANGUAGE = "en";
    // Languages the game ships, in the order the language switch cycles through them.
    static const std::vector<std::string>& Languages();

    // Finds the shipped tables and the remembered language on first use; a table is parsed
    // when its language is first needed (the current one and English at once).
    static Localization& Of(Engine& engine);
    explicit Localization(Engine& engine);

    // Replaces a language's table with the file's; false (logged, table left empty) when the
    // file is missing or is not an object of strings.
    bool LoadTable(const std::string& language, const std::filesystem::path& file);
    // The same from JSON text; `source` names it in the log.
    bool LoadTableText(const std::string& language, const std::string& json, const std::string& source);

    const std::string& Language() const { return language; }
    // False (logged, nothing changes) for a language without a table. Remembers the choice and
    // tells every listener, also when it is the current language (a table may have changed).
    bool SetLanguage(const std::string& language);
    // The next language of Languages() after the current one.
    void NextLanguage();

    // The text of `key` in the current language.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& language, const std::string& key) const;
    std::vector<std::string> Keys(const std::string& language) const;
    // Every key asked for since start: what the screens shown so far need.
    const std::set<std::string>& UsedKeys() const { return used; }

    // The new language.
    Event<const std::string&> languageChanged;

private:
    // Parses a shipped table not read yet; a table loaded by hand is never replaced.
    void Read(const std::string& language) const;
    bool ReadFile(const std::string& language, const std::filesystem::path& file) const;
    bool ReadText(const std::string& language, const std::string& json, const std::string& source) const;

    Engine& engine;
    // Filled as languages are first needed: parsing a table is a fair part of a level's load.
    mutable std::map<std::string, std::map<std::string, std::string>> tables;
    // Shipped tables found but not parsed yet.
    mutable std::map<std::string, std::filesystem::path> unread;
    std::string language = FALLBACK_LANGUAGE;
    mutable std::set<std::string> used;
    // Logged once each, not every frame.
    mutable std::set<std::string> reportedMissing;
};

}  // namespace rv::platform
