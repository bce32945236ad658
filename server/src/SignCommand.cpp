/*
 * Turns the words after "sign" into one signature. Run first gathers the options into a map by
 * name, then checks that token and board are there, and last lets the presence of the two score
 * options pick the Signature function. Values are passed on as the texts typed, with no number
 * parsing, because the hash depends on the exact characters.
 */
#include "SignCommand.h"

#include <map>
#include <stdexcept>

#include "Signature.h"

namespace rv::server {

std::string SignCommand::Run(const std::vector<std::string>& args) {
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        // Both spellings work: "--time-score=5" is cut at its first '=', while "--time-score 5"
        // takes the next word whatever it looks like.
        const auto eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw std::runtime_error(name + " needs a value");
        }
        if (name != "--access-token" && name != "--leaderboard-id" && name != "--time-score" &&
            name != "--survive-score") {
            throw std::runtime_error("unknown argument '" + name + "'\n" + HelpText());
        }
        // A repeated option overwrites the earlier one, so the last value wins.
        values[name] = value;
    }
    if (!values.count("--access-token") || !values.count("--leaderboard-id"))
        throw std::runtime_error("--access-token and --leaderboard-id are required\n" + HelpText());
    const std::string& token = values["--access-token"];
    const std::string& board = values["--leaderboard-id"];
    // Presence counts, not content: "--time-score=" is a given score with an empty text.
    const bool time = values.count("--time-score") > 0;
    const bool survive = values.count("--survive-score") > 0;
    if (time && survive)
        return Signature::ForAll(token, board, values["--time-score"], values["--survive-score"]);
    if (time)
        return Signature::ForTime(token, board, values["--time-score"]);
    if (survive)
        return Signature::ForSurvive(token, board, values["--survive-score"]);
    throw std::runtime_error("give --time-score, --survive-score or both\n" + HelpText());
}

std::string SignCommand::HelpText() {
    return "Usage: ravenous-server sign --access-token TOKEN --leaderboard-id BOARD\n"
           "                            [--time-score N] [--survive-score N]\n"
           "Prints the signature field for a POST /scores form with exactly these texts.\n";
}

}  // namespace rv::server
