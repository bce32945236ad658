// The stock player pictures, compiled in from server/media/avatar; number n is served as
// /media/avatar/0n.jpg.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rv::server {

class Avatars {
public:
    static int Count() { return static_cast<int>(Data().size()); }
    // JPEG bytes of picture `number` (1-based), none when there is no such picture.
    static std::optional<std::string_view> Jpeg(int number) {
        if (number < 1 || number > Count())
            return std::nullopt;
        const auto& [bytes, size] = Data()[static_cast<std::size_t>(number - 1)];
        return std::string_view(reinterpret_cast<const char*>(bytes), size);
    }
    // Path of picture `number` below the server's origin.
    static std::string Path(int number) {
        const std::string digits = std::to_string(number);
        return "/media/avatar/" + (digits.size() < 2 ? "0" + digits : digits) + ".jpg";
    }

private:
    static const std::vector<std::pair<const unsigned char*, std::size_t>>& Data();
};

}  // namespace rv::server
