// Runtime permissions. A desktop has none to ask for: every permission is granted, and a
// request is answered `granted` without asking. Answers always arrive at the start of a later
// frame, never from inside Request(), as a phone's dialog would.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace rv::platform {

class Engine;

class Permissions final : public EngineSystem {
public:
    enum class Answer { granted, denied, deniedAndDontAskAgain };
    using Callback = std::function<void(Answer)>;

    static Permissions& Of(Engine& engine);

    bool IsGranted(const std::string& permission) const;
    void Request(const std::string& permission, Callback onAnswer);

    // Stands in for the user of a phone (tests of the asking path): the permission reads as
    // not granted until a request for it is answered `granted`, and requests get `answer`.
    void Simulate(const std::string& permission, Answer answer) { simulated[permission] = answer; }

    void BeginFrame(Engine&) override;

private:
    std::map<std::string, Answer> simulated;
    std::vector<std::pair<Callback, Answer>> answers;
};

}  // namespace rv::platform
