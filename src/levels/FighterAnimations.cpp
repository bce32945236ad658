#include "levels/FighterAnimations.h"

namespace rv {

using platform::AnimatorController;

std::shared_ptr<AnimatorController> FighterAnimations::Controller(
    const std::map<std::string, std::shared_ptr<platform::Sprite>>& frames, const std::string& name) {
    auto frame = [&](const char* n) {
        auto it = frames.find(n);
        return it == frames.end() ? nullptr : it->second;
    };
    for (const char* needed : {"walk0", "walk1", "walk2", "walk3", "aim", "attack", "hit"})
        if (!frame(needed))
            return nullptr;
    using T = AnimatorController::ParameterType;
    using Mode = AnimatorController::Condition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->parameters = {{"Remove", T::trigger, 0.0f},  {"Attack", T::trigger, 0.0f},
                     {"Achtung", T::boolean, 0.0f}, {"Waiting", T::boolean, 0.0f},
                     {"Wait", T::boolean, 0.0f},    {"Attacking", T::boolean, 0.0f}};
    c->states.push_back(
        {"Walk", 0.5f, true, 1.0f, {frame("walk0"), frame("walk1"), frame("walk2"), frame("walk3")}});
    c->states.push_back({"Aim", 1.0f, true, 1.0f, {frame("aim")}});
    c->states.push_back({"Strike", 0.4f, true, 1.0f, {frame("attack")}});
    c->states.push_back({"Thrown", 0.3f, false, 1.0f, {frame("attack")}});
    c->states.push_back({REMOVED_STATE, 0.3f, false, 1.0f, {frame("hit")}});
    for (const char* waiting : {"Achtung", "Waiting", "Wait"})
        c->transitions.push_back({"Walk", "Aim", {{waiting}}, std::nullopt, false});
    c->transitions.push_back(
        {"Aim",
         "Walk",
         {{"Achtung", Mode::isFalse}, {"Waiting", Mode::isFalse}, {"Wait", Mode::isFalse}},
         std::nullopt,
         false});
    for (const char* from : {"Walk", "Aim"})
        c->transitions.push_back({from, "Strike", {{"Attacking"}}, std::nullopt, false});
    c->transitions.push_back({"Strike", "Aim", {{"Attacking", Mode::isFalse}}, std::nullopt, false});
    c->transitions.push_back({AnimatorController::ANY_STATE, "Thrown", {{"Attack"}}, std::nullopt, false});
    c->transitions.push_back({"Thrown", "Aim", {}, 1.0f, false});
    c->transitions.push_back(
        {AnimatorController::ANY_STATE, REMOVED_STATE, {{"Remove"}}, std::nullopt, false});
    c->defaultState = "Walk";
    c->Validate();
    return c;
}

}  // namespace rv
