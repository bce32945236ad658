#include "ui/Level1FinalTutorial.h"

#include "platform/core/Engine.h"

namespace rv {

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool visible) {
    if (platform::GameObject* o = object.Get())
        o->SetActive(visible);
}

}  // namespace

void Level1FinalTutorial::Start() {
    Show(back, false);
    Show(page1, false);
    Show(page2, false);
    if (GetEngine().Prefs().GetInt(COMPLETED_PREF) == 1)
        return;
    Show(back, true);
    Show(page1, true);
    platform::Handle<Level1FinalTutorial> self(this);
    if (platform::Button* b = continue1.Get())
        b->onClick.Subscribe([self] {
            if (Level1FinalTutorial* t = self.Get())
                t->ToSecondPage();
        });
    if (platform::Button* b = continue2.Get())
        b->onClick.Subscribe([self] {
            if (Level1FinalTutorial* t = self.Get())
                t->Finish();
        });
}

void Level1FinalTutorial::ToSecondPage() {
    Show(page1, false);
    Show(page2, true);
}

void Level1FinalTutorial::Finish() {
    Show(back, false);
    Show(page2, false);
    GetEngine().Prefs().SetInt(COMPLETED_PREF, 1);
}

void Level1FinalTutorial::RemapReferences(const platform::CloneMap& map) {
    map.Remap(back);
    map.Remap(page1);
    map.Remap(page2);
    map.Remap(continue1);
    map.Remap(continue2);
}

}  // namespace rv
