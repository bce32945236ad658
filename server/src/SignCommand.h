// "ravenous-server sign": prints the signature the game would send with a score, so a submission can be
// posted by hand (curl) without building nested MD5s.
#pragma once

#include <string>
#include <vector>

namespace rv::server {

class SignCommand {
public:
    // `args` follow the word "sign". Returns the signature; throws std::runtime_error on bad arguments.
    static std::string Run(const std::vector<std::string>& args);
    static std::string HelpText();
};

}  // namespace rv::server
