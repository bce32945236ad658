/*
 * Answers permission requests from the simulated table, or with a grant, and holds each answer
 * until BeginFrame delivers it.
 */
#include "platform/device/Permissions.h"

#include "platform/core/Engine.h"

namespace rv::platform {

Permissions& Permissions::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Permissions>())
        return *p;
    return engine.AddSystem<Permissions>();
}

bool Permissions::IsGranted(const std::string& permission) const {
    return simulated.count(permission) == 0;
}

void Permissions::Request(const std::string& permission, Callback onAnswer) {
    Answer answer = Answer::granted;
    if (auto it = simulated.find(permission); it != simulated.end()) {
        answer = it->second;
        // A simulated grant ends the simulation; a denial stays and answers later requests too.
        if (answer == Answer::granted)
            simulated.erase(it);
    }
    answers.emplace_back(std::move(onAnswer), answer);
}

void Permissions::BeginFrame(Engine&) {
    // The list is taken out first, so a callback may call Request again; that answer waits for the
    // next frame.
    auto ready = std::move(answers);
    answers.clear();
    for (auto& [onAnswer, answer] : ready)
        if (onAnswer)
            onAnswer(answer);
}

}  // namespace rv::platform
