/*
 * Keeps the board names in one static list, built on first use, and searches it by exact,
 * case-sensitive comparison: "Stage1" is known, "stage1" is not.
 */
#include "Leaderboards.h"

#include <algorithm>

namespace rv::server {

// The returned reference stays valid until the program exits.
const std::vector<std::string>& Leaderboards::All() {
    static const std::vector<std::string> IDS = {
        "Stage1",   "Stage2",   "Stage3",    "Stage4",  "Stage5",    "Stage2-1", "Stage3-1",
        "Stage4-1", "Stage5-1", "Stage6",    "Stage7",  "Stage8",    "Stage8-1", "Stage9",
        "Stage9-1", "Stage10",  "Stage10-1", "Stage11", "Stage11-1", "Stage12",  "Global",
    };
    return IDS;
}

bool Leaderboards::IsKnown(std::string_view id) {
    const auto& ids = All();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace rv::server
