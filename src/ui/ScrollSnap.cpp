#include "ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace rv {

using platform::RectTransform;

platform::RectTransform* ScrollSnap::Content() const {
    const platform::ScrollRect* view = scrollRect.Get();
    return view ? view->content.Get() : nullptr;
}

float ScrollSnap::CellsPerPage() const {
    return cellsPerPage > 0.0f ? cellsPerPage : 1.0f;
}

// The first child stands for all of them, so the cells must share one width. Returns 0 without
// cells.
float ScrollSnap::CellSizeWidth() const {
    RectTransform* content = Content();
    if (!content || content->Owner().ChildCount() == 0)
        return 0.0f;
    float width = 0.0f;
    if (auto* first = content->Owner().Child(0).GetComponent<RectTransform>())
        width = first->sizeDelta.x;
    if (auto* group = content->Owner().GetComponent<platform::HorizontalLayoutGroup>())
        width += group->spacing;
    return width;
}

void ScrollSnap::CalculatePages() {
    pages.clear();
    RectTransform* content = Content();
    if (!content)
        return;
    const float cell = CellSizeWidth();
    // Content moves left to show later cells, so positions go down from 0: cells 530 wide with 20
    // spacing give 0, -550, -1100.
    for (size_t k = 0; k < content->Owner().ChildCount(); ++k)
        pages.push_back(-(cell * static_cast<float>(k)));
}

void ScrollSnap::Start() {
    if (!scrollRect)
        scrollRect = Owner().GetComponent<platform::ScrollRect>();
    if (platform::ScrollRect* view = scrollRect.Get()) {
        // These handlers capture `this`, so the returned ids are kept and `OnDestroy` must
        // unsubscribe them before the component goes.
        dragBegan = view->dragBegan.Subscribe([this] { OnBeginDrag(); });
        dragEnded = view->dragEnded.Subscribe([this] { OnEndDrag(); });
    }
    if (platform::Button* b = prevButton.Get())
        prevClick = b->onClick.Subscribe([this] { GoPrev(); });
    if (platform::Button* b = nextButton.Get())
        nextClick = b->onClick.Subscribe([this] { GoNext(); });
    CalculatePages();
}

void ScrollSnap::OnDestroy() {
    if (platform::ScrollRect* view = scrollRect.Get()) {
        view->dragBegan.Unsubscribe(dragBegan);
        view->dragEnded.Unsubscribe(dragEnded);
    }
    if (platform::Button* b = prevButton.Get())
        b->onClick.Unsubscribe(prevClick);
    if (platform::Button* b = nextButton.Get())
        b->onClick.Unsubscribe(nextClick);
}

void ScrollSnap::Update() {
    if (cellsPerPage <= 0.0f && !reportedCellsPerPage) {
        reportedCellsPerPage = true;
        platform::Log::Error("ScrollSnap '" + Owner().Name() + "': cellsPerPage must be above 0; using 1");
    }
    if (auto* group =
            Content() ? Content()->Owner().GetComponent<platform::HorizontalLayoutGroup>() : nullptr)
        group->Layout();
    CalculatePages();
    platform::ScrollRect* view = scrollRect.Get();
    RectTransform* content = Content();
    if (pages.empty() || !view || !content)
        return;
    currentPage = std::clamp(currentPage, 0, static_cast<int>(pages.size()) - 1);
    FollowFocus();
    const float x = content->anchoredPosition.x;
    UpdateButtons(x);

    float target = pages[static_cast<size_t>(currentPage)];
    if (!manualChange) {
        int nearest = 0;
        float best = std::abs(std::trunc(pages[0]) - x);
        for (size_t k = 1; k < pages.size(); ++k) {
            const float d = std::abs(std::trunc(pages[k]) - x);
            if (d < best) {
                best = d;
                nearest = static_cast<int>(k);
            }
        }
        currentPage = nearest;
        target = pages[static_cast<size_t>(nearest)];
    }
    if (std::abs(view->velocity.x) < SNAP_SPEED && !dragging) {
        const float t = std::clamp(GetEngine().GetTime().DeltaTime() * 10.0f, 0.0f, 1.0f);
        content->anchoredPosition.x = x + (target - x) * t;
    }
    if (std::abs(std::abs(content->anchoredPosition.x) - std::abs(target)) < 0.1f)
        manualChange = false;
}

void ScrollSnap::FollowFocus() {
    platform::Selectable* focus = platform::UiSystem::Of(GetEngine()).Focused();
    // Only a move counts: a focus left on a cell must not undo the arrows or a drag.
    if (focus == lastFocus.Get())
        return;
    lastFocus = focus;
    RectTransform* content = Content();
    if (!focus || !content)
        return;
    const platform::GameObject& strip = content->Owner();
    for (size_t k = 0; k < strip.ChildCount(); ++k) {
        const platform::GameObject& cell = strip.Child(k);
        if (&focus->Owner() != &cell && !focus->Owner().IsDescendantOf(cell))
            continue;
        const int index = static_cast<int>(k);
        const int shown = std::max(1, static_cast<int>(std::floor(CellsPerPage())));
        if (index >= currentPage && index < currentPage + shown)
            return;
        const int step = std::max(1, cellsPerScroll);
        const int last =
            std::max(0, static_cast<int>(pages.size()) - static_cast<int>(std::ceil(CellsPerPage())));
        GoToPage(std::clamp(index / step * step, 0, last));
        return;
    }
}

void ScrollSnap::UpdateButtons(float contentX) {
    auto setAlpha = [](platform::Button* button, float alpha) {
        if (!button)
            return;
        if (auto* image = button->Owner().GetComponent<platform::Image>())
            image->color.a = alpha;
    };
    setAlpha(prevButton.Get(), 1.0f);
    setAlpha(nextButton.Get(), 1.0f);
    // How far the strip has scrolled, as a positive number. With content 10980 wide, cells of 550
    // and three per page, the next arrow dims beyond 10980 - 1650 - 100 = 9230, so page 17 at 9350
    // dims it and page 16 at 8800 does not.
    const int s = static_cast<int>(-contentX);
    const float contentWidth = Content() ? Content()->sizeDelta.x : 0.0f;
    if (s < 100)
        setAlpha(prevButton.Get(), DIMMED_ALPHA);
    else if (static_cast<float>(s) > contentWidth - CellSizeWidth() * std::ceil(CellsPerPage()) - 100.0f)
        setAlpha(nextButton.Get(), DIMMED_ALPHA);
}

// Taking hold of the strip cancels a pending arrow move, so it settles wherever the drag leaves
// it.
void ScrollSnap::OnBeginDrag() {
    dragging = true;
    manualChange = false;
}

void ScrollSnap::OnEndDrag() {
    dragging = false;
}

void ScrollSnap::GoPrev() {
    if (currentPage <= 0)
        return;
    currentPage = std::max(0, currentPage - cellsPerScroll);
    manualChange = true;
    if (IScrollSnapDelegate* d = Delegate())
        d->OnGoPrev(currentPage);
}

void ScrollSnap::GoNext() {
    CalculatePages();
    // The last page that still fills the view: 20 cells at 3 per page give 17, and 2.5 per page
    // also counts as 3. With fewer cells than a page holds this is negative, and the check below
    // returns.
    const int last = static_cast<int>(pages.size()) - static_cast<int>(std::ceil(CellsPerPage()));
    if (currentPage >= last)
        return;
    currentPage = std::min(currentPage + cellsPerScroll, last);
    manualChange = true;
    if (IScrollSnapDelegate* d = Delegate())
        d->OnGoNext(currentPage);
}

void ScrollSnap::GoFirst() {
    GoToPage(0);
}

// The page isn't checked here; the next `Update` that finds cells clamps it before use.
void ScrollSnap::GoToPage(int page) {
    currentPage = page;
    manualChange = true;
}

void ScrollSnap::SetDelegate(platform::Component* d) {
    if (d && !dynamic_cast<IScrollSnapDelegate*>(d)) {
        platform::Log::Error("ScrollSnap: the delegate is no IScrollSnapDelegate");
        d = nullptr;
    }
    scrollSnapDelegate = d;
}

IScrollSnapDelegate* ScrollSnap::Delegate() const {
    return dynamic_cast<IScrollSnapDelegate*>(scrollSnapDelegate.Get());
}

void ScrollSnap::RemapReferences(const platform::CloneMap& map) {
    map.Remap(scrollRect);
    map.Remap(prevButton);
    map.Remap(nextButton);
    map.Remap(scrollSnapDelegate);
}

}  // namespace rv
