#include "platform/locale/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv::platform {

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> LANGUAGES{"en", "ru"};
    return LANGUAGES;
}

Localization& Localization::Of(Engine& engine) {
    if (auto* l = engine.GetSystem<Localization>())
        return *l;
    return engine.AddSystem<Localization>(engine);
}

Localization::Localization(Engine& engine_) : engine(engine_) {
    Assets& assets = Assets::Of(engine);
    for (const std::string& lang : Languages()) {
        tables[lang];
        const std::string address = "locale/" + lang + ".json";
        if (auto file = assets.Resolve(address))
            unread[lang] = *file;
        else
            Log::Error("Localization: no string table '" + address + "'");
    }
    const std::string remembered = engine.Prefs().GetString(PREF_LANGUAGE, FALLBACK_LANGUAGE);
    if (tables.count(remembered))
        language = remembered;
    else
        Log::Warning("Localization: unknown remembered language '" + remembered + "', using " +
                     FALLBACK_LANGUAGE);
    // The languages shown now; the others are read when first asked for.
    Read(language);
    Read(FALLBACK_LANGUAGE);
}

void Localization::Read(const std::string& lang) const {
    auto it = unread.find(lang);
    if (it == unread.end())
        return;
    const std::filesystem::path file = std::move(it->second);
    unread.erase(it);
    ReadFile(lang, file);
}

bool Localization::ReadFile(const std::string& lang, const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        tables[lang].clear();
        Log::Error("Localization: cannot read '" + file.string() + "'");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(lang, text.str(), file.string());
}

bool Localization::LoadTable(const std::string& lang, const std::filesystem::path& file) {
    unread.erase(lang);
    return ReadFile(lang, file);
}

bool Localization::LoadTableText(const std::string& lang, const std::string& json,
                                 const std::string& source) {
    unread.erase(lang);
    return ReadText(lang, json, source);
}

bool Localization::ReadText(const std::string& lang, const std::string& json,
                            const std::string& source) const {
    auto& table = tables[lang];
    table.clear();
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Localization: '" + source + "' is not a JSON object of texts; the " + lang +
                   " table is empty");
        return false;
    }
    bool allStrings = true;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            table[key] = value.get<std::string>();
        } else {
            allStrings = false;
            Log::Error("Localization: '" + source + "': the entry '" + key + "' is not a text");
        }
    }
    reportedMissing.clear();
    return allStrings;
}

bool Localization::SetLanguage(const std::string& lang) {
    Read(lang);
    if (!tables.count(lang)) {
        Log::Error("Localization: no language '" + lang + "'");
        return false;
    }
    language = lang;
    engine.Prefs().SetString(PREF_LANGUAGE, lang);
    engine.Prefs().Flush();
    languageChanged.Raise(language);
    return true;
}

void Localization::NextLanguage() {
    const auto& all = Languages();
    auto it = std::find(all.begin(), all.end(), language);
    // Wraps around: "en" goes to "ru", and "ru" back to "en".
    SetLanguage(it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1));
}

std::string Localization::Get(const std::string& key) const {
    used.insert(key);
    // An entry whose text is empty counts as found and does not fall back.
    for (const std::string* lang : {&language, &FALLBACK_LANGUAGE}) {
        auto table = tables.find(*lang);
        if (table == tables.end())
            continue;
        if (auto it = table->second.find(key); it != table->second.end())
            return it->second;
    }
    // The language is part of the entry, so a key missing under "ru" is logged again under "en".
    if (reportedMissing.insert(language + "/" + key).second)
        Log::Error("Localization: no text for '" + key + "' in '" + language + "'");
    return {};
}

bool Localization::Has(const std::string& lang, const std::string& key) const {
    Read(lang);
    auto table = tables.find(lang);
    return table != tables.end() && table->second.count(key) > 0;
}

std::vector<std::string> Localization::Keys(const std::string& lang) const {
    Read(lang);
    std::vector<std::string> out;
    if (auto table = tables.find(lang); table != tables.end())
        for (const auto& [key, text] : table->second)
            out.push_back(key);
    return out;
}

}  // namespace rv::platform
