// An engine on a scratch folder, with the cipher done by hand from the settings so tests can
// plant and read stored values without going through PlayerData.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "support/TestEngine.h"

namespace rv::test {

class ProfileFixture : public EngineTest {
protected:
    static constexpr const char* INSTALL_KEY = "BF_3fFc2_6hj3";

    platform::PreferencesStore& Prefs() { return E().Prefs(); }
    std::string Setting(const char* key) { return E().GetSettings().GetString(key); }
    std::string BootstrapKey() {
        return Setting("profile_key_prefix") + Setting("profile_key_bootstrap_middle") +
               Setting("profile_key_suffix");
    }
    std::string ProfileKey(const std::string& number) {
        return Setting("profile_key_prefix") + number + Setting("profile_key_suffix");
    }
    static std::string Seal(const std::string& key, const std::string& text) {
        return platform::Base64::Encode(platform::Des(key).Encrypt(text));
    }
    static std::string Unseal(const std::string& key, const std::string& text) {
        return platform::ToText(platform::Des(key).Decrypt(platform::Base64::Decode(text)));
    }
    // Stores an install number as a first run would, so the profile key is known.
    void PlantInstallNumber(const std::string& number = "123") {
        Prefs().SetString(INSTALL_KEY, Seal(BootstrapKey(), number));
        Prefs().Flush();
    }
    void PlantProfile(const std::string& json, const std::string& id = "1",
                      const std::string& number = "123") {
        Prefs().SetString("SecurePlayerInfo-" + id, Seal(ProfileKey(number), json));
        Prefs().Flush();
    }
};

}  // namespace rv::test
