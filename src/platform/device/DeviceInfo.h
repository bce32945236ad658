// What the game may know about the device: a unique identifier, its name and model, and the
// user-interface language.
//
// A desktop has no stable identifier to ask for, so one is made the first time a data folder
// is used, together with the name and model of that moment, and kept in "device.json" there:
// the login identity made from them stays the same when the host is renamed or upgraded.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace rv::platform {

class Engine;

class DeviceInfo final : public EngineSystem {
public:
    static constexpr const char* FILE_NAME = "device.json";
    // Two-letter language code that wins over the system locale.
    static constexpr const char* LANGUAGE_SETTING = "language";
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    // The device of the live engine; the first call reads or makes the data folder's identity.
    static DeviceInfo& Of(Engine& engine);
    explicit DeviceInfo(Engine& engine);

    const std::string& UniqueIdentifier() const { return uniqueIdentifier; }
    const std::string& Name() const { return name; }
    const std::string& Model() const { return model; }
    // ISO 639-1, lower case: the setting, else the system locale, else "en".
    std::string Language() const;

    // The two-letter language of a locale name such as "ru_RU.UTF-8" or "pt-BR"; empty when
    // it names none ("C", "POSIX", a three-letter code).
    static std::string LanguageOfLocale(std::string_view locale);

private:
    bool Read(const std::string& file);
    void Make();
    void Write(const std::string& file) const;

    Engine& engine;
    std::string uniqueIdentifier;
    std::string name;
    std::string model;
};

}  // namespace rv::platform
