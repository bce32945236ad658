// The player's profile for the running game: the versioned record, enciphered in the
// preferences store, the login identity, the rank and score shown in menus, and the picture.
// One per engine, made on first use of Instance().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/EngineSystem.h"
#include "platform/crypto/Des.h"
#include "platform/render/Picture.h"
#include "profile/PlayerInfo.h"

namespace rv {

class PlayerData : public platform::EngineSystem {
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr const char* USERPIC_FILENAME = "userpic.png";
    // DisplayRank and DisplayScore until a login has stored them.
    static constexpr int32_t NO_DISPLAY_VALUE = 2147483647;

    // The profile of the live engine; the first call sets up the cipher keys.
    static PlayerData& Instance();

    explicit PlayerData(Token);
    ~PlayerData() override;

    // The record; other parts change it in place and call Save() right after.
    PlayerInfo player;

    const std::string& Id() const { return id; }
    const std::string& Name() const { return name; }
    bool IsLoaded() const { return isLoaded; }
    bool IsOffline() const { return isOffline; }
    // None until a successful login.
    const std::optional<std::string>& AccessToken() const { return accessToken; }

    // After a successful login: reads the stored profile of `id` and writes it back.
    void Load(const std::string& id, const std::string& name, const std::string& accessToken);
    // After a failed login: reads the stored profile of `id`.
    void LoadFromCache(const std::string& id);
    // Writes the whole record.
    void Save();
    // Whether the store holds a profile record (readable or not) for `id`.
    static bool HasStoredProfile(const std::string& id);

    int32_t DisplayRank() const;
    void SetDisplayRank(int32_t rank);
    int32_t DisplayScore() const;
    void SetDisplayScore(int32_t score);

    // The lowest Story time of all levels and its level, or (0, "") when none is completed.
    std::pair<float, std::string> BestTime() const;

    // The stored picture, or none.
    static std::optional<platform::Picture> Userpic();
    static void SetUserpic(const platform::Picture& picture);

    // The localisation key for a rank.
    static std::string GetRankPlaceholder(int32_t rank);

    // The deciphered string under `key`; `defaultValue` when it is missing, empty, equal to
    // `defaultValue` or cannot be deciphered.
    std::string GetSecureString(const std::string& key, const std::string& defaultValue);

private:
    void SetUpKeys();
    void ReadCache();
    // Keeps an unreadable stored value under a key of its own so that nothing is lost: no
    // copy twice, and the three most recent copies. Returns the key that holds it.
    std::string KeepAside(const std::string& key);
    // Tries every install number on the stored record; with one that reads it, that number
    // becomes the key again and is stored back.
    bool RecoverInstallNumber(const std::string& stored);
    std::string Encrypt(const std::string& text) const;
    std::string Decrypt(const std::string& text) const;

    std::string id = "1";
    std::string name = "Player";
    bool isLoaded = false;
    bool isOffline = true;
    std::optional<std::string> accessToken;
    // None when the build settings hold no usable key pieces: the profile then stays in memory.
    std::optional<platform::Des> cipher;
    std::string keyPrefix;
    std::string keySuffix;
    std::string keyBootstrapMiddle;

    static constexpr int MAX_KEPT_ASIDE = 3;
};

}  // namespace rv
