/*
 * Builds an animation state machine from JSON and checks it before handing it out. LoadAsset
 * parses the file, FromJson fills in parameters, states and transitions, and Validate then checks
 * the names that link them. Problems are thrown as exceptions, which LoadAsset turns into a log
 * entry and a null result, while direct callers of FromJson receive them. An Animator dereferences
 * the states it looks up by name without a test of its own, so it depends on these checks.
 */
#include "platform/anim/AnimatorController.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace rv::platform {

namespace {
AnimatorController::ParameterType ParseType(const std::string& t) {
    using T = AnimatorController::ParameterType;
    if (t == "bool")
        return T::boolean;
    if (t == "trigger")
        return T::trigger;
    if (t == "float")
        return T::floating;
    if (t == "int")
        return T::integer;
    // Throwing here makes a misspelt type fail the load instead of passing as some default type.
    throw std::runtime_error("unknown parameter type '" + t + "'");
}

AnimatorController::Condition::Mode ParseMode(const std::string& m) {
    using M = AnimatorController::Condition::Mode;
    if (m == "true")
        return M::isTrue;
    if (m == "false")
        return M::isFalse;
    if (m == "greater")
        return M::greater;
    if (m == "less")
        return M::less;
    if (m == "equals")
        return M::equals;
    if (m == "notEqual")
        return M::notEqual;
    throw std::runtime_error("unknown condition mode '" + m + "'");
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, Assets* assets) {
    auto c = std::make_shared<AnimatorController>();
    c->name = data.value("name", std::string());
    // The list is optional, and a parameter without a type is a boolean. Defaults are stored as
    // floats whatever the type: true becomes 1, false becomes 0, and a number is kept.
    if (auto ps = data.find("parameters"); ps != data.end())
        for (const auto& p : *ps)
            c->parameters.push_back(
                {p.at("name").get<std::string>(), ParseType(p.value("type", std::string("bool"))),
                 p.contains("default") ? (p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.f : 0.f)
                                                                    : p["default"].get<float>())
                                       : 0.0f});
    for (const auto& s : data.at("states")) {
        State st;
        st.name = s.at("name").get<std::string>();
        st.loop = s.value("loop", true);
        st.speed = s.value("speed", 1.0f);
        if (auto fs = s.find("frames"); fs != s.end()) {
            for (const auto& f : *fs) {
                std::string address = f.get<std::string>();
                // With no assets given, a null sprite is still added for each address, so the
                // frame count and a length worked out from fps stay the same.
                std::shared_ptr<Sprite> sprite = assets ? assets->Load<Sprite>(address) : nullptr;
                if (assets && !sprite)
                    throw std::runtime_error("missing frame '" + address + "'");
                st.frames.push_back(sprite);
            }
        }
        // A length may also come from the frame rate.
        if (s.contains("length")) {
            st.length = s["length"].get<float>();
        } else if (s.contains("fps") && !st.frames.empty()) {
            // Reached only when no length is given: 6 frames at 12 fps last 0.5 seconds. With
            // neither to go by, the default of 1 second in State stays.
            st.length = static_cast<float>(st.frames.size()) / s["fps"].get<float>();
        }
        // The negated test also rejects NaN, which a plain check for 0 or less would let through.
        if (!(st.length > 0.0f))
            throw std::runtime_error("state '" + st.name + "' needs a length above 0");
        c->states.push_back(std::move(st));
    }
    if (auto ts = data.find("transitions"); ts != data.end()) {
        for (const auto& t : *ts) {
            Transition tr;
            tr.from = t.at("from").get<std::string>();
            tr.to = t.at("to").get<std::string>();
            tr.toSelf = t.value("toSelf", false);
            if (t.contains("exitTime"))
                tr.exitTime = t["exitTime"].get<float>();
            if (auto cs = t.find("conditions"); cs != t.end())
                for (const auto& cond : *cs)
                    tr.conditions.push_back({cond.at("parameter").get<std::string>(),
                                             ParseMode(cond.value("mode", std::string("true"))),
                                             cond.value("threshold", 0.0f)});
            c->transitions.push_back(std::move(tr));
        }
    }
    // The first state listed is the default when none is named. With no states the name stays
    // empty, front() is not called, and Validate reports the problem.
    c->defaultState = data.value("defaultState", c->states.empty() ? std::string() : c->states.front().name);
    c->Validate();
    return c;
}

void AnimatorController::Validate() const {
    // Tested first so that an empty list is reported as such and not as an unknown default state.
    if (states.empty())
        throw std::runtime_error("no states");
    if (!FindState(defaultState))
        throw std::runtime_error("unknown default state '" + defaultState + "'");
    for (const auto& t : transitions) {
        if (t.from != ANY_STATE && !FindState(t.from))
            throw std::runtime_error("unknown state '" + t.from + "'");
        // ANY_STATE gets no exemption as a target, since entering needs one definite state.
        if (!FindState(t.to))
            throw std::runtime_error("unknown state '" + t.to + "'");
        // With neither, ConditionsHold would be true on each step and the transition would fire at
        // once.
        if (t.conditions.empty() && !t.exitTime)
            throw std::runtime_error("transition " + t.from + " -> " + t.to +
                                     " has no condition and no exit time");
        // The Animator reads these names with at(), which throws for a missing key during play, so
        // they are checked here.
        for (const auto& c : t.conditions)
            if (!FindParameter(c.parameter))
                throw std::runtime_error("unknown parameter '" + c.parameter + "'");
    }
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(Assets& assets,
                                                                  const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Animator controller: cannot open '" + file.string() + "'");
        return nullptr;
    }
    try {
        auto c = FromJson(nlohmann::json::parse(in), &assets);
        // A file hero.json that gives no name is called "hero".
        if (c->name.empty())
            c->name = file.stem().string();
        return c;
    } catch (const std::exception& e) {
        Log::Error("Animator controller '" + file.string() + "': " + e.what());
        return nullptr;
    }
}

// The first match wins if names repeat. The pointer leads into the vector, so adding states later
// can invalidate it.
const AnimatorController::State* AnimatorController::FindState(const std::string& n) const {
    for (const auto& s : states)
        if (s.name == n)
            return &s;
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& n) const {
    for (const auto& p : parameters)
        if (p.name == n)
            return &p;
    return nullptr;
}

}  // namespace rv::platform
