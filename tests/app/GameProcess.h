// Runs the built game as a child process, as a player's shell would.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace rv::test {

inline std::filesystem::path Game() {
    // Test executables live in <build>/tests/, the game in <build>/.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "ravenous";
}

// The game's exit code (-1 if it did not exit normally); its output goes to `output`.
inline int RunGame(const std::string& args, const std::filesystem::path& output = "/dev/null") {
    const std::string command = Game().string() + " " + args + " >" + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's own settings with a server that cannot answer (port 1 refuses at once), written
// into `folder`: the start-up goes on offline with the profile on this device. The ad
// consent is answered in advance, so its form does not cover the screens.
inline std::filesystem::path OfflineSettings(const std::filesystem::path& folder) {
    std::ifstream in(std::filesystem::path(RAVENOUS_ASSETS_DIR) / "settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["server_base_url"] = "https://127.0.0.1:1";
    settings["ads_stand_in_consent"] = "PERSONALIZED";
    const std::filesystem::path file = folder / "settings.json";
    std::ofstream(file) << settings.dump();
    return file;
}

}  // namespace rv::test
