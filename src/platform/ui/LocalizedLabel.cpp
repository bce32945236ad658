/*
 * Writes the localized string for `key` into the Text beside it on enable, on SetKey and on each
 * language change. The subscription's callback captures `this`, so OnDisable must end it.
 */
#include "platform/ui/LocalizedLabel.h"

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Text.h"

namespace rv::platform {

void LocalizedLabel::Refresh() {
    // An empty key leaves the Text's present wording in place; it does not clear it.
    if (key.empty())
        return;
    if (auto* text = Owner().GetComponent<Text>())
        text->text = Localization::Of(GetEngine()).Get(key);
}

void LocalizedLabel::SetKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizedLabel::OnEnable() {
    // A copy carries its original's id: it subscribes on its own.
    subscription =
        Localization::Of(GetEngine()).languageChanged.Subscribe([this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDisable() {
    Localization::Of(GetEngine()).languageChanged.Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace rv::platform
