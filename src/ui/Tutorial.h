// A paged tutorial screen: one picture and one text object per page, arrows to page through
// them and a close button that runs the registered close callbacks and removes the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace rv {

class Tutorial : public platform::ComponentOf<Tutorial> {
public:
    platform::Handle<platform::Image> image;
    platform::Handle<platform::Button> goPrev;
    platform::Handle<platform::Button> goNext;
    platform::Handle<platform::Button> btnClose;
    std::vector<std::shared_ptr<platform::Sprite>> screens;
    std::vector<platform::Handle<platform::GameObject>> texts;
    int currentScreen = 0;

    // Run once, in registration order, when the tutorial closes.
    void OnClose(std::function<void()> callback);
    // Runs the close callbacks and destroys the tutorial's object. Later calls do nothing.
    void Close();
    void Next();
    void Prev();
    bool IsClosed() const { return closed; }

    void Start() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ShowPage(int page, bool visible);
    void RefreshArrows();
    int PageCount() const { return static_cast<int>(screens.size()); }

    std::vector<std::function<void()>> onCloseCallbacks;
    bool closed = false;
};

}  // namespace rv
