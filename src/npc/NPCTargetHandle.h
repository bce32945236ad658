// A target held across frames: it reads as none once its object is gone or on its way out,
// so a cycle aimed at a creature eaten meanwhile does not follow a dangling pointer.
#pragma once

#include "npc/NPCTarget.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rv {

class NPCTargetHandle {
public:
    NPCTargetHandle() = default;
    NPCTargetHandle(NPCTarget* target) : handle(dynamic_cast<platform::Component*>(target)) {}

    NPCTarget* Get() const {
        platform::Component* c = handle.Get();
        if (!c || !c->HasOwner() || c->Owner().IsDestroyPending())
            return nullptr;
        return dynamic_cast<NPCTarget*>(c);
    }
    void Reset() { handle.Reset(); }

private:
    platform::Handle<platform::Component> handle;
};

}  // namespace rv
