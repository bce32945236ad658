// Where the playable characters are written down: each one's ability class, statistics and
// action parts, and their looks ("lookSheets", "looks"). Every level scene plays with this
// file unless it lists characters of its own; the character selection shows the same looks.
#pragma once

namespace rv {

struct CharacterFile {
    // Under the assets folder.
    static constexpr const char* ADDRESS = "characters/characters.json";
};

}  // namespace rv
