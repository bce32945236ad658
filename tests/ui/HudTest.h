// Small HUD scenes built in code on the headless UI: a level to read thresholds from, a
// canvas, and an animator whose states show which triggers fired.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/Level.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "profile/PlayerData.h"
#include "ui/UiTest.h"

namespace rv::test {

class HudLevel : public platform::ComponentOf<HudLevel, Level> {
public:
    std::string LevelID() const override { return "Level1"; }
};

class HudTest : public UiTest {
protected:
    // Default state "Idle"; each trigger named leads to a state of the same name.
    static std::shared_ptr<platform::AnimatorController> Triggers(std::initializer_list<const char*> names) {
        nlohmann::json parameters = nlohmann::json::array(), transitions = nlohmann::json::array();
        nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}, {"length", 1.0}}});
        for (const char* n : names) {
            parameters.push_back({{"name", n}, {"type", "trigger"}});
            states.push_back({{"name", n}, {"length", 1.0}});
            transitions.push_back({{"from", "Any"}, {"to", n}, {"conditions", {{{"parameter", n}}}}});
        }
        return platform::AnimatorController::FromJson({{"parameters", parameters},
                                                       {"defaultState", "Idle"},
                                                       {"states", states},
                                                       {"transitions", transitions}},
                                                      nullptr);
    }
    static LevelStats& ProfileLevel(const std::string& id) {
        auto& levels = PlayerData::Instance().player.levels;
        if (!levels.Find(id))
            levels.Set(id, LevelStats(true));
        return *levels.Find(id);
    }
    static bool Logged(const std::string& part) {
        auto lines = platform::Log::Instance().Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }
};

}  // namespace rv::test
