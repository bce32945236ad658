// Turns a horizontal scroll view whose content is a horizontal layout group into a strip that
// settles on whole cells ("pages"): on the nearest one after a fling, or on `currentPage` when
// `manualChange` is set. Drives an optional pair of arrow buttons. When the keyboard or
// controller focus moves into a cell off the shown page, the strip goes to that cell's page.
//
// Guards the strip's odd states: without cells it does nothing, a page index left beyond the
// cells (after they changed) is clamped, and `cellsPerPage` must be above 0 (1 is used and
// logged otherwise).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "ui/IScrollSnapDelegate.h"

namespace rv {

class ScrollSnap : public platform::ComponentOf<ScrollSnap> {
public:
    // Below this horizontal speed (units per second) the strip snaps.
    static constexpr float SNAP_SPEED = 100.0f;
    // Arrow looks: an arrow with nothing more on its side is dimmed to this alpha.
    static constexpr float DIMMED_ALPHA = 0.4f;

    // Found on this object at start when unset.
    platform::Handle<platform::ScrollRect> scrollRect;
    bool dragging = false;
    // The content's x for each page.
    std::vector<float> pages;
    int currentPage = 0;
    bool manualChange = false;
    platform::Handle<platform::Button> prevButton;
    platform::Handle<platform::Button> nextButton;
    // Cells visible at once, and cells moved per arrow press (scene data).
    float cellsPerPage = 1.0f;
    int cellsPerScroll = 1;

    float CellSizeWidth() const;
    void CalculatePages();
    void GoPrev();
    void GoNext();
    void GoFirst();
    void GoToPage(int page);
    // `d` must implement IScrollSnapDelegate; none to clear.
    void SetDelegate(platform::Component* d);
    // `cellsPerPage` as used: at least a sliver above 0.
    float CellsPerPage() const;

    void OnBeginDrag();
    void OnEndDrag();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::RectTransform* Content() const;
    void UpdateButtons(float contentX);
    IScrollSnapDelegate* Delegate() const;
    // Goes to the page of the cell holding a newly focused widget, if it is not shown.
    void FollowFocus();

    platform::Handle<platform::Component> scrollSnapDelegate;
    platform::Handle<platform::Selectable> lastFocus;
    int dragBegan = 0, dragEnded = 0, prevClick = 0, nextClick = 0;
    bool reportedCellsPerPage = false;
};

}  // namespace rv
