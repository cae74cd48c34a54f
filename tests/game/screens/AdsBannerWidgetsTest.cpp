// The banner spacer and the banner offset follow the banner's notifications.
#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"
#include "game/screens/UIAdsBannerOffset.h"
#include "game/screens/UIAdsBannerView.h"
#include "game/shop/AdsController.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

using namespace engine;
using game::AdsController;
using game::UIAdsBannerOffset;
using game::UIAdsBannerView;

// Runs the banner widgets against a started ads controller and a real canvas. A banner height in
// screen pixels has to reach the widgets in canvas units.
class AdsBannerWidgetsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        ads_test::StartAds(*rt);
        // 53 banner pixels on a 540-pixel screen under a 1080-wide reference.
        ASSERT_FLOAT_EQ(AdsController::GetBannerHeight(), 53);
    }
    // The banner's height in canvas units: the canvas is 1080 wide on a 540-pixel screen, a factor
    // of 2, so 53 pixels become 106.
    static constexpr float kH = 106;
    // Makes a rectangle of the given size with a spacer on it, and if asked a layout element whose
    // two heights start at size.y. The returned spacer may already be inactive.
    UIAdsBannerView* Spacer(bool addSize, bool layout, Vector2 size) {
        auto* rect = Rt("Spacer", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        if (layout) {
            auto* element = rect->gameObject()->AddComponent<LayoutElement>();
            element->set_minHeight(size.y);
            element->set_preferredHeight(size.y);
        }
        // Fields as the layout sets them, before the object wakes.
        rect->gameObject()->SetActive(false);
        auto* view = rect->gameObject()->AddComponent<UIAdsBannerView>();
        view->_addSize = addSize;
        // The spacer reads the banner state as it wakes here. With no banner up, a plain spacer
        // switches its own object off again during this call.
        rect->gameObject()->SetActive(true);
        return view;
    }
    // Through the facade, so the state read at enable agrees; a repeat only repeats the notification.
    static void Notify(bool show) {
        // When the state already matches, the event is raised directly, so listeners really hear
        // the same value twice; otherwise the facade changes the state and notifies.
        if (show == AdsController::IsShowBanner()) AdsController::onBannerShow().Invoke(show);
        else if (show) AdsController::ShowBanner(game::EAdsPlacement::Banner_bot_test, true);
        else AdsController::HideBanner(true);
    }
    Canvas* canvas = nullptr;
};

TEST_F(AdsBannerWidgetsTest, PlainSpacerIsActiveAndBannerHighOnlyWhileTheBannerShows) {
    UIAdsBannerView* spacer = Spacer(false, false, {300, 20});
    GameObject* go = spacer->gameObject();
    EXPECT_FALSE(go->activeSelf());  // no banner at its first enable
    EXPECT_FLOAT_EQ(spacer->_rectTransform->sizeDelta().y, 20);

    Notify(false);  // nothing shown yet: nothing to undo
    EXPECT_FALSE(go->activeSelf());
    Notify(true);
    // The repeat must change nothing.
    Notify(true);
    EXPECT_TRUE(go->activeSelf());
    // The plain spacer replaces its height, so 20 becomes 106 and not 126; the width of 300 stays.
    EXPECT_EQ(spacer->_rectTransform->sizeDelta(), Vector2(300, kH));
    Notify(false);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(spacer->_rectTransform->sizeDelta().y, kH);  // keeps its height
}

TEST_F(AdsBannerWidgetsTest, AdditiveSpacerGrowsAndShrinksItsLayoutElementOnce) {
    UIAdsBannerView* spacer = Spacer(true, true, {300, 50});
    auto* element = spacer->GetComponent<LayoutElement>();
    // A hide that no show came before must not take anything off: 50 stays 50 and does not drop to
    // -56.
    Notify(false);
    EXPECT_FLOAT_EQ(element->minHeight(), 50);
    Notify(true);
    Notify(true);
    // Two shows add the height once: 50 + 106 = 156, not 262. The second hide below is likewise
    // ignored, which brings it back to exactly 50.
    EXPECT_FLOAT_EQ(element->minHeight(), 50 + kH);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 50 + kH);
    EXPECT_TRUE(spacer->gameObject()->activeSelf());
    Notify(false);
    Notify(false);
    EXPECT_FLOAT_EQ(element->minHeight(), 50);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 50);
    EXPECT_FLOAT_EQ(spacer->_rectTransform->sizeDelta().x, 300);

    // Without a layout element the rectangle itself grows.
    UIAdsBannerView* bare = Spacer(true, false, {300, 50});
    Notify(true);
    EXPECT_EQ(bare->_rectTransform->sizeDelta(), Vector2(300, 50 + kH));
}

TEST_F(AdsBannerWidgetsTest, OffsetMovesUpOnceAndBackDown) {
    auto* rect = Rt("Panel", canvas->gameObject(), {0.5f, 0}, {0.5f, 0}, {30, 0}, {400, 200});
    auto* offset = rect->gameObject()->AddComponent<UIAdsBannerOffset>();
    // Cleared after the component is added, so the counts below cover nothing but the
    // notifications.
    rt->logs().Clear();
    Notify(false);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 0));
    EXPECT_EQ(rt->logs().Count("CalculateSize:"), 0);
    Notify(true);
    Notify(true);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, kH));
    // The calculation is logged once for two shows, so the repeat is dropped before the height is
    // worked out again.
    EXPECT_EQ(rt->logs().Count("CalculateSize: 53/1"), 1);
    Notify(false);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 0));
    // Forces the move with no notification and without changing the controller's state; the panel
    // ends in the same two places as before.
    offset->ForceShow();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, kH));
    offset->ForceHide();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 0));
}

TEST_F(AdsBannerWidgetsTest, WidgetsMadeOrEnabledWhileTheBannerIsUpAdjustAtOnce) {
    // The banner goes up before either widget exists, so neither hears a show notification and
    // both have to read the current state when enabled.
    AdsController::ShowBanner(game::EAdsPlacement::Banner_bot_test, true);
    UIAdsBannerView* spacer = Spacer(false, true, {300, 20});
    EXPECT_TRUE(spacer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(spacer->GetComponent<LayoutElement>()->preferredHeight(), kH);

    auto* rect = Rt("Panel", canvas->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {400, 200});
    rect->gameObject()->AddComponent<UIAdsBannerOffset>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, kH);

    // A disabled offset keeps following, so enabling it again moves nothing twice.
    rect->gameObject()->SetActive(false);
    // The spacer switches off and the inactive panel still moves back down to 0, so the offset
    // listens while disabled.
    AdsController::HideBanner(true);
    EXPECT_FALSE(spacer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0);
    rect->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0);
    // A spacer enabled while the banner is up takes its height at once.
    AdsController::ShowBanner(game::EAdsPlacement::Banner_bot_test, true);
    // Spoils the height on purpose: the 106 expected below can then come only from the enable and
    // not from an earlier show.
    spacer->GetComponent<LayoutElement>()->set_preferredHeight(1);
    spacer->gameObject()->SetActive(false);
    spacer->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(spacer->GetComponent<LayoutElement>()->preferredHeight(), kH);

    // A destroyed widget no longer listens.
    EXPECT_EQ(AdsController::onBannerShow().Count(), 2);
    GameObject::DestroyImmediate(rect->gameObject());
    GameObject::DestroyImmediate(spacer->gameObject());
    EXPECT_EQ(AdsController::onBannerShow().Count(), 0);
    // The banner is already up, so this raises the event directly; a listener left behind would
    // touch a destroyed widget.
    Notify(true);
}

}  // namespace
