// The leaderboard screen as the game reaches it: from the start screen's button and back, by
// pointer and by keyboard, offline (so its connection alert shows first).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

size_t Count(const std::string& log, const std::string& what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
        ++n;
    return n;
}

class LeaderboardFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Game()))
            GTEST_SKIP() << "the game is not built";
        settings_ = OfflineSettings(dir.Path());
    }
    std::string Play(const std::string& name, const nlohmann::json& steps, int frames) {
        const auto script = dir.Path() / (name + ".json");
        std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
        const auto log = dir.Path() / (name + ".log");
        EXPECT_EQ(
            RunGame("--headless --frames " + std::to_string(frames) + " --settings " + settings_.string() +
                        " --data-dir " + (dir.Path() / name).string() + " --input " + script.string(),
                    log),
            0)
            << ReadText(log);
        return ReadText(log);
    }

    ScratchDir dir;
    std::filesystem::path settings_;
};

TEST_F(LeaderboardFlowTest, TheStartScreenOpensItAndItLeadsBack) {
    nlohmann::json keys = nlohmann::json::array();
    auto key = [&](int frame, const char* name) {
        keys.push_back({{"frame", frame}, {"key", name}, {"down", true}});
        keys.push_back({{"frame", frame + 1}, {"key", name}, {"down", false}});
    };
    // Play, then the leaderboard button; the alert's OK has the focus; back.
    key(30, "Down");
    key(33, "Down");
    key(36, "Return");
    key(70, "Return");
    key(80, "Escape");
    struct Case {
        const char* name;
        nlohmann::json steps;
        // Tab strips built: the first tab of Story, then each mode or tab chosen.
        size_t strips;
    };
    const Case cases[] = {
        {"pointer",
         {
             {{"frame", 30}, {"click", "Leaderboard"}},
             {{"frame", 70}, {"click", "AlertOK"}},
             {{"frame", 75}, {"click", "SurviveOff"}},
             {{"frame", 80}, {"click", "TabStage2"}},
             {{"frame", 100}, {"click", "Back"}},
         },
         3},
        {"keyboard", keys, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = Play(c.name, c.steps, 150);
        EXPECT_EQ(log.find("InputScript: "), std::string::npos) << log;
        EXPECT_EQ(Count(log, "sizeDelta.x: "), c.strips) << log;
        EXPECT_EQ(Count(log, "Leaderboard: no connection to the leaderboard server"), 1u) << log;
        // Back on the start screen once, after the leaderboard screen.
        const size_t board = log.find("sizeDelta.x: ");
        const size_t back = log.find("InitialScreen: ", board);
        ASSERT_NE(board, std::string::npos) << log;
        EXPECT_NE(back, std::string::npos) << log;
    }
}

}  // namespace
}  // namespace rv::test
