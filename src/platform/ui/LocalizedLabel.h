// Keeps the Text on the same object showing the current language's entry for `key`, and
// follows language changes at once.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rv::platform {

class LocalizedLabel final : public ComponentOf<LocalizedLabel> {
public:
    std::string key;

    // Shows `key`'s text now.
    void Refresh();
    void SetKey(const std::string& newKey);

    void OnEnable() override;
    void OnDisable() override;

private:
    int subscription = 0;
};

}  // namespace rv::platform
