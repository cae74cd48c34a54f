// The advertising facade's rewarded video, its editor answer and the banner state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsTestRecorder.h"
#include "game/shop/AdsController.h"

namespace {

using game::AdsController;
using game::EAdsPlacement;
using game::EAdsShownResult;
using game::EAppEvent;

class AdsControllerTest : public analytics_test::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Connect();
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any&) {
            events.push_back(e);
        });
    }
    // The value of `key` in the last `name` event.
    std::string Param(const std::string& name, const std::string& key) const {
        for (auto it = journal->calls.rbegin(); it != journal->calls.rend(); ++it) {
            if (it->name != name || !it->params) continue;
            for (auto& [k, v] : *it->params)
                if (k == key) return v.is_string() ? v.get<std::string>() : v.dump();
        }
        return "<none>";
    }
    int Count(EAppEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    std::vector<EAppEvent> events;
};

TEST(AdsShownResult, OnlyShownAndClickedEarnTheReward) {
    using game::EAdsShownResultExtension;
    EXPECT_TRUE(EAdsShownResultExtension::CanReward(EAdsShownResult::Shown));
    EXPECT_TRUE(EAdsShownResultExtension::CanReward(EAdsShownResult::Clicked));
    for (auto r : {EAdsShownResult::Unknown, EAdsShownResult::Skipped, EAdsShownResult::Failed})
        EXPECT_FALSE(EAdsShownResultExtension::CanReward(r)) << engine::EnumToString(r);
}

TEST(AdsPlacement, NamesAreTheAnalyticsWords) {
    EXPECT_EQ(engine::EnumToString(EAdsPlacement::default_), "default");
    EXPECT_EQ(engine::ParseEnumName<EAdsPlacement>("default"), EAdsPlacement::default_);
    EXPECT_EQ(static_cast<int>(EAdsPlacement::rw_bubble_remove), 203);
    EXPECT_EQ(static_cast<int>(EAdsPlacement::interstitial_close_book), 5);
    EXPECT_EQ(engine::EnumEntries<EAdsPlacement>().size(), 28u);
    EXPECT_FALSE(engine::IsDefinedEnum(static_cast<EAdsPlacement>(4)));
}

TEST_F(AdsControllerTest, WithoutTheFacadeEveryRequestFailsAtOnce) {
    EXPECT_FALSE(AdsController::IsReadyRewardedAd(EAdsPlacement::rw_speed_up));
    std::vector<EAdsShownResult> results;
    EXPECT_FALSE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_speed_up, "gen01",
                                                  [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Failed});
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AdsController -> RewardedVideo"));
    EXPECT_FALSE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Param("video_ads_available", "result"), "<none>");

    // The diagnostic lines are gated; the banner needs a facade too.
    rt->logs().Clear();
    AdsController::EnableLogs = false;
    AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr);
    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, true);
    EXPECT_FALSE(rt->logs().Contains("AdsController -> RewardedVideo"));
    EXPECT_FALSE(AdsController::IsShowBanner());
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(true));
}

TEST_F(AdsControllerTest, RewardedVideoAnswersASecondLaterWithTheEditorResult) {
    AdsController::CreateInstance(false);
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    EXPECT_TRUE(rt->logs().Contains("AdsManager -> IsReadyRewardedAd -> result = 'True'"));

    std::vector<EAdsShownResult> results;
    EXPECT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_speed_up, "gen01",
                                                 [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_TRUE(results.empty());  // never inside the call
    EXPECT_TRUE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_STARTED), 1);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Info, "AdsController -> ShowRewardedVideo: True"));
    EXPECT_EQ(Param("video_ads_available", "result"), "success");
    EXPECT_EQ(Param("video_ads_started", "result"), "start");
    EXPECT_EQ(Param("video_ads_started", "placement"), "rw_speed_up");

    rt->Frames(3);
    EXPECT_TRUE(results.empty());
    rt->RunUntil([&] { return !results.empty(); });
    rt->Frames(5);
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Shown});
    EXPECT_FALSE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_FINISHED), 1);
    EXPECT_EQ(Count(EAppEvent::Ads_Rewarded_Complete), 1);
    EXPECT_EQ(Param("video_ads_watch", "result"), "watched");
    EXPECT_TRUE(rt->logs().Contains("AdsController -> Complete RewardedVideo: Shown"));

    // Without the success event the completion is still announced.
    AdsController::ShowRewardedVideo(EAdsPlacement::rewarded_chest_double, "", nullptr, false);
    rt->RunFor(1.5);
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_FINISHED), 1);
    EXPECT_EQ(Count(EAppEvent::Ads_Rewarded_Complete), 2);
    EXPECT_FALSE(AdsController::IsShowVideoAd());
}

TEST_F(AdsControllerTest, AnEditorFailureIsNotShownAndAnswersFailedLater) {
    AdsController::CreateInstance(false);
    AdsController::EditorAdsResult = EAdsShownResult::Failed;
    EXPECT_FALSE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));

    std::vector<EAdsShownResult> results;
    EXPECT_FALSE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_bubble_remove, "bubble",
                                                  [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_TRUE(AdsController::IsShowVideoAd());  // set whether or not an ad was shown
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_STARTED), 0);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AdsController -> ShowRewardedVideo: False"));
    EXPECT_EQ(Param("video_ads_available", "result"), "not_available");
    EXPECT_EQ(Param("video_ads_started", "result"), "cancel");

    rt->RunFor(1.5);
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Failed});
    EXPECT_FALSE(game::EAdsShownResultExtension::CanReward(results[0]));
    EXPECT_EQ(Param("video_ads_watch", "result"), "failed");
}

TEST_F(AdsControllerTest, BannerStatesAndTheirNotifications) {
    AdsController::CreateInstance(false);
    std::vector<bool> shown;
    AdsController::onBannerShow().Add(this, [&](bool s) { shown.push_back(s); });

    // Off: hiding does nothing at all.
    rt->logs().Clear();
    AdsController::HideBanner(true);
    EXPECT_FALSE(rt->logs().Contains("AdsManager -> HideBanner"));
    EXPECT_TRUE(shown.empty());

    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, true);
    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, true);  // already showing
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_TRUE(AdsController::IsShowBanner());
    EXPECT_FALSE(AdsController::NeedShowBanner());

    // A temporary hide keeps the banner switched on and says nothing.
    AdsController::HideBanner(false);
    EXPECT_TRUE(AdsController::IsShowBanner());
    EXPECT_TRUE(AdsController::IsHideBanner());
    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, false);
    EXPECT_FALSE(AdsController::IsHideBanner());
    EXPECT_EQ(shown, std::vector<bool>{true});

    // The banner check switches it off, always answers false, and stores the switch once.
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(true));
    EXPECT_FALSE(AdsController::IsShowBanner());
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::ads_banner_active, false));
    game::PrefsManager::SetBool(game::EPrefsKey::ads_banner_active, false);
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(false));
    EXPECT_FALSE(game::PrefsManager::GetBool(game::EPrefsKey::ads_banner_active, true));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(AdsControllerTest, BannerHeightFollowsTheScreenDensity) {
    auto& screen = rt->runtime().Service<engine::ScreenState>();
    struct Case {
        float dpi;
        float pixels;
    };
    for (const Case& c : {Case{160, 53}, Case{480, 153}, Case{320, 103}, Case{100, 34}}) {
        screen.dpi = c.dpi;
        EXPECT_FLOAT_EQ(AdsController::GetBannerHeight(), c.pixels) << c.dpi;
    }
}

}  // namespace
