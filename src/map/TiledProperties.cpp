/*
 * Turns the text values of a map holder's custom properties into one typed record. Of fetches the
 * holder's component, and From passes each present key's text to the parser for its field, so an
 * absent key leaves the field's default. The parsers keep no state and report no errors: text they
 * cannot read becomes 0, false or the enum's zero value. The enum parsers share ParseEnum, which
 * itself leans on ParseInt, so the number rules reach them too.
 */
#include "map/TiledProperties.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Properties.h"

namespace rv {

namespace {

// Tries an exact, case-sensitive name first, then a number. For TrapType, "rockfall" and "7" both
// give rockfall, while "12" is a number that names no member and gives unknown.
template <class E, size_t N>
E ParseEnum(std::string_view text, const std::array<std::pair<std::string_view, E>, N>& members) {
    for (const auto& [name, value] : members)
        if (text == name)
            return value;
    // By number, when it names a member.
    int n = TiledProperties::ParseInt(text);
    // Text that is no number arrives here as 0 and so picks the member whose value is 0: "gastrap"
    // in lower case becomes TrapType::unknown, not GasTrap.
    for (const auto& [name, value] : members)
        if (static_cast<int>(value) == n)
            return value;
    // A number must not be cast to the enum unchecked, or callers would receive values outside the
    // listed members.
    return E{};
}

}  // namespace

// The whole text must be one decimal int. "+5" gives 5 and "-5" gives -5, but "5 ", "12px" and the
// out-of-range "3000000000" all give 0.
int TiledProperties::ParseInt(std::string_view text) {
    // std::from_chars rejects a leading plus, so it is taken off first.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // Without the second test "+-5" would lose its plus and read as -5.
    if (text.empty() || (plus && text.front() == '-'))
        return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is not an error for from_chars: "12px" yields 12 with `end` at the "p", so
    // the end position has to be checked as well.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Accepts "true" in any letter case and nothing else; "1" and "yes" are false.
bool TiledProperties::ParseBool(std::string_view text) {
    if (text.size() != 4)
        return false;
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values, which non-ASCII bytes can be.
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

// Walks the text by hand to check its form, and converts it only when the walk ends exactly at the
// last character.
float TiledProperties::ParseFloat(std::string_view text) {
    // Plain decimals only: no "inf", "nan" or hexadecimal, which strtof would take.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." pass while "." and "-" read as 0.
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0f;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent needs a digit of its own: "1e3" passes, but "1e" and "1e+" make the whole
        // value 0 instead of 1.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j, ++expDigits;
        if (expDigits == 0)
            return 0.0f;
        i = j;
    }
    // Anything left over, such as the "x" in "0x10" or a trailing space, rejects the value.
    if (i != text.size())
        return 0.0f;
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string copy(text);
    return std::strtof(copy.c_str(), nullptr);
}

EffectType TiledProperties::ParseEffectType(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, EffectType>, 5> members{{
        {"unknown", EffectType::unknown},
        {"speed", EffectType::speed},
        {"points", EffectType::points},
        {"invulnerability", EffectType::invulnerability},
        {"level", EffectType::level},
    }};
    return ParseEnum(text, members);
}

TrapType TiledProperties::ParseTrapType(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, TrapType>, 11> members{{
        {"unknown", TrapType::unknown},
        {"GasTrap", TrapType::GasTrap},
        {"Bombard", TrapType::Bombard},
        {"crystal", TrapType::crystal},
        {"acid", TrapType::acid},
        {"EndGame", TrapType::EndGame},
        {"zone", TrapType::zone},
        {"rockfall", TrapType::rockfall},
        {"acidBang", TrapType::acidBang},
        {"mobchain", TrapType::mobchain},
        {"PlayerDetector", TrapType::PlayerDetector},
    }};
    return ParseEnum(text, members);
}

ParallaxDirection TiledProperties::ParseParallaxDirection(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, ParallaxDirection>, 9> members{{
        {"unknown", ParallaxDirection::unknown},
        {"top", ParallaxDirection::top},
        {"bottom", ParallaxDirection::bottom},
        {"left", ParallaxDirection::left},
        {"right", ParallaxDirection::right},
        {"topLeft", ParallaxDirection::topLeft},
        {"topRight", ParallaxDirection::topRight},
        {"bottomLeft", ParallaxDirection::bottomLeft},
        {"bottomRight", ParallaxDirection::bottomRight},
    }};
    return ParseEnum(text, members);
}

DangerZone TiledProperties::ParseDangerZone(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, DangerZone>, 4> members{{
        {"unknown", DangerZone::unknown},
        {"sprite", DangerZone::sprite},
        {"collider", DangerZone::collider},
        {"obstacle", DangerZone::obstacle},
    }};
    return ParseEnum(text, members);
}

TiledProperties TiledProperties::From(const platform::Properties& holder) {
    TiledProperties p;
    // Each call pairs a key with a field and the parser of that field's type. A present but
    // unreadable value still overwrites the field, with the parser's fallback.
    auto read = [&](const char* key, auto& field, auto parse) {
        if (auto text = holder.Get(key))
            field = parse(*text);
    };
    read("level_lock_min", p.level_lock_min, ParseInt);
    read("level_lock_max", p.level_lock_max, ParseInt);
    read("shakeSiblingsOnCollide", p.shakeSiblingsOnCollide, ParseBool);
    read("pointer", p.pointer, ParseInt);
    read("effect_level", p.effect_level, ParseInt);
    read("effect_type", p.effect_type, ParseEffectType);
    read("effect_time", p.effect_time, ParseInt);
    read("effect_value", p.effect_value, ParseInt);
    read("effect2_type", p.effect2_type, ParseEffectType);
    read("effect2_time", p.effect2_time, ParseInt);
    read("effect2_value", p.effect2_value, ParseInt);
    read("trap_type", p.trap_type, ParseTrapType);
    // The one key whose name differs from its field; renaming either to match the other would
    // break the maps or the field's users.
    read("trap_radius", p.trap_radius_pointer, ParseInt);
    read("parallax_value", p.parallax_value, ParseFloat);
    read("parallax_direction", p.parallax_direction, ParseParallaxDirection);
    read("npc_level_path", p.npc_level_path, ParseInt);
    read("path_reverse", p.path_reverse, ParseBool);
    read("path_start", p.path_start, ParseInt);
    read("enable_collider", p.enable_collider, ParseInt);
    read("disable_collider", p.disable_collider, ParseInt);
    read("fadeOutLevel", p.fadeOutLevel, ParseInt);
    read("moveClouds", p.moveClouds, ParseBool);
    read("dangerZone", p.dangerZone, ParseDangerZone);
    read("visibleOutsideMask", p.visibleOutsideMask, ParseBool);
    return p;
}

// An empty result means the object has no Properties component. A component with none of these
// keys still gives a record, with every field at its default.
std::optional<TiledProperties> TiledProperties::Of(const platform::GameObject& object) {
    const auto* holder = object.GetComponent<platform::Properties>();
    if (!holder)
        return std::nullopt;
    return From(*holder);
}

}  // namespace rv
