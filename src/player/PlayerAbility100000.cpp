#include "player/PlayerAbility100000.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace rv {

using platform::Log;

void PlayerAbility100000::StartAction() {
    doAction = true;
    if (platform::GameObject* a = area.Get())
        a->SetActive(true);
    SetAbilityFlag(true);
}

void PlayerAbility100000::DoingAction(float time) {
    std::ostringstream line;
    line << "DoingAction: " << runningTime;
    Log::Info(line.str());
    runningTime += time;
    if (!firstStruck && runningTime >= FIRST_STRIKE_TIME) {
        firstStruck = true;
        Strike(true);
        Log::Info("attack 1");
    }
    if (!secondStruck && runningTime >= SECOND_STRIKE_TIME) {
        secondStruck = true;
        Strike(false);
        Log::Info("attack 2");
    }
    if (runningTime >= ACTION_TIME) {
        FinishAction();
        Log::Info("finish");
    }
}

void PlayerAbility100000::Strike(bool freezing) {
    const platform::GameObject* a = area.Get();
    const platform::Collider* collider = a ? a->GetComponent<platform::Collider>() : nullptr;
    if (collider)
        StrikeCreaturesIn(*collider, freezing ? FREEZE_TIME : 0.0f);
}

void PlayerAbility100000::FinishAction() {
    doAction = false;
    if (platform::GameObject* a = area.Get())
        a->SetActive(false);
    SetAbilityFlag(false);
    firstStruck = false;
    secondStruck = false;
    runningTime = 0.0f;
}

}  // namespace rv
