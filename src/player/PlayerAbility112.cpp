#include "player/PlayerAbility112.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/ArcAreaScale.h"
#include "player/Player.h"

namespace rv {

using platform::GameObject;

void PlayerAbility112::StartAction() {
    doAction = true;
    GameObject* model = arcTemplate.Get();
    Player* player = GetPlayer();
    if (!model || !player) {
        platform::Log::Info("PlayerAbility112: no arc template");
        return;
    }
    GameObject& p = player->Owner();
    GameObject& wave = GetEngine().Instantiate(*model, p.Parent());
    wave.SetPosition(p.Position());
    wave.SetRotation(p.Rotation() + model->LocalRotation());
    if (auto* scale = wave.GetComponent<ArcAreaScale>())
        scale->player = *player;
    wave.SetActive(true);
    arc = wave;
}

void PlayerAbility112::DoingAction(float) {
    if (!arc.Get() || arc->IsDestroyPending())
        FinishAction();
}

void PlayerAbility112::FinishAction() {
    doAction = false;
}

void PlayerAbility112::RemapReferences(const platform::CloneMap& map) {
    PlayerAbility::RemapReferences(map);
    map.Remap(arcTemplate);
    arc.Reset();
}

}  // namespace rv
