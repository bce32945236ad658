#include "fx/PlayOnClick.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace rv {

void PlayOnClick::Start() {
    auto* button = Owner().GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Error("PlayOnClick on \"" + Owner().Name() + "\" has no button");
        return;
    }
    if (subscribed)
        return;
    subscribed = true;
    const platform::Handle<PlayOnClick> self(*this);
    // The button raises its click only while it is interactable; a scene button may turn that
    // off in the same click, so it is not asked again here.
    button->onClick.Subscribe([self] {
        if (PlayOnClick* me = self.Get())
            me->Clicked();
    });
}

void PlayOnClick::Clicked() {
    if (!IsActiveAndEnabled() || !sound)
        return;
    auto* source = Owner().GetComponent<platform::AudioSource>();
    if (!source)
        source = &Owner().AddComponent<platform::AudioSource>();
    source->PlayOneShot(sound, VOLUME);
}

}  // namespace rv
