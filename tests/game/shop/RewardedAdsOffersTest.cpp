// The coins-for-an-ad offer popup, the field's sliding ad help button and the monetisation checks,
// over the local network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppEventsController.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/MonetizationController.h"
#include "game/shop/UIRewardedAdsOfferScreen.h"
#include "game/shop/UIShowAdsButton.h"
#include "tests/game/field/RewardFieldFixture.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

using game::EAdsShownResult;
using game::UIRewardedAdsOfferScreen;

// Follows the coins-for-a-video offers from the check that one may show, through the press, to the
// coins in the wallet, and then tests the remote limits on how often ads run. The base fixture
// starts the local network with a video loaded and collects the messages shown. The popup and help
// button fixtures derive from it and put their widget under its canvas. A test presses the widget,
// ends the ad with Watch or Close and lets some frames pass before it reads the wallet.
// SpendTheLoadedVideo gives the state without an ad and leaves filling switched off.
class RewardedOffersTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        ads_test::StartAds(*rt);
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        game::UIMessagesScreen::OnShowRequested().Add(this, [this](const std::string& m) { messages.push_back(m); });
    }
    platform::LocalAdNetwork& N() { return platform::LocalAdNetwork::Instance(); }
    // The wallet takes a difference, so the present count is subtracted: from 49 to 50 coins
    // passes 1.
    void SetCoins(int n) { wallet->ChangeCoinsCount(n - wallet->CoinsCount(), true, false, game::ERewardsReason::DEFAULT); }
    // Changes one field in a copy of the settings and hands the copy back, so the latency set by
    // StartAds is kept.
    void SetFill(bool on) {
        auto s = N().Settings();
        s.fillRewarded = on;
        N().ChangeSettings(s);
    }
    // The next video's load fails, and the one loaded now is spent by a closed show.
    void SpendTheLoadedVideo() {
        // Filling goes off before the show; otherwise a load started once the video is spent could
        // make another one ready.
        SetFill(false);
        game::AdsController::ShowRewardedVideo(game::EAdsPlacement::rewarded_video_default, "", nullptr);
        N().Close();
        rt->Frames(4);
        // Asks about a different placement from the one just shown: they share the loaded video,
        // so spending it for one leaves the other without. A failed assertion here returns from
        // this helper only, and the calling test goes on.
        ASSERT_FALSE(game::AdsController::IsReadyRewardedAd(game::EAdsPlacement::rewarded_video_store_coins));
    }
    static void SetRemote(game::ERemoteConfigKey key, const std::string& value) {
        game::RemoteConfigController::RemoteConfig_().SetValue(key, value, true);
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> messages;
};

TEST_F(RewardedOffersTest, TheOfferCanShowOnlyBelowFiftyCoinsWithAnAdReady) {
    SetCoins(49);
    EXPECT_TRUE(UIRewardedAdsOfferScreen::CanShow());
    SetCoins(50);
    EXPECT_FALSE(UIRewardedAdsOfferScreen::CanShow());  // an ad is ready all the same
    EXPECT_TRUE(UIRewardedAdsOfferScreen::HasAds());
    // 0 coins pass the coin rule, so the missing ad alone can make the last check false.
    SetCoins(0);
    SpendTheLoadedVideo();
    EXPECT_FALSE(UIRewardedAdsOfferScreen::CanShow());
}

class OfferPopupTest : public RewardedOffersTest {
protected:
    void SetUp() override {
        RewardedOffersTest::SetUp();
        UIRewardedAdsOfferScreen::PlaceUnder(canvas)->Show(false, true);
        rt->Frames(2);
        popup = UIRewardedAdsOfferScreen::Instance();
        // Ok() reaches straight into the popup's fields, so Instance must by now give the popup
        // itself and not a resources wrapper. The two frames before it leave time for that.
        ASSERT_TRUE(popup && !popup->IsResourcesWrapper());
    }
    void Ok() { popup->_okButton->onClick.Invoke(); }
    UIRewardedAdsOfferScreen* popup = nullptr;
};

TEST_F(OfferPopupTest, AWatchedVideoPaysTwentyFiveCoinsOnceAndClosesThePopup) {
    EXPECT_EQ(popup->_valueText->text, "+25");
    // A default DateTime stands for "not shown yet"; opening the popup in SetUp must already have
    // set a later one.
    EXPECT_GT(UIRewardedAdsOfferScreen::LastShowTime(), engine::DateTime());
    const int coins = wallet->CoinsCount();
    Ok();
    ASSERT_TRUE(N().Current());
    N().Watch();
    rt->Frames(60);
    EXPECT_EQ(wallet->CoinsCount(), coins + 25);
    // The category of the latest currency event tells which offer paid the coins; the help
    // button's payments carry a different one.
    EXPECT_EQ(Param(*Events("soft_currency").back(), "category"), "app_shop_ads");
    EXPECT_NE(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_TRUE(messages.empty());
    // Three more seconds give a second payment time to arrive, if the result were handled twice.
    rt->RunFor(3);
    EXPECT_EQ(wallet->CoinsCount(), coins + 25);
}

TEST_F(OfferPopupTest, AClosedVideoPaysNothingAndKeepsThePopupOpen) {
    const int coins = wallet->CoinsCount();
    Ok();
    N().Close();
    rt->Frames(10);
    EXPECT_EQ(wallet->CoinsCount(), coins);
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_TRUE(messages.empty());  // skipped: only a warning
}

TEST_F(OfferPopupTest, WithoutAnAdTheErrorShowsOnceAndThePressIsStillDated) {
    SpendTheLoadedVideo();
    const int coins = wallet->CoinsCount();
    Ok();
    rt->Frames(4);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_GT(UIRewardedAdsOfferScreen::LastAdsShowTime(), engine::DateTime());
    EXPECT_EQ(wallet->CoinsCount(), coins);
}

class HelpAdsButtonTest : public RewardedOffersTest {
protected:
    void SetUp() override {
        RewardedOffersTest::SetUp();
        auto* go = engine::RectTransform::Create("ShowAds", canvas)->gameObject();
        // The object stays inactive while its panels and text are attached, so that the button
        // does not start working before its fields are set. It is switched on when they all are.
        go->SetActive(false);
        auto* container = engine::RectTransform::Create("Container", go);
        panel = engine::RectTransform::Create("Panel", container->gameObject());
        // The panel starts hidden, so Shown() turns true only when the button has brought it out.
        panel->gameObject()->SetActive(false);
        text = engine::GameObject::Create("Coins", panel->gameObject())->AddComponent<engine::Text>();
        help = go->AddComponent<game::UIShowAdsButton>();
        help->_mainPanel = panel;
        help->_containerPanel = container;
        help->_startPosition = {400, 0};
        help->_coinsText = text;
        go->SetActive(true);
        rt->Frames(2);
        // Counts the reward events apart from the coins, so that a payment without its event, or
        // an event without a payment, is noticed.
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](game::EAppEvent e, const std::any&) {
            if (e == game::EAppEvent::AddCoinsByHintReward) ++hintRewards;
        });
    }
    bool Shown() const { return panel->gameObject()->activeSelf(); }
    engine::RectTransform* panel = nullptr;
    engine::Text* text = nullptr;
    game::UIShowAdsButton* help = nullptr;
    int hintRewards = 0;
};

TEST_F(HelpAdsButtonTest, ItComesOutWhenTheKindRunsOutWithAnAdReadyAndGoesAwayOtherwise) {
    // The argument is how many the player has left: 5 keeps the button away and 0 brings it out.
    help->CheckVisibility(5);
    EXPECT_FALSE(Shown());
    help->CheckVisibility(0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->text, "+10");
    rt->RunFor(3);  // slid in after 2 s
    // Asking again with 0 while the panel is out must neither hide it nor send it back.
    help->CheckVisibility(0);
    EXPECT_TRUE(Shown());
    help->CheckVisibility(3);
    rt->RunFor(1);  // slid out
    EXPECT_FALSE(Shown());

    // Out of the kind but no ad to show: it stays away.
    SpendTheLoadedVideo();
    help->CheckVisibility(0);
    EXPECT_FALSE(Shown());
}

TEST_F(HelpAdsButtonTest, OnlyAWatchedVideoPaysTenCoins) {
    const int coins = wallet->CoinsCount();
    struct Case {
        EAdsShownResult result;
        int paid;
    };
    // A click on the ad counts as a full view, while an unknown result pays nothing. Two of the
    // five cases pay 10, which makes the 20 coins expected after the loop.
    for (const Case c : {Case{EAdsShownResult::Skipped, 0}, Case{EAdsShownResult::Failed, 0},
                         Case{EAdsShownResult::Unknown, 0}, Case{EAdsShownResult::Shown, 10},
                         Case{EAdsShownResult::Clicked, 10}}) {
        SCOPED_TRACE(engine::EnumToString(c.result));
        const int before = wallet->CoinsCount();
        const int rewards = hintRewards;
        // The result goes straight to the handler with no ad running, so outcomes that Watch and
        // Close may not produce can be tried too.
        help->OnAdsShow(c.result);
        EXPECT_EQ(wallet->CoinsCount(), before + c.paid);
        EXPECT_EQ(hintRewards, rewards + (c.paid ? 1 : 0));
    }
    EXPECT_EQ(Param(*Events("soft_currency").back(), "category"), "game_hint_ads");

    // Through the network: a closed video pays nothing, a watched one 10.
    help->OnButtonClick();
    N().Close();
    rt->Frames(4);
    // These 20 are the two paid cases of the loop, so the closed video has added nothing.
    EXPECT_EQ(wallet->CoinsCount(), coins + 20);
    // The closed video used up the loaded ad. Without this wait the next press could find none and
    // take the path that shows a message.
    ASSERT_TRUE(rt->RunUntil([] { return game::AdsController::IsReadyRewardedAd(game::EAdsPlacement::rewarded_hint_coins); }));
    help->OnButtonClick();
    N().Watch();
    rt->Frames(4);
    EXPECT_EQ(wallet->CoinsCount(), coins + 30);
    // No ad: the unavailable message, nothing paid.
    SpendTheLoadedVideo();
    help->OnButtonClick();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(wallet->CoinsCount(), coins + 30);
}

TEST_F(RewardedOffersTest, MonetisationChecksReadTheirRemoteValuesAndMinusOneSwitchesThemOff) {
    auto& checks = *game::MonetizationController::Instance();
    auto& data = game::AnalyticsController::AdditionalData();
    const engine::DateTime now = rt->runtime().Clock().NowLocal();
    const auto key = game::ERemoteConfigKey::ab_group;  // ships no number

    struct Case {
        const char* remote;
        double minutesAgo;
        bool expected;
    };
    // The remote number is in seconds and the cases are in minutes: 3600 is 60 minutes, so a show
    // 30 minutes ago is too recent and one 90 minutes ago passes. With 0 even 0.1 minutes, or 6
    // seconds, is enough, while -1 refuses after a million minutes.
    for (const Case c : {Case{"-1", 1e6, false}, Case{"0", 0.1, true}, Case{"3600", 30, false}, Case{"3600", 90, true},
                         Case{"abc", 0.1, true}}) {
        SCOPED_TRACE(std::string(c.remote) + " " + std::to_string(c.minutesAgo));
        SetRemote(key, c.remote);
        data.InterShowLastTime = now.AddMinutes(-c.minutesAgo);
        // Both kinds of ad get the same time, so one expected value serves both checks.
        data.RewardedShowLastTime = data.InterShowLastTime;
        EXPECT_EQ(checks.CheckLastInterShowTime(key), c.expected);
        EXPECT_EQ(checks.CheckLastRewardedShowTime(key), c.expected);
    }
    // The text that is no number read as 0, said in the log.
    EXPECT_TRUE(rt->logs().Contains("abc"));

    // No value: from the first day and the first session on.
    SetRemote(key, "");
    EXPECT_TRUE(checks.CheckStartDay(key));
    EXPECT_TRUE(checks.CheckSessionStart(key));
    SetRemote(key, "2");
    EXPECT_FALSE(checks.CheckStartDay(key));
    EXPECT_FALSE(checks.CheckSessionStart(key));
    // Raising the session to exactly 2 opens the check, so the limit includes the session it
    // names.
    data.SetSessionNumber(2);
    EXPECT_TRUE(checks.CheckSessionStart(key));
    EXPECT_TRUE(checks.CheckInter());
}

}  // namespace
