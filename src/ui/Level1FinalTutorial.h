// The first level's two pages, shown once per install: on its first frame it hides its pages
// and, unless they were read before, shows the backdrop and the first page; the first button
// turns to the second page, the second closes them for good.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace rv {

class Level1FinalTutorial : public platform::ComponentOf<Level1FinalTutorial> {
public:
    static constexpr const char* COMPLETED_PREF = "Level1_Tutorial_Completed";

    platform::Handle<platform::GameObject> back;
    platform::Handle<platform::GameObject> page1;
    platform::Handle<platform::GameObject> page2;
    platform::Handle<platform::Button> continue1;
    platform::Handle<platform::Button> continue2;

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ToSecondPage();
    void Finish();
};

}  // namespace rv
