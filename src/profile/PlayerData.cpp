#include "profile/PlayerData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "profile/ProfileRecord.h"

namespace rv {

using platform::Engine;
using platform::Log;

namespace {

// Stored data hangs on this name: under another one, an existing install would draw a new number,
// and its saved profile would in general no longer decipher.
constexpr const char* INSTALL_NUMBER_KEY = "BF_3fFc2_6hj3";
constexpr const char* KEY_PREFIX_SETTING = "profile_key_prefix";
constexpr const char* KEY_SUFFIX_SETTING = "profile_key_suffix";
constexpr const char* BOOTSTRAP_MIDDLE_SETTING = "profile_key_bootstrap_middle";

platform::PreferencesStore& Prefs() {
    return Engine::Current().Prefs();
}

// The range 0x21 to 0x7e leaves out the space. Bytes above 0x7f fail whether char is signed (below
// 0x21) or unsigned (above 0x7e).
bool IsPrintableAscii(const std::string& text) {
    for (char c : text)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

// Three decimal digits from 100 to 999: the only middles that make an 8-character key.
bool IsInstallNumber(const std::string& text) {
    return text.size() == 3 && text[0] >= '1' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9' &&
           text[2] >= '0' && text[2] <= '9';
}

std::string DrawInstallNumber() {
    // Not the engine's seeded source: every install would draw the same number, and a draw
    // here would shift the game's random sequence.
    std::random_device device;
    std::uniform_int_distribution<int> digits(100, 999);
    return std::to_string(digits(device));
}

}  // namespace

// Looked up in the current engine rather than held in a static, so a new engine gets a fresh
// profile. Token is private, which keeps outside code from naming it to build a second one.
PlayerData& PlayerData::Instance() {
    Engine& engine = Engine::Current();
    if (PlayerData* data = engine.GetSystem<PlayerData>())
        return *data;
    return engine.AddSystem<PlayerData>(Token{});
}

PlayerData::PlayerData(Token) {
    SetUpKeys();
}

PlayerData::~PlayerData() = default;

void PlayerData::SetUpKeys() {
    const platform::Settings& settings = Engine::Current().GetSettings();
    const std::string prefix = settings.GetString(KEY_PREFIX_SETTING);
    const std::string suffix = settings.GetString(KEY_SUFFIX_SETTING);
    const std::string bootstrapMiddle = settings.GetString(BOOTSTRAP_MIDDLE_SETTING);
    if (prefix.size() != 3 || suffix.size() != 2 || bootstrapMiddle.size() != 3 ||
        !IsPrintableAscii(prefix) || !IsPrintableAscii(suffix) || !IsPrintableAscii(bootstrapMiddle)) {
        Log::Error(
            std::string("PlayerData: the settings \"") + KEY_PREFIX_SETTING + "\", \"" + KEY_SUFFIX_SETTING +
            "\" and \"" + BOOTSTRAP_MIDDLE_SETTING +
            "\" must be 3, 2 and 3 printable ASCII characters; the profile is neither read nor written");
        return;
    }
    platform::PreferencesStore& prefs = Prefs();
    keyPrefix = prefix;
    keySuffix = suffix;
    keyBootstrapMiddle = bootstrapMiddle;
    cipher.emplace(prefix + bootstrapMiddle + suffix);
    std::string number;
    if (prefs.HasKey(INSTALL_NUMBER_KEY)) {
        number = GetSecureString(INSTALL_NUMBER_KEY, "");
        if (!IsInstallNumber(number)) {
            const std::string aside = KeepAside(INSTALL_NUMBER_KEY);
            Log::Error(std::string("PlayerData: \"") + INSTALL_NUMBER_KEY +
                       "\" does not hold a readable install number; kept under \"" + aside +
                       "\", drawing a new one (the stored profile is searched for its number when read)");
            number.clear();
        }
    }
    if (number.empty()) {
        number = DrawInstallNumber();
        prefs.SetString(INSTALL_NUMBER_KEY, Encrypt(number));
        prefs.Flush();
    }
    cipher.reset();
    cipher.emplace(prefix + number + suffix);
}

// The cipher yields bytes and the store takes text, hence the Base64 step. Decrypt undoes both
// steps in reverse order, and both throw CryptoError when there is no key.
std::string PlayerData::Encrypt(const std::string& text) const {
    if (!cipher)
        throw platform::CryptoError("no profile key");
    return platform::Base64::Encode(cipher->Encrypt(text));
}

std::string PlayerData::Decrypt(const std::string& text) const {
    if (!cipher)
        throw platform::CryptoError("no profile key");
    return platform::ToText(cipher->Decrypt(platform::Base64::Decode(text)));
}

std::string PlayerData::GetSecureString(const std::string& key, const std::string& defaultValue) {
    const std::string value = Prefs().GetString(key, defaultValue);
    if (value == defaultValue || value.empty())
        return defaultValue;
    try {
        return Decrypt(value);
    } catch (const std::exception& e) {
        Log::Error("GetSecureString(\"" + key + "\"): cannot decipher the stored value: " + e.what());
        // The caller cannot tell this from a missing entry by the result. ReadCache therefore
        // looks at the raw entry as well.
        return defaultValue;
    }
}

std::string PlayerData::KeepAside(const std::string& key) {
    platform::PreferencesStore& prefs = Prefs();
    auto slot = [&key](int i) {
        return i == 0 ? key + ".unreadable" : key + ".unreadable." + std::to_string(i + 1);
    };
    // Ints and strings answer differently to two defaults.
    auto isInt = [&prefs](const std::string& k) { return prefs.GetInt(k, 0) == prefs.GetInt(k, 1); };
    auto same = [&](const std::string& a, const std::string& b) {
        return isInt(a) == isInt(b) && prefs.GetInt(a, 0) == prefs.GetInt(b, 0) &&
               prefs.GetString(a) == prefs.GetString(b);
    };
    auto copy = [&](const std::string& from, const std::string& to) {
        if (isInt(from))
            prefs.SetInt(to, prefs.GetInt(from));
        else
            prefs.SetString(to, prefs.GetString(from));
    };
    // A start that meets the same unreadable text again keeps no second copy.
    int kept = 0;
    for (; prefs.HasKey(slot(kept)); ++kept)
        if (same(key, slot(kept)))
            return slot(kept);
    // The newest copy goes first; beyond the three most recent, the oldest go.
    for (int i = kept - 1; i >= MAX_KEPT_ASIDE - 1; --i)
        prefs.DeleteKey(slot(i));
    for (int i = std::min(kept, MAX_KEPT_ASIDE - 1) - 1; i >= 0; --i)
        copy(slot(i), slot(i + 1));
    copy(key, slot(0));
    prefs.Flush();
    return slot(0);
}

bool PlayerData::RecoverInstallNumber(const std::string& stored) {
    platform::Bytes cipherText;
    try {
        cipherText = platform::Base64::Decode(stored);
    } catch (const std::exception&) {
        return false;
    }
    // Only 900 numbers exist: the one that reads the record as a record is the lost one.
    for (int n = 100; n <= 999; ++n) {
        const std::string number = std::to_string(n);
        try {
            const std::string text =
                platform::ToText(platform::Des(keyPrefix + number + keySuffix).Decrypt(cipherText));
            PlayerInfoBase record;
            record.FromJson(text);
        } catch (const std::exception&) {
            continue;
        }
        cipher.emplace(keyPrefix + keyBootstrapMiddle + keySuffix);
        const std::string sealedNumber = Encrypt(number);
        cipher.emplace(keyPrefix + number + keySuffix);
        Prefs().SetString(INSTALL_NUMBER_KEY, sealedNumber);
        Prefs().Flush();
        Log::Info("PlayerData: found the install number the stored profile was written with; stored it back");
        return true;
    }
    return false;
}

void PlayerData::Load(const std::string& id_, const std::string& name_, const std::string& accessToken_) {
    // Set first, because ReadCache and Save build their storage keys from it.
    id = id_;
    name = name_;
    // Clears the former player's record, which would otherwise stay when ReadCache returns early
    // for want of a key.
    player = PlayerInfo();
    isLoaded = true;
    isOffline = false;
    accessToken = accessToken_;
    Prefs().SetString("PlayerName-" + id, name);
    ReadCache();
    // Stores a converted or default record at once. This must follow ReadCache, which has by then
    // set aside anything unreadable that the write replaces.
    Save();
}

// Unlike Load, this does not save: a converted record stays in memory until the next Save.
// isLoaded turns true only after ReadCache has returned, so an exception from it leaves the
// profile marked as not loaded.
void PlayerData::LoadFromCache(const std::string& id_) {
    id = id_;
    player = PlayerInfo();
    isLoaded = false;
    isOffline = true;
    // A token from an earlier login must not be sent on behalf of an offline profile.
    accessToken.reset();
    const std::string stored = Prefs().GetString("PlayerName-" + id);
    if (!stored.empty())
        name = stored;
    ReadCache();
    isLoaded = true;
}

void PlayerData::ReadCache() {
    platform::PreferencesStore& prefs = Prefs();
    const std::string plainKey = "PlayerInfo-" + id;
    const std::string secureKey = "SecurePlayerInfo-" + id;
    if (!cipher) {
        Log::Error("PlayerData: no profile key; the stored profile is not read");
        return;
    }

    if (prefs.HasKey(plainKey)) {
        prefs.SetString(secureKey, Encrypt(prefs.GetString(plainKey)));
        prefs.DeleteKey(plainKey);
        prefs.Flush();
        Log::Info("PlayerData: moved the plain profile \"" + plainKey + "\" to \"" + secureKey + "\"");
    }

    const std::string json = GetSecureString(secureKey, "");
    // The length only: the record is enciphered at rest and stays out of the log.
    Log::Info("Load json: " + std::to_string(json.size()) + " characters");

    // An unreadable record is kept aside before the next Save writes over it.
    auto unreadable = [&](const std::string& why) {
        const std::string aside = KeepAside(secureKey);
        Log::Error("PlayerData: the stored profile " + why + "; kept under \"" + aside +
                   "\", starting with the default profile");
        player = PlayerInfoV3().ToLatestVersion();
    };
    if (json.empty()) {
        if (const std::string stored = prefs.GetString(secureKey);
            !stored.empty() && RecoverInstallNumber(stored)) {
            ReadCache();
            return;
        }
        if (!prefs.GetString(secureKey).empty()) {
            unreadable("cannot be deciphered");
        } else {
            player = PlayerInfoV3().ToLatestVersion();
        }
        return;
    }

    try {
        int32_t version = 0;
        player = ProfileRecord::Decode(json, version);
        if (version == 0 || version == 1) {
            prefs.SetInt("ShowV1UpdateMessage", 1);
            prefs.Flush();
        }
    } catch (const ProfileRecord::UnknownVersion& e) {
        unreadable(e.what());
    } catch (const std::exception& e) {
        unreadable(std::string("cannot be read: ") + e.what());
    }
}

bool PlayerData::HasStoredProfile(const std::string& id_) {
    return Prefs().HasKey("SecurePlayerInfo-" + id_) || Prefs().HasKey("PlayerInfo-" + id_);
}

void PlayerData::Save() {
    if (!cipher) {
        Log::Error("PlayerData: no profile key; the profile is not saved");
        return;
    }
    Log::Info("Saving the player profile");
    platform::PreferencesStore& prefs = Prefs();
    prefs.SetString("SecurePlayerInfo-" + id, Encrypt(player.ToJson()));
    // A failed flush is only logged; `player` in memory is unaffected.
    if (!prefs.Flush())
        Log::Error("PlayerData: the profile could not be written to disk");
}

int32_t PlayerData::DisplayRank() const {
    return Prefs().GetInt("PlayerRank", NO_DISPLAY_VALUE);
}

void PlayerData::SetDisplayRank(int32_t rank) {
    Prefs().SetInt("PlayerRank", rank);
    Prefs().Flush();
}

int32_t PlayerData::DisplayScore() const {
    return Prefs().GetInt("PlayerScore", NO_DISPLAY_VALUE);
}

void PlayerData::SetDisplayScore(int32_t score) {
    Prefs().SetInt("PlayerScore", score);
    Prefs().Flush();
}

std::pair<float, std::string> PlayerData::BestTime() const {
    std::pair<float, std::string> best{0.0f, ""};
    // A time of 0 means not completed and is skipped. The empty level ID marks that nothing has
    // been found yet, since no time could be lower than the initial 0. Times of 0, 42.5 and 38.1
    // give 38.1; on a tie the earlier entry stays.
    for (const auto& [levelID, stats] : player.levels)
        if (stats.bestTime > 0.0f && (best.second.empty() || stats.bestTime < best.first))
            best = {stats.bestTime, levelID};
    return best;
}

std::optional<platform::Picture> PlayerData::Userpic() {
    // The size key only says whether a picture was stored; the PNG's own size is trusted.
    if (Prefs().GetInt("UserpicSize", 0) <= 0)
        return std::nullopt;
    const std::filesystem::path file = Engine::Current().DataDir() / USERPIC_FILENAME;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Userpic: " + file.string() + " cannot be read");
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::optional<platform::Picture> picture = platform::Picture::DecodePng(bytes);
    if (!picture)
        Log::Error("Userpic: " + file.string() + " is not a PNG of a usable size");
    return picture;
}

void PlayerData::SetUserpic(const platform::Picture& picture) {
    const std::filesystem::path file = Engine::Current().DataDir() / USERPIC_FILENAME;
    if (!picture.WritePng(file)) {
        Log::Error("Userpic: " + file.string() + " cannot be written");
        return;
    }
    // Set only after the file was written, so a failed first write does not announce a picture.
    Prefs().SetInt("UserpicSize", picture.Width());
    Prefs().Flush();
}

std::string PlayerData::GetRankPlaceholder(int32_t rank) {
    if (rank == 1)
        return "RANK_1";
    if (rank == 2)
        return "RANK_2";
    if (rank == 3)
        return "RANK_3";
    if (rank >= 4 && rank <= 10)
        return "RANK_4-10";
    if (rank >= 11 && rank <= 50)
        return "RANK_11-50";
    if (rank >= 51 && rank <= 100)
        return "RANK_51-100";
    if (rank >= 101 && rank <= 1000)
        return "RANK_101-1000";
    // Reached by ranks above 1000, among them NO_DISPLAY_VALUE, and by zero or negative ones.
    return "RANK_DEFAULT";
}

}  // namespace rv
