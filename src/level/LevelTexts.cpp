#include "level/LevelTexts.h"

#include <cctype>

namespace rv {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

const char* ModeName(PlayMode mode) {
    return mode == PlayMode::Survive ? "SURVIVE" : "STORY";
}

}  // namespace

std::string LevelTexts::GoalKey(std::string_view levelID, PlayMode mode) {
    return "GOAL_" + Upper(levelID) + "_" + ModeName(mode);
}

std::string LevelTexts::TutorialKey(std::string_view levelID, PlayMode mode, int page) {
    return "TUTORIAL_" + Upper(levelID) + "_" + ModeName(mode) + "_" + std::to_string(page);
}

std::string LevelTexts::FinalTutorialKey(int page) {
    return "LEVEL1_FINAL_TUTORIAL_" + std::to_string(page);
}

}  // namespace rv
