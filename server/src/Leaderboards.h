// The fixed set of leaderboards: one per level ("Stage1" ... "Stage12", side levels "Stage2-1" ...) and
// "Global".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rv::server {

class Leaderboards {
public:
    static const std::vector<std::string>& All();
    static bool IsKnown(std::string_view id);
};

}  // namespace rv::server
