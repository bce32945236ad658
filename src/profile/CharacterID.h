// The characters of the evolution tree: the digits spell the path from the root (1);
// 100000 stands alone. Stored profiles may hold other numbers, which are kept as they are.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace rv {

enum class CharacterID : int32_t {
    _1 = 1,
    _11 = 11,
    _12 = 12,
    _111 = 111,
    _112 = 112,
    _121 = 121,
    _1111 = 1111,
    _1121 = 1121,
    _1211 = 1211,
    _11111 = 11111,
    _11112 = 11112,
    _11211 = 11211,
    _11212 = 11212,
    _12111 = 12111,
    _100000 = 100000,
};

inline constexpr std::array<CharacterID, 15> ALL_CHARACTERS{
    CharacterID::_1,     CharacterID::_11,    CharacterID::_12,    CharacterID::_111,   CharacterID::_112,
    CharacterID::_121,   CharacterID::_1111,  CharacterID::_1121,  CharacterID::_1211,  CharacterID::_11111,
    CharacterID::_11112, CharacterID::_11211, CharacterID::_11212, CharacterID::_12111, CharacterID::_100000};

inline bool IsCharacter(int64_t number) {
    return std::any_of(ALL_CHARACTERS.begin(), ALL_CHARACTERS.end(),
                       [&](CharacterID id) { return static_cast<int64_t>(id) == number; });
}

}  // namespace rv
