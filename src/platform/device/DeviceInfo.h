// What the game may know about the device: a unique identifier, its name and model, and the
// user-interface language.
//
// A desktop has no stable identifier to ask for, so one is made the first time a data folder
// is used, together with the name and model of that moment, and kept in "device.json" there:
// the login identity made from them stays the same when the host is renamed or upgraded.
// The same record is kept in the preferences store as well, so losing either copy loses
// nothing; when the two differ, the game settles which one is the device (see Settle).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace rv::platform {

class Engine;

class DeviceInfo final : public EngineSystem {
public:
    static constexpr const char* FILE_NAME = "device.json";
    static constexpr const char* PREFS_KEY = "DeviceRecord";

    struct Record {
        std::string uniqueIdentifier;
        std::string name;
        std::string model;
        bool operator==(const Record&) const = default;
    };
    // Two-letter language code that wins over the system locale.
    static constexpr const char* LANGUAGE_SETTING = "language";
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    // The device of the live engine; the first call reads or makes the data folder's identity.
    static DeviceInfo& Of(Engine& engine);
    explicit DeviceInfo(Engine& engine);

    const std::string& UniqueIdentifier() const { return record.uniqueIdentifier; }
    const std::string& Name() const { return record.name; }
    const std::string& Model() const { return record.model; }
    const Record& Current() const { return record; }
    // The preferences store's record when it differs from the file's (which is the current one
    // until settled).
    const std::optional<Record>& Alternative() const { return alternative; }
    // Keeps the alternative (or the file's record) as the device, in both places.
    void Settle(bool useAlternative);
    // ISO 639-1, lower case: the setting, else the system locale, else "en".
    std::string Language() const;

    // The two-letter language of a locale name such as "ru_RU.UTF-8" or "pt-BR"; empty when
    // it names none ("C", "POSIX", a three-letter code).
    static std::string LanguageOfLocale(std::string_view locale);

private:
    static std::optional<Record> Parse(const std::string& text);
    std::optional<Record> ReadStore() const;
    void WriteStore() const;
    void Make();
    void Write(const std::string& file) const;

    Engine& engine;
    Record record;
    std::optional<Record> alternative;
};

}  // namespace rv::platform
