/*
 * Turns the first press of the button on this object into one delayed scene load; `leaving` is the
 * state that makes later presses return early.
 */
#include "ui/SceneButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace rv {

void SceneButton::Start() {
    auto* button = Owner().GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Error("SceneButton on \"" + Owner().Name() + "\" has no button");
        return;
    }
    // The handler keeps a handle, not `this`, so a click after the component is gone finds null
    // and returns.
    const platform::Handle<SceneButton> self(*this);
    button->onClick.Subscribe([self] {
        SceneButton* me = self.Get();
        if (!me || me->leaving)
            return;
        me->leaving = true;
        if (auto* b = me->Owner().GetComponent<platform::Button>())
            b->interactable = false;
        if (me->beforeLoad)
            me->beforeLoad();
        me->StartRoutine(me->Leave());
    });
}

platform::Routine SceneButton::Leave() {
    co_await platform::WaitSeconds(CLICK_DELAY);
    GetEngine().LoadSceneAsync(sceneName);
}

}  // namespace rv
