// The two kinds of result a leaderboard ranks: Story times (lower is better) and Survive scores (higher).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rv::server {

enum class ScoreType { Time = 0, Survive = 1 };

inline std::optional<ScoreType> ParseScoreType(std::string_view text) {
    if (text == "time")
        return ScoreType::Time;
    if (text == "survive")
        return ScoreType::Survive;
    return std::nullopt;
}

inline std::string_view ScoreTypeName(ScoreType type) {
    return type == ScoreType::Time ? "time" : "survive";
}

// One ascending order for both kinds, so storage and cursors need no per-kind direction.
inline std::int64_t SortKey(ScoreType type, std::int32_t score) {
    return type == ScoreType::Time ? std::int64_t(score) : -std::int64_t(score);
}

inline bool IsBetter(ScoreType type, std::int32_t candidate, std::int32_t current) {
    return SortKey(type, candidate) < SortKey(type, current);
}

}  // namespace rv::server
