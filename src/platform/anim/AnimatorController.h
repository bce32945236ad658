// An animation state machine as data: parameters (booleans, triggers, floats, integers),
// states with a length and sprite frames, and transitions with conditions or an exit time.
//
// JSON form:
//   {"parameters": [{"name": "InFlight", "type": "bool"}, {"name": "Remove", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 0.5, "loop": true, "frames": ["demo/a.png", "demo/b.png"]}],
//    "transitions": [{"from": "Any", "to": "Gone", "conditions": [{"parameter": "Remove"}]},
//                    {"from": "Hit", "to": "Idle", "exitTime": 1.0}]}
// Condition modes: "true" (the default; a set trigger or a true boolean), "false",
// "greater", "less", "equals", "notEqual" (against "threshold").
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Sprite.h"

namespace rv::platform {

class Assets;

class AnimatorController {
public:
    static inline const std::string ANY_STATE = "Any";

    enum class ParameterType { boolean, trigger, floating, integer };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::boolean;
        float defaultValue = 0.0f;
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds at speed 1
        bool loop = true;
        float speed = 1.0f;
        std::vector<std::shared_ptr<Sprite>> frames;
    };
    struct Condition {
        enum class Mode { isTrue, isFalse, greater, less, equals, notEqual };
        std::string parameter;
        Mode mode = Mode::isTrue;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // a state, or ANY_STATE
        std::string to;
        std::vector<Condition> conditions;
        // Normalised time of `from` at which the transition may fire; none: at any time.
        std::optional<float> exitTime;
        // Only for transitions from any state: may re-enter the state it is in.
        bool toSelf = false;
    };

    // Throws std::runtime_error with the reason when the data is inconsistent.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, Assets* assets);
    // Null and a logged error when the file cannot be read.
    static std::shared_ptr<AnimatorController> LoadAsset(Assets& assets, const std::filesystem::path& file);

    const State* FindState(const std::string& name) const;
    const Parameter* FindParameter(const std::string& name) const;
    // Checks that every state and parameter named exists; throws otherwise.
    void Validate() const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
};

}  // namespace rv::platform
