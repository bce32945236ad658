// The submission signatures the game client computes, one per form variant; all inputs are the texts as sent.
#pragma once

#include <string>
#include <string_view>

namespace rv::server {

class Signature {
public:
    static std::string ForTime(std::string_view accessToken, std::string_view board,
                               std::string_view timeScore);
    static std::string ForSurvive(std::string_view accessToken, std::string_view board,
                                  std::string_view surviveScore);
    static std::string ForAll(std::string_view accessToken, std::string_view board,
                              std::string_view timeScore, std::string_view surviveScore);
};

}  // namespace rv::server
