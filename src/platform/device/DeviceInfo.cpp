#include "platform/device/DeviceInfo.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace rv::platform {

namespace {

// Gives two digits for each byte, so 16 bytes make a 32-character identifier.
std::string RandomHex(int bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const int b = byte(device);
        out += HEX[b >> 4];
        out += HEX[b & 0x0f];
    }
    return out;
}

std::string HostName() {
    // The zeroed last byte is never offered to gethostname, which may leave a cut-off name without
    // a terminator.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0')
        return "desktop";
    return buffer;
}

std::string MachineModel() {
    utsname u{};
    if (uname(&u) != 0)
        return "desktop";
    return std::string(u.sysname) + " " + u.machine;
}

// A missing field and one that is not a string both give empty text, which Read takes as a
// failure.
std::string StringField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// POSIX order: the first of these that is set decides the messages' language.
std::string SystemLocale() {
    // A variable that is set but empty counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

}  // namespace

DeviceInfo& DeviceInfo::Of(Engine& engine) {
    if (auto* info = engine.GetSystem<DeviceInfo>())
        return *info;
    return engine.AddSystem<DeviceInfo>(engine);
}

DeviceInfo::DeviceInfo(Engine& engine_) : engine(engine_) {
    const std::filesystem::path file = engine.DataDir() / FILE_NAME;
    std::optional<Record> fromFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        fromFile = Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!fromFile) {
            // Kept for a person to look at: the identity in it may be the one the server knows.
            const std::filesystem::path aside = file.string() + ".unreadable";
            std::filesystem::rename(file, aside, ec);
            Log::Error(std::string("DeviceInfo: ") + FILE_NAME + " is unreadable; kept as " +
                       aside.filename().string());
        }
    }
    const std::optional<Record> fromStore = ReadStore();
    if (fromFile) {
        record = *fromFile;
        if (!fromStore)
            WriteStore();
        else if (!(*fromStore == *fromFile))
            alternative = fromStore;
        return;
    }
    if (fromStore) {
        record = *fromStore;
        Log::Info(std::string("DeviceInfo: ") + FILE_NAME + " restored from the preferences store");
    } else {
        Log::Info("DeviceInfo: making a new device identity");
        Make();
        WriteStore();
    }
    Write(file.string());
}

void DeviceInfo::Settle(bool useAlternative) {
    if (!alternative)
        return;
    if (useAlternative)
        record = *alternative;
    alternative.reset();
    Write((engine.DataDir() / FILE_NAME).string());
    WriteStore();
}

std::optional<DeviceInfo::Record> DeviceInfo::Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    Record r{StringField(j, "unique_identifier"), StringField(j, "name"), StringField(j, "model")};
    if (r.uniqueIdentifier.empty() || r.name.empty() || r.model.empty())
        return std::nullopt;
    return r;
}

std::optional<DeviceInfo::Record> DeviceInfo::ReadStore() const {
    const std::string text = engine.Prefs().GetString(PREFS_KEY);
    if (text.empty())
        return std::nullopt;
    std::optional<Record> r = Parse(text);
    if (!r)
        Log::Error(std::string("DeviceInfo: the preferences store's \"") + PREFS_KEY + "\" is unreadable");
    return r;
}

void DeviceInfo::WriteStore() const {
    PreferencesStore& prefs = engine.Prefs();
    prefs.SetString(PREFS_KEY, nlohmann::json{{"unique_identifier", record.uniqueIdentifier},
                                              {"name", record.name},
                                              {"model", record.model}}
                                   .dump());
    if (!prefs.Flush())
        Log::Error("DeviceInfo: cannot write the device record to the preferences store");
}

void DeviceInfo::Make() {
    record = {RandomHex(16), HostName(), MachineModel()};
}

void DeviceInfo::Write(const std::string& file) const {
    const std::string text =
        nlohmann::json{
            {"unique_identifier", record.uniqueIdentifier}, {"name", record.name}, {"model", record.model}}
            .dump(2) +
        "\n";
    const std::string temporary = file + ".tmp";
    bool ok = false;
    // Owner-only from the start: the identifier is the player's login identity.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    // A rename replaces the file whole: a crash leaves the old identity or the new one.
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temporary, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        Log::Error(std::string("DeviceInfo: cannot write ") + FILE_NAME +
                   "; the device identity lasts for this run only");
    }
}

std::string DeviceInfo::LanguageOfLocale(std::string_view locale) {
    // Without a separator the whole name is the code: "ru_RU.UTF-8" gives "ru", while "C" stays
    // "C" and fails the length test.
    const size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code.size() != 2)
        return {};
    std::string out;
    for (char c : code) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z')
            return {};
        out += c;
    }
    return out;
}

std::string DeviceInfo::Language() const {
    // The setting passes through the same parser, so "pt-BR" works there too, and a value that
    // names no two-letter language falls through to the locale. LC_ALL set to "C" ends at the
    // default even if LANG names a language.
    std::string language = LanguageOfLocale(engine.GetSettings().GetString(LANGUAGE_SETTING));
    if (language.empty())
        language = LanguageOfLocale(SystemLocale());
    return language.empty() ? DEFAULT_LANGUAGE : language;
}

}  // namespace rv::platform
