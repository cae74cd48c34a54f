/*
 * Checks a pager whose pages are opened by index and whose place is read as the horizontal
 * normalized scroll position. Each test starts with Make, which builds a canvas, a pager and its
 * pages, lets two frames run, switches the pages on and repeats the pager's refresh calls. The
 * listener added there records the changes of page in `changes`, new index first, for a test to
 * read after an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScrollPaginator.h"
#include "game/screens/ScrollPaginatorPage.h"
#include "game/screens/ScrollRectWithEvents.h"
#include "support/TestRuntime.h"

using game::ScrollPaginator;
using game::ScrollPaginatorPage;

namespace {

class ScrollPaginatorTest : public testing_support::RuntimeTest {
protected:
    // A pager of `pages` pages on a 1080x1920 canvas, after its first frame.
    ScrollPaginator* Make(int pages) {
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        pager = ScrollPaginator::Build(canvas, 60);
        std::vector<ScrollPaginatorPage*> made;
        for (int i = 0; i < pages; ++i) {
            auto* rect = game::ScreenBuild::Stretch("Page" + std::to_string(i), pager->Content()->gameObject());
            auto* page = rect->gameObject()->AddComponent<ScrollPaginatorPage>();
            page->_sceneObject = rect->gameObject();
            page->_rectTransform = rect;
            made.push_back(page);
        }
        pager->onPageChanged.AddListener(this, [this](int now, int was) { changes.push_back({now, was}); });
        rt->Frames(2);
        // As owners do: the first frame hid the pages; the owner switches on those it shows.
        for (auto* page : made) page->SetActive(true);
        // These calls come after the pages are switched on, so that the count, anchors and page
        // setup are worked out with the pages active.
        pager->UpdatePages();
        pager->UpdateAnchors();
        pager->InitializePages();
        return pager;
    }
    float Position() const { return pager->ScrollRect()->normalizedPosition().x; }

    ScrollPaginator* pager = nullptr;
    std::vector<std::pair<int, int>> changes;
};

TEST_F(ScrollPaginatorTest, StepsAndLimitsFollowThePageCountAndOnePageHasNoDistance) {
    struct Case {
        int pages;
        float step, distance;
    };
    // The step is 1/pages and the distance 1/(pages - 1): three pages give 1/3 and 1/2. A single
    // page would divide by zero, so its distance is expected to be 0.
    for (const Case c : {Case{1, 1.f, 0.f}, Case{2, 0.5f, 1.f}, Case{3, 1.f / 3, 0.5f}}) {
        SCOPED_TRACE(c.pages);
        pager = nullptr;
        Make(c.pages);
        EXPECT_EQ(pager->PagesCount(), c.pages);
        EXPECT_FLOAT_EQ(pager->PageStep(), c.step);
        EXPECT_FLOAT_EQ(pager->PageDistance(), c.distance);
        pager->OpenPage(0, false, true);
        EXPECT_EQ(pager->CurrentPageId(), 0);
        EXPECT_FLOAT_EQ(pager->CurrentPageLimits().y, c.distance);
    }
}

TEST_F(ScrollPaginatorTest, AnAnimatedFirstOpeningWalksFromTheFirstPage) {
    Make(3);
    // An index of -1 means that no page was opened yet. It is also the old index in the change
    // reported at the end, {2, -1}.
    ASSERT_EQ(pager->CurrentPageId(), -1);
    pager->OpenPage(2, true, false);
    rt->RunFor(1.5);
    EXPECT_EQ(pager->CurrentPageId(), 2);
    EXPECT_NEAR(Position(), 1.f, 0.01f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (std::pair<int, int>{2, -1}));
}

TEST_F(ScrollPaginatorTest, TheInertiaPredictionEndsWhateverTheFrameTimeAndRate) {
    Make(3);
    pager->OpenPage(1, false, true);
    const engine::Vector2 at = pager->Content()->anchoredPosition();
    // With no velocity the prediction is simply the resting place, which serves as the reference
    // for the cases below.
    const float still = pager->CalculateFinishPosition(at, {0, 0}, 0, 0.135f).x;
    // Rates of 1 and 2 would never slow a fling down, and 0 and -1 give no usable decay. The call
    // must still return, and with the resting place.
    for (float rate : {1.f, 2.f, 0.f, -1.f}) {
        SCOPED_TRACE(rate);
        EXPECT_FLOAT_EQ(pager->CalculateFinishPosition(at, {-5000, 0}, 0, rate).x, still);
    }
    // With a real frame time a fling to the left glides towards the next page, and stops.
    rt->Frames(1);
    ASSERT_GT(engine::Time::unscaledDeltaTime(), 0.f);
    // The velocity is negative but the result grows: content moving left brings a later page into
    // view.
    EXPECT_GT(pager->CalculateFinishPosition(at, {-5000, 0}, 0, 0.135f).x, still);
}

}  // namespace
