// The "no connection" notice: every text below it shows the entry CHECK_INTERNET_CONNECTION,
// in the current language and again whenever the language changes.
#pragma once

#include "platform/core/Component.h"

namespace rv {

class WarningMessage : public platform::ComponentOf<WarningMessage> {
public:
    static constexpr const char* KEY = "CHECK_INTERNET_CONNECTION";

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    int subscription = 0;
};

}  // namespace rv
