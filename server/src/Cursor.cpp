/*
 * Writes a paging position as four fields joined by dots (type, board, score, seq) and reads it
 * back. Parse checks each field by itself and gives nullopt as soon as one is wrong, so a damaged
 * cursor does not turn into some other position.
 */
#include "Cursor.h"

#include <charconv>
#include <vector>

#include "Leaderboards.h"

namespace rv::server {
namespace {

// Canonical decimal only (no sign, no leading zero), so one position has exactly one spelling.
template <class T>
std::optional<T> ParseCanonical(std::string_view text) {
    // The largest 64-bit value has 19 digits. "0" passes, "07" does not.
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still overflow T: 3000000000 does not fit the 32-bit score.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string Cursor::Encode() const {
    return std::string(ScoreTypeName(type)) + "." + board + "." + std::to_string(score) + "." +
           std::to_string(seq);
}

std::optional<Cursor> Cursor::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // A fifth part already proves the text wrong, so a long one is not split to its end.
    while (parts.size() < 5) {
        const auto dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() != 4)
        return std::nullopt;
    const auto type = ParseScoreType(parts[0]);
    const auto score = ParseCanonical<std::int32_t>(parts[2]);
    const auto seq = ParseCanonical<std::int64_t>(parts[3]);
    if (!type || !Leaderboards::IsKnown(parts[1]) || !score || !seq || *seq < 1)
        return std::nullopt;
    Cursor cursor;
    cursor.type = *type;
    cursor.board = std::string(parts[1]);
    cursor.score = *score;
    cursor.seq = *seq;
    return cursor;
}

}  // namespace rv::server
