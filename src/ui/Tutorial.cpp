/*
 * Shows a sequence of pages, each a picture with an optional text object, and tells its listeners
 * when it is closed. The arrows move `currentScreen` through `Next` and `Prev`, which hide the old
 * page, show the new one and then refresh the arrows. Closing runs the callbacks once and destroys
 * the object.
 */
#include "ui/Tutorial.h"

#include <utility>

#include "platform/core/Engine.h"

namespace rv {

void Tutorial::OnClose(std::function<void()> callback) {
    onCloseCallbacks.push_back(std::move(callback));
}

void Tutorial::Close() {
    if (closed)
        return;
    closed = true;
    // The list is moved out first, so a callback that registers another can't disturb this loop.
    // One that calls `Close` again returns at the `closed` check.
    std::vector<std::function<void()>> callbacks = std::move(onCloseCallbacks);
    onCloseCallbacks.clear();
    for (auto& callback : callbacks)
        if (callback)
            callback();
    // Comes after the callbacks, so they run before the destruction is requested.
    GetEngine().Destroy(Owner());
}

void Tutorial::Start() {
    if (PageCount() > 0)
        if (platform::Image* picture = image.Get())
            picture->sprite = screens[static_cast<size_t>(currentScreen) % screens.size()];
    platform::Handle<Tutorial> self(this);
    auto wire = [&](const platform::Handle<platform::Button>& button, void (Tutorial::*action)()) {
        if (platform::Button* b = button.Get())
            b->onClick.Subscribe([self, action] {
                if (Tutorial* t = self.Get())
                    (t->*action)();
            });
    };
    wire(goPrev, &Tutorial::Prev);
    wire(goNext, &Tutorial::Next);
    wire(btnClose, &Tutorial::Close);
    if (platform::Button* prev = goPrev.Get())
        prev->Owner().SetActive(false);
    if (platform::Button* next = goNext.Get(); next && PageCount() <= 1)
        next->Owner().SetActive(false);
}

// Hiding touches only the text, because showing the next page replaces the shared picture. Pages
// without a text object are allowed.
void Tutorial::ShowPage(int page, bool visible) {
    if (page >= 0 && page < static_cast<int>(texts.size()))
        if (platform::GameObject* text = texts[static_cast<size_t>(page)].Get())
            text->SetActive(visible);
    if (visible && page >= 0 && page < PageCount())
        if (platform::Image* picture = image.Get())
            picture->sprite = screens[static_cast<size_t>(page)];
}

void Tutorial::Next() {
    if (currentScreen < PageCount() - 1) {
        ShowPage(currentScreen, false);
        ++currentScreen;
        ShowPage(currentScreen, true);
    }
    RefreshArrows();
}

void Tutorial::Prev() {
    if (currentScreen > 0) {
        ShowPage(currentScreen, false);
        --currentScreen;
        ShowPage(currentScreen, true);
    }
    RefreshArrows();
}

// An arrow is visible only while there is a page on its side, so a single page shows neither.
void Tutorial::RefreshArrows() {
    if (platform::Button* prev = goPrev.Get())
        prev->Owner().SetActive(currentScreen > 0);
    if (platform::Button* next = goNext.Get())
        next->Owner().SetActive(currentScreen < PageCount() - 1);
}

void Tutorial::RemapReferences(const platform::CloneMap& map) {
    map.Remap(image);
    map.Remap(goPrev);
    map.Remap(goNext);
    map.Remap(btnClose);
    for (auto& text : texts)
        map.Remap(text);
}

}  // namespace rv
