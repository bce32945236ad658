// Paging position in one leaderboard: the ordering key of the last row sent. It names its board and kind
// so it cannot be replayed elsewhere, and it holds no time, so it never expires.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ScoreType.h"

namespace rv::server {

class Cursor {
public:
    std::string board;
    ScoreType type = ScoreType::Time;
    std::int32_t score = 0;
    std::int64_t seq = 0;  // order in which results were reached; breaks ties in favour of the earlier

    std::string Encode() const;
    // None for anything Encode cannot have produced.
    static std::optional<Cursor> Parse(std::string_view text);
};

}  // namespace rv::server
