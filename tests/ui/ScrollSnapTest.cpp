// The snapping strip on a scroll view built in code: five cells of 280 + 20 spacing in a
// viewport of 600 (two cells at once), with arrow buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "ui/ScrollSnap.h"
#include "ui/UiTest.h"

namespace rv {
namespace {

using platform::GameObject;
using platform::Vec2;

// Builds a scroll view with a row of cells and two arrow buttons, moves it by arrows, drags,
// flings or direct calls, and checks the page chosen and where the content comes to rest. Page i
// lies at an x of -i * STEP, so moving right makes the content's x more negative. currentPage is
// the target and manualChange marks a page that was asked for and not yet reached; while neither
// that nor a drag or a fast glide holds, the strip goes to the nearest page.
constexpr float CELL = 280.0f, SPACING = 20.0f, STEP = CELL + SPACING;

// Keeps the calls as text such as "next 1", so that their kind, page and number can be compared at
// once. It records and does not move the strip.
class RecordingDelegate : public platform::ComponentOf<RecordingDelegate>, public IScrollSnapDelegate {
public:
    void OnGoPrev(int page) override { calls.push_back("prev " + std::to_string(page)); }
    void OnGoNext(int page) override { calls.push_back("next " + std::to_string(page)); }
    std::vector<std::string> calls;
};

class ScrollSnapTest : public test::UiTest {
protected:
    // The log is shared by the whole process; clearing it keeps messages of earlier tests from
    // satisfying a Contains check.
    ScrollSnapTest() { platform::Log::Instance().Clear(); }

    void Build(int cells, float cellsPerPage = 2.0f, int cellsPerScroll = 1) {
        GameObject& root = MakeCanvas().Owner();
        GameObject& viewport = Place(root, "strip", {640, 360}, {600, 300});
        view = &viewport.AddComponent<platform::ScrollRect>();
        GameObject& contentObject = viewport.CreateChild("content");
        content = &contentObject.AddComponent<platform::RectTransform>();
        content->sizeDelta = {0, 300};
        contentObject.AddComponent<platform::HorizontalLayoutGroup>().spacing = SPACING;
        view->content = *content;
        for (int i = 0; i < cells; ++i)
            contentObject.CreateChild("cell" + std::to_string(i))
                .AddComponent<platform::RectTransform>()
                .sizeDelta = {CELL, 280};
        prev = &Place(root, "prev", {200, 100}, {80, 80}).AddComponent<platform::Button>();
        prev->Owner().AddComponent<platform::Image>();
        next = &Place(root, "next", {1080, 100}, {80, 80}).AddComponent<platform::Button>();
        next->Owner().AddComponent<platform::Image>();
        snap = &viewport.AddComponent<ScrollSnap>();
        snap->cellsPerPage = cellsPerPage;
        snap->cellsPerScroll = cellsPerScroll;
        snap->prevButton = *prev;
        snap->nextButton = *next;
        // Lays out the cells and gives the strip its pages, which the arrows and GoToPage rely on.
        Frames(1);
    }
    float X() const { return content->anchoredPosition.x; }
    float Alpha(platform::Button* b) const { return b->Owner().GetComponent<platform::Image>()->color.a; }
    // Two seconds, enough for the strip to reach its page unless a glide has to die out first.
    void Settle() { Frames(120); }

    platform::ScrollRect* view = nullptr;
    platform::RectTransform* content = nullptr;
    platform::Button* prev = nullptr;
    platform::Button* next = nullptr;
    ScrollSnap* snap = nullptr;
};

TEST_F(ScrollSnapTest, OnePagePerCellAtTheCellsLeftEdges) {
    Build(5);
    // The width includes the spacing, since that is the distance from one page to the next.
    EXPECT_FLOAT_EQ(snap->CellSizeWidth(), STEP);
    EXPECT_EQ(snap->pages, (std::vector<float>{0, -300, -600, -900, -1200}));
}

TEST_F(ScrollSnapTest, ArrowsStopAtTheEndsWithoutTellingTheDelegate) {
    struct Case {
        const char* name;
        int cells;
        float cellsPerPage;
        int cellsPerScroll;
        int startPage;
        bool forward;
        int page;
        std::vector<std::string> calls;
    };
    // The last page an arrow can reach is cells minus cells per page, the latter rounded up: 5 - 2
    // = 3, and 1.5 gives the same. A step of 2 from page 2 would be 4 and is cut to 3, a step of 3
    // back would be -1 and is cut to 0; both still moved, so they are reported. An arrow that
    // changes nothing makes no call.
    const std::vector<Case> cases{
        {"next", 5, 2, 1, 0, true, 1, {"next 1"}},
        {"next stops at the last reachable page", 5, 2, 1, 3, true, 3, {}},
        {"a partly visible cell counts whole", 5, 1.5f, 1, 3, true, 3, {}},
        {"a long step stops at the last reachable page", 5, 2, 2, 2, true, 3, {"next 3"}},
        {"prev", 5, 2, 1, 2, false, 1, {"prev 1"}},
        {"prev on page 0", 5, 2, 1, 0, false, 0, {}},
        {"a long step back stops at page 0", 5, 2, 3, 2, false, 0, {"prev 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetScreen({1280, 720});
        Build(c.cells, c.cellsPerPage, c.cellsPerScroll);
        auto& d = S().CreateObject("delegate").AddComponent<RecordingDelegate>();
        snap->SetDelegate(&d);
        snap->currentPage = c.startPage;
        // Cleared so that the check below sees only what the arrow itself did.
        snap->manualChange = false;
        c.forward ? snap->GoNext() : snap->GoPrev();
        EXPECT_EQ(snap->currentPage, c.page);
        EXPECT_EQ(snap->manualChange, !c.calls.empty());
        EXPECT_EQ(d.calls, c.calls);
    }
}

TEST_F(ScrollSnapTest, ArrowButtonsMoveTheStripWithoutADelegate) {
    Build(5);
    EXPECT_FLOAT_EQ(Alpha(prev), ScrollSnap::DIMMED_ALPHA);
    EXPECT_FLOAT_EQ(Alpha(next), 1.0f);
    // The second click comes before the strip has settled and must count from the target page, not
    // from the position: 0, 1, 2.
    Click(Px({1080, 100}));
    Click(Px({1080, 100}));
    Settle();
    EXPECT_EQ(snap->currentPage, 2);
    EXPECT_NEAR(X(), -600.0f, 0.1f);
    // The mark goes away on arrival, which leaves the strip free to snap after a later drag.
    EXPECT_FALSE(snap->manualChange);
    EXPECT_FLOAT_EQ(Alpha(prev), 1.0f);
    Click(Px({1080, 100}));
    Settle();
    // The last two cells fill the view: nothing more to the right.
    EXPECT_NEAR(X(), -900.0f, 0.1f);
    EXPECT_FLOAT_EQ(Alpha(next), ScrollSnap::DIMMED_ALPHA);
    Click(Px({200, 100}));
    Settle();
    EXPECT_NEAR(X(), -600.0f, 0.1f);
}

TEST_F(ScrollSnapTest, ADraggedStripSnapsToTheNearestPageOnlyAfterTheDrag) {
    Build(5);
    const Vec2 from = Px({640, 360});
    MouseDown(from);
    Frames(1);
    // Slowly, so the release leaves no fling: 4 px a frame to 340 px left.
    for (int i = 1; i <= 85; ++i) {
        MouseMove(from + Vec2{-4.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    EXPECT_TRUE(snap->dragging);
    EXPECT_NEAR(X(), -340.0f, 0.5f);
    // The pointer rests but is still down. This wait also lets the drag's speed die away before
    // the release.
    Frames(30);
    EXPECT_NEAR(X(), -340.0f, 0.5f) << "snapped while dragged";
    MouseUp(from + Vec2{-340, 0});
    Frames(1);
    EXPECT_FALSE(snap->dragging);
    Settle();
    // -340 is 40 from page 1 and 260 from page 2.
    EXPECT_EQ(snap->currentPage, 1);
    EXPECT_NEAR(X(), -300.0f, 0.1f);
}

TEST_F(ScrollSnapTest, ADragThatStartsOnACellsButtonMovesTheStripInstead) {
    Build(5);
    // The first cell is 280 wide from the viewport's left edge at 340, so its centre is at 480.
    GameObject& cell = content->Owner().Child(0);
    cell.AddComponent<platform::Image>();
    auto& button = cell.AddComponent<platform::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Frames(1);
    const Vec2 from = Px({480, 360});  // on the first cell
    // A press that stays put is the button's.
    Click(from);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    MouseDown(from);
    Frames(1);
    for (int i = 1; i <= 50; ++i) {
        MouseMove(from + Vec2{-4.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    EXPECT_TRUE(snap->dragging);
    EXPECT_NEAR(X(), -200.0f, 0.5f);
    MouseUp(from + Vec2{-200, 0});
    // The release's glide dies out before the strip rests on its page.
    Frames(240);
    // The cell travels with the pointer, so the release is still over its button. The count stays
    // at 1 because the drag has taken the press away from it.
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(X(), -300.0f, 0.1f);
}

TEST_F(ScrollSnapTest, AFlingSnapsOnceItHasSlowedDown) {
    Build(5);
    content->anchoredPosition.x = -10;
    view->velocity = {-1000, 0};
    Frames(1);
    // At 1000 px a second one frame moves about 16 px, from -10 to beyond -20. A strip that
    // snapped at once would be heading back to page 0.
    EXPECT_LT(X(), -20.0f) << "held while fast";
    // The glide's last slow push dies out after about three and a half seconds.
    Frames(240);
    EXPECT_TRUE(std::abs(view->velocity.x) < ScrollSnap::SNAP_SPEED);
    // Which page the glide ends on is left open; the strip only has to rest on the one it names,
    // and not on the first.
    EXPECT_NEAR(X(), snap->pages[static_cast<size_t>(snap->currentPage)], 0.1f);
    EXPECT_GT(snap->currentPage, 0);
}

TEST_F(ScrollSnapTest, AChosenPageWinsOverTheNearestOneUntilReached) {
    Build(5);
    // Three pages in one go, so for most of the way another page is the nearest.
    snap->GoToPage(3);
    Frames(3);
    // Page 0 or 1 is nearer now; the strip still heads for page 3.
    EXPECT_TRUE(snap->manualChange);
    EXPECT_EQ(snap->currentPage, 3);
    Settle();
    EXPECT_NEAR(X(), -900.0f, 0.1f);
    EXPECT_FALSE(snap->manualChange);
    snap->GoFirst();
    Settle();
    EXPECT_NEAR(X(), 0.0f, 0.1f);
}

TEST_F(ScrollSnapTest, KeyMovesOntoACellOffThePageBringItsPageIn) {
    // Five masked cells of buttons, two shown, two per arrow press: pages 0, 2 and 3 (the last).
    Build(5, 2, 2);
    view->Owner().AddComponent<platform::RectMask2D>();
    for (size_t i = 0; i < content->Owner().ChildCount(); ++i) {
        GameObject& cell = content->Owner().Child(i);
        cell.AddComponent<platform::Image>();
        cell.AddComponent<platform::Button>();
    }
    Frames(1);
    auto key = [&](SDL_Scancode k) {
        platform::Input::Of(E()).PushKey(k, true);
        Frames(1);
        platform::Input::Of(E()).PushKey(k, false);
        Settle();
    };
    struct Step {
        SDL_Scancode key;
        const char* focus;
        int page;
    };
    const std::vector<Step> steps{
        {SDL_SCANCODE_RIGHT, "cell0", 0}, {SDL_SCANCODE_RIGHT, "cell1", 0},
        {SDL_SCANCODE_RIGHT, "cell2", 2},                                    // past the page's last cell
        {SDL_SCANCODE_RIGHT, "cell3", 2}, {SDL_SCANCODE_RIGHT, "cell4", 3},  // clamped to the last page
        {SDL_SCANCODE_LEFT, "cell3", 3},  {SDL_SCANCODE_LEFT, "cell2", 2},
        {SDL_SCANCODE_LEFT, "cell1", 0},
    };
    for (const Step& s : steps) {
        key(s.key);
        SCOPED_TRACE(s.focus);
        ASSERT_TRUE(Ui().Focused());
        EXPECT_EQ(Ui().Focused()->Owner().Name(), s.focus);
        EXPECT_EQ(snap->currentPage, s.page);
        EXPECT_NEAR(X(), snap->pages[static_cast<size_t>(s.page)], 0.1f);
    }
    // The focus left on a cell does not pull the strip back from where the arrows take it.
    Click(Px({1080, 100}));
    Settle();
    EXPECT_EQ(snap->currentPage, 2);
}

TEST_F(ScrollSnapTest, WithoutCellsNothingHappens) {
    Build(0);
    // A page number that fits no page: with an empty list, none of the calls may use it as an
    // index.
    snap->currentPage = 3;
    snap->GoNext();
    snap->GoPrev();
    snap->GoToPage(2);
    Frames(10);
    EXPECT_TRUE(snap->pages.empty());
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(ScrollSnapTest, APageBeyondTheCellsIsClampedWhenTheyShrink) {
    Build(5);
    snap->GoToPage(4);
    Settle();
    // Counting down keeps the remaining indices right even if a child leaves the list at once.
    // Cells 0 and 1 stay.
    for (int i = 4; i >= 2; --i)
        platform::Destroy(content->Owner().Child(static_cast<size_t>(i)));
    Frames(1);
    Settle();
    EXPECT_EQ(snap->pages.size(), 2u);
    // Page 4 no longer exists, so the target falls back to the last one left, at -300.
    EXPECT_EQ(snap->currentPage, 1);
    EXPECT_NEAR(X(), -300.0f, 0.1f);
}

TEST_F(ScrollSnapTest, CellsPerPageOfZeroIsLoggedAndReadAsOne) {
    Build(3, 0.0f);
    EXPECT_TRUE(platform::Log::Instance().Contains("cellsPerPage must be above 0"));
    // Read as one cell per page, the last reachable page is 3 - 1 = 2, so the third call has
    // nowhere to go. With two per page the strip would have stopped at 1.
    snap->GoNext();
    snap->GoNext();
    snap->GoNext();
    EXPECT_EQ(snap->currentPage, 2);
}

}  // namespace
}  // namespace rv
