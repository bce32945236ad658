/*
 * Ties the notice's text to the enabled state: OnEnable subscribes and also refreshes directly,
 * since the event reports only later changes, and OnDisable ends the subscription, whose listener
 * captures `this`.
 */
#include "ui/WarningMessage.h"

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Text.h"

namespace rv {

void WarningMessage::Refresh() {
    // Looked up once, then written to each text found.
    const std::string text = platform::Localization::Of(GetEngine()).Get(KEY);
    for (platform::Text* t : Owner().GetComponentsInChildren<platform::Text>(true))
        t->text = text;
}

void WarningMessage::OnEnable() {
    subscription =
        platform::Localization::Of(GetEngine()).languageChanged.Subscribe([this](const std::string&) {
            Refresh();
        });
    Refresh();
}

void WarningMessage::OnDisable() {
    platform::Localization::Of(GetEngine()).languageChanged.Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace rv
