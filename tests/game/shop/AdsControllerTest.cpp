// The advertising facade over the mediation adapter and the local network: results, retries, the
// stopped clock of an interstitial, the banner, the second adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsTestRecorder.h"
#include "engine/core/Time.h"
#include "game/shop/AdsController.h"
#include "game/shop/AppodealAdsManager.h"
#include "game/shop/BaseApplovinAdsItem.h"
#include "platform/ads/MediationSdk.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

using game::AdsController;
using game::EAdsPlacement;
using game::EAdsShownResult;
using game::EAppEvent;

// Adds a second recorder to the analytics fixture: beside the journal of analytics calls, read by
// Param, it keeps the list of app events, read by Count. The ads are not started here, so a test
// can first change the network's settings or check what happens without a facade.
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
        // Searches from the newest call back, so a repeated event gives its latest value. A call
        // without the key is passed over, and an older one may answer instead. Values that are not
        // strings come back as JSON text, for example a true as "true".
        for (auto it = journal->calls.rbegin(); it != journal->calls.rend(); ++it) {
            if (it->name != name || !it->params) continue;
            for (auto& [k, v] : *it->params)
                if (k == key) return v.is_string() ? v.get<std::string>() : v.dump();
        }
        return "<none>";
    }
    int Count(EAppEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    std::vector<EAppEvent> events;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST(AdsShownResult, OnlyShownAndClickedEarnTheReward) {
    using game::EAdsShownResultExtension;
    EXPECT_TRUE(EAdsShownResultExtension::CanReward(EAdsShownResult::Shown));
    EXPECT_TRUE(EAdsShownResultExtension::CanReward(EAdsShownResult::Clicked));
    for (auto r : {EAdsShownResult::Unknown, EAdsShownResult::Skipped, EAdsShownResult::Failed})
        EXPECT_FALSE(EAdsShownResultExtension::CanReward(r)) << engine::EnumToString(r);
}

TEST(AdsPlacement, NamesAreTheAnalyticsWords) {
    // `default` is a C++ keyword, hence the underscore; the name that goes to analytics must not
    // carry it.
    EXPECT_EQ(engine::EnumToString(EAdsPlacement::default_), "default");
    EXPECT_EQ(engine::ParseEnumName<EAdsPlacement>("default"), EAdsPlacement::default_);
    // The numbers have gaps, so they are pinned here: 5 is a placement while 4 is not, and a
    // placement added or removed changes the count of 28.
    EXPECT_EQ(static_cast<int>(EAdsPlacement::rw_bubble_remove), 203);
    EXPECT_EQ(static_cast<int>(EAdsPlacement::interstitial_close_book), 5);
    EXPECT_EQ(engine::EnumEntries<EAdsPlacement>().size(), 28u);
    EXPECT_FALSE(engine::IsDefinedEnum(static_cast<EAdsPlacement>(4)));
}

TEST_F(AdsControllerTest, WithoutTheFacadeEveryRequestFailsAtOnce) {
    EXPECT_FALSE(AdsController::IsReadyRewardedAd(EAdsPlacement::rw_speed_up));
    std::vector<EAdsShownResult> results;
    // No adapter was created, so the answer comes inside the call: Failed is in the list before a
    // frame has run. That differs from a facade that has no ad ready, which returns false and
    // leaves the callback alone.
    EXPECT_FALSE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_speed_up, "gen01",
                                                  [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Failed});
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AdsController -> RewardedVideo"));
    EXPECT_FALSE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Param("video_ads_available", "result"), "<none>");

    // The diagnostic lines are gated; the banner needs a facade too.
    rt->logs().Clear();
    AdsController::EnableLogs = false;
    // A null callback is accepted on this failing path too. The log was cleared first, so the
    // warning from the request above cannot be mistaken for a new one.
    AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr);
    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, true);
    EXPECT_FALSE(rt->logs().Contains("AdsController -> RewardedVideo"));
    EXPECT_FALSE(AdsController::IsShowBanner());
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(true));
}

TEST_F(AdsControllerTest, AWatchedVideoAnswersOnceThroughTheDispatcher) {
    ads_test::StartAds(*rt);
    auto& network = platform::LocalAdNetwork::Instance();
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    std::vector<EAdsShownResult> results;
    EXPECT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_speed_up, "gen01",
                                                 [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_TRUE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_STARTED), 1);
    EXPECT_EQ(Param("video_ads_available", "placement"), "rw_speed_up");
    ASSERT_TRUE(network.Current());
    EXPECT_DOUBLE_EQ(network.SecondsLeft(), 15);
    // The countdown runs on real time; game time stopped changes nothing for a rewarded video.
    rt->RunFor(14.5);
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(network.Watch());
    EXPECT_TRUE(results.empty());  // never inside the call
    // The answer is queued and handed over on a later frame, so the callback does not run within
    // the network's own call.
    rt->Frames(3);
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Shown});
    EXPECT_FALSE(AdsController::IsShowVideoAd());
    EXPECT_EQ(Count(EAppEvent::Ads_Rewarded_Complete), 1);
    EXPECT_EQ(Param("video_ads_watch", "result"), "watched");
    ASSERT_EQ(AdsController::Results().size(), 1u);
    EXPECT_EQ(AdsController::Results()[0].placement, EAdsPlacement::rw_speed_up);
    // Passes the original end of the video (14.5 + 3 = 17.5 s), so a countdown left running after
    // Watch() would give a second answer here.
    rt->RunFor(3);
    EXPECT_EQ(results.size(), 1u);
    // The unit loaded the next ad.
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
}

// A click changes the result of a video that also reached its reward: clicked and watched gives
// Clicked, while clicked and closed early stays Skipped.
TEST_F(AdsControllerTest, OnlyAVideoThatReachedItsRewardPays) {
    // What the player does to the video on screen, and the result it gives.
    struct Case {
        const char* name;
        bool click;
        const char* then;
        EAdsShownResult result;
    };
    const Case cases[] = {
        {"watched", false, "watch", EAdsShownResult::Shown},
        {"clicked, then watched", true, "watch", EAdsShownResult::Clicked},
        {"closed early", false, "close", EAdsShownResult::Skipped},
        {"clicked, then closed early", true, "close", EAdsShownResult::Skipped},
        {"display failed", false, "fail", EAdsShownResult::Failed},
    };
    ads_test::StartAds(*rt);
    auto& network = platform::LocalAdNetwork::Instance();
    for (const Case& c : cases) {
        // Each round uses up the loaded ad, so the next one waits until the unit has loaded
        // another.
        ASSERT_TRUE(rt->RunUntil([] { return AdsController::IsReadyRewardedAd(EAdsPlacement::default_); })) << c.name;
        std::vector<EAdsShownResult> results;
        ASSERT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_energy, "",
                                                     [&](EAdsShownResult r) { results.push_back(r); }))
            << c.name;
        rt->Frames(2);
        rt->logs().Clear();
        if (c.click) network.Click();
        rt->Frames(2);
        // As a std::string the comparison looks at the text; two char pointers would compare
        // addresses.
        const std::string then = c.then;
        if (then == "watch") network.Watch();
        else if (then == "close") network.Close();
        else network.FailDisplay();
        rt->Frames(4);
        EXPECT_EQ(results, std::vector<EAdsShownResult>{c.result}) << c.name;
        if (c.click) EXPECT_TRUE(rt->logs().Contains("RewardedApplovinMAXAdsItem OnRewardedAdClickedEvent")) << c.name;
    }
}

// The adapter keeps one callback. The second request replaces it even though it returns false, so
// the first caller is not answered at all.
TEST_F(AdsControllerTest, TwoRequestsBeforeTheResultCallOnlyTheSecondOnce) {
    ads_test::StartAds(*rt);
    auto* adapter = ads_test::Adapter();
    ASSERT_NE(adapter, nullptr);
    int first = 0, second = 0;
    EXPECT_TRUE(adapter->ShowReward(EAdsPlacement::default_, [&](EAdsShownResult) { ++first; }));
    // The ad is on screen, so nothing is ready, but the later callback is the pending one.
    EXPECT_FALSE(adapter->ShowReward(EAdsPlacement::default_, [&](EAdsShownResult) { ++second; }));
    platform::LocalAdNetwork::Instance().Watch();
    rt->Frames(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A result no request waits for is dropped.
    platform::LocalAdNetwork::Instance().Raise(platform::AdFormat::Rewarded, platform::AdEvent::Hidden, "rewarded-unit");
    // The callback is let go once it has been called, so the extra Hidden event finds nobody to
    // answer and `second` stays at 1.
    rt->Frames(4);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsControllerTest, NetworkEventsFromAnotherThreadArriveOnTheMainThread) {
    ads_test::StartAds(*rt);
    std::vector<EAdsShownResult> results;
    ASSERT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", [&](EAdsShownResult r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        results.push_back(r);
    }));
    // Plays the part of an ad SDK that reports on its own thread. The reward is raised before
    // Hidden, so it is known when Hidden closes the request.
    std::thread sdk([] {
        auto& n = platform::LocalAdNetwork::Instance();
        n.Raise(platform::AdFormat::Rewarded, platform::AdEvent::RewardReceived, "rewarded-unit");
        n.Raise(platform::AdFormat::Rewarded, platform::AdEvent::Hidden, "rewarded-unit");
    });
    // Joining first means that both events have been raised, so the empty list below proves that
    // they wait for a frame and were not just late.
    sdk.join();
    EXPECT_TRUE(results.empty());
    rt->Frames(4);
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Shown});
}

TEST_F(AdsControllerTest, WithoutFillNothingIsReadyAndFailedLoadsBackOffUntilOneLoads) {
    auto& network = platform::LocalAdNetwork::Instance();
    auto settings = network.Settings();
    // Changed before the ads start, so the very first load already fails.
    settings.fillRewarded = false;
    settings.loadFailureCode = 204;
    network.ChangeSettings(settings);
    ads_test::StartAds(*rt);
    auto* item = dynamic_cast<game::BaseApplovinAdsItem*>(ads_test::Adapter()->Item(game::EAdsType::REWARDED_VIDEO));
    ASSERT_NE(item, nullptr);
    rt->Frames(3);
    EXPECT_EQ(item->RetryAttempt(), 1);
    EXPECT_TRUE(rt->logs().Contains("OnRewardedAdFailedEvent 204"));
    // A request that finds no ad: false, no callback, no event, the flag stays up.
    bool called = false;
    EXPECT_FALSE(AdsController::ShowRewardedVideo(EAdsPlacement::rw_energy, "", [&](EAdsShownResult) { called = true; }));
    EXPECT_EQ(Param("video_ads_available", "result"), "not_available");
    EXPECT_EQ(Count(EAppEvent::FULLSCREEN_ADS_STARTED), 0);
    EXPECT_TRUE(AdsController::IsShowVideoAd());
    // The waits grow 2, 4, 8, 16, 32, 64 and stay at 64 s of game time.
    for (int attempt = 1; attempt <= 7; ++attempt) {
        const double wait = game::BaseApplovinAdsItem::RetryDelay(attempt);
        // 2 to the power of the attempt, capped at the sixth: attempt 3 waits 8 s, attempts 6 and
        // 7 both wait 64 s.
        EXPECT_DOUBLE_EQ(wait, attempt >= 6 ? 64 : 1 << attempt);
        // Half a second short of the wait, the count must not have moved; the other half second
        // completes it, and the next failed load raises the count by one.
        rt->RunFor(wait - 0.5);
        EXPECT_EQ(item->RetryAttempt(), attempt) << attempt;
        rt->RunFor(0.5);
        EXPECT_EQ(item->RetryAttempt(), attempt + 1) << attempt;
    }
    // A load resets the count: the next failure waits 2 s again.
    settings = network.Settings();
    settings.fillRewarded = true;
    network.ChangeSettings(settings);
    // The loop ends at attempt 8 with its 64 s wait pending. Turning the fill on does not shorten
    // that wait, so the test runs just past it before it expects an ad.
    rt->RunFor(64.5);
    EXPECT_EQ(item->RetryAttempt(), 0);
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    EXPECT_FALSE(called);
}

TEST_F(AdsControllerTest, BeforeTheSdkStartsNothingIsReady) {
    // Scripted before Initialize(), so the SDK takes 5 s to come up: after 2 s nothing is ready,
    // after 7 s the rewarded ad is.
    platform::MediationSdk::Instance().ScriptInitializeDelay(5);
    auto configs = std::make_shared<game::AdsConfigs>();
    configs->AndroidKeys()._applovinRewarded = "rewarded-unit";
    configs->MarkLoaded();
    configs->Initialize();
    rt->RunFor(2);
    EXPECT_FALSE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    EXPECT_FALSE(AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr));
    // The interstitial and banner units without ids stay off, said once.
    rt->RunFor(5);
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    EXPECT_FALSE(AdsController::IsReadyInterstitialAd(EAdsPlacement::default_));
    EXPECT_EQ(rt->logs().Count("that unit stays off"), 1);
}

TEST_F(AdsControllerTest, TheKeyIsNeverLogged) {
    auto configs = std::make_shared<game::AdsConfigs>();
    configs->AndroidKeys()._applovinSDKKey = "sdk-key-SECRET";
    configs->MarkLoaded();
    configs->Initialize();
    rt->Frames(3);
    EXPECT_TRUE(rt->logs().Contains("key set = 'True'"));
    // Looks for the tail without its first letter, so a line that prints just the end of the key
    // is caught too.
    EXPECT_FALSE(rt->logs().Contains("ECRET"));
    EXPECT_TRUE(platform::LocalAdNetwork::Instance().HasSdkKey());
}

TEST_F(AdsControllerTest, AnInterstitialStopsGameTimeUntilItReportsOrFifteenSeconds) {
    ads_test::StartAds(*rt);
    auto& network = platform::LocalAdNetwork::Instance();
    std::vector<EAdsShownResult> results;
    ASSERT_TRUE(rt->RunUntil([] { return AdsController::IsReadyInterstitialAd(EAdsPlacement::default_); }));
    ASSERT_TRUE(AdsController::ShowInterstitial(EAdsPlacement::default_, [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(AdsController::IsTimeStopped());
    // It closes itself after its 5 s of real time: time runs again. (Frames: game time stands.)
    rt->Frames(330);
    // 330 frames at 60 a second are 5.5 s, just past the ad's own 5 s.
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Shown});
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(AdsController::IsShowVideoAd());

    // One that never reports back: time stands for exactly the 15 s safety wait.
    ASSERT_TRUE(rt->RunUntil([] { return AdsController::IsReadyInterstitialAd(EAdsPlacement::default_); }));
    network.SetNoHide();
    ASSERT_TRUE(AdsController::ShowInterstitial(EAdsPlacement::default_, [&](EAdsShownResult r) { results.push_back(r); }));
    rt->Frames(600);
    EXPECT_FALSE(network.Current());  // it left the screen at its end without a word
    // 600 + 285 = 885 frames are 14.75 s, so time still stands. Thirty more make 915 frames, or
    // 15.25 s, and the 15 s wait is over.
    rt->Frames(285);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    rt->Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The safety wait gives the time back but does not answer the request, so the count is still
    // the 1 from the first ad.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(AdsController::IsShowVideoAd());  // still outstanding
    // A late result resumes nothing and still completes the request.
    network.Raise(platform::AdFormat::Interstitial, platform::AdEvent::Hidden, "inter-unit");
    rt->Frames(4);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(AdsController::IsShowVideoAd());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(AdsControllerTest, ADevelopmentRunAnswersEachRequestOnce) {
    ads_test::StartAds(*rt);
    // With this flag the facade answers by itself and the network shows nothing. EditorAdsResult
    // stands for the wanted outcome, and setting it to Failed also makes readiness false, as the
    // last lines check.
    AdsController::DevelopmentRun = true;
    std::vector<EAdsShownResult> results;
    EXPECT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", [&](EAdsShownResult r) { results.push_back(r); }));
    EXPECT_FALSE(platform::LocalAdNetwork::Instance().Current());  // the adapter is not asked
    rt->RunFor(3);
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Shown});
    AdsController::EditorAdsResult = EAdsShownResult::Failed;
    EXPECT_FALSE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
}

TEST_F(AdsControllerTest, AResultOutsideTheEnumerationReadsAsUnknown) {
    // An adapter that accepts a rewarded request and keeps its callback, so the test can answer
    // with whatever number it likes. Its interstitial and banner methods report that they have
    // nothing to show.
    struct OddAdapter : game::BaseAdsAdapter {
        ShownCallback pending;
        void Initialize() override {}
        bool CanInterstitial(EAdsPlacement) override { return false; }
        bool ShowInterstitial(EAdsPlacement, ShownCallback) override { return false; }
        bool CanReward(EAdsPlacement) override { return true; }
        bool ShowReward(EAdsPlacement, ShownCallback c) override {
            pending = std::move(c);
            return true;
        }
        bool CanBanner(EAdsPlacement) override { return false; }
        bool ShowBanner(EAdsPlacement, ShownCallback) override { return false; }
        void HideBanner() override {}
    };
    auto owned = std::make_unique<OddAdapter>();
    // Taken before the move: the facade becomes the owner of the adapter, and this pointer is the
    // test's way back to it.
    OddAdapter* adapter = owned.get();
    AdsController::Create(std::move(owned));
    std::vector<EAdsShownResult> results;
    AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", [&](EAdsShownResult r) { results.push_back(r); });
    // 7 is not an enumerator, and the cast does not check that. The facade turns it into Unknown,
    // which earns no reward.
    adapter->pending(static_cast<EAdsShownResult>(7));
    EXPECT_EQ(results, std::vector<EAdsShownResult>{EAdsShownResult::Unknown});
}

TEST_F(AdsControllerTest, TheSecondAdapterSaysEverythingIsReadyAndNeverPays) {
    AdsController::Create(game::AppodealAdsManager::Make("app-key", false));
    bool called = false;
    EXPECT_TRUE(AdsController::IsReadyRewardedAd(EAdsPlacement::default_));
    EXPECT_TRUE(AdsController::IsReadyInterstitialAd(EAdsPlacement::default_));
    EXPECT_TRUE(AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", [&](EAdsShownResult) { called = true; }));
    rt->RunFor(20);
    EXPECT_FALSE(called);
    auto* second = dynamic_cast<game::AppodealAdsManager*>(AdsController::Adapter());
    ASSERT_NE(second, nullptr);
    // This direct call is refused in two ways: it returns false, and the callback gets Failed.
    // Frames run before `called` is checked, so the answer need not come inside the call.
    EXPECT_FALSE(second->ShowAds(128, EAdsPlacement::default_, [&](EAdsShownResult r) {
        EXPECT_EQ(r, EAdsShownResult::Failed);
        called = true;
    }));
    rt->Frames(2);
    EXPECT_TRUE(called);
}

TEST_F(AdsControllerTest, BannerStatesAndTheirNotifications) {
    ads_test::StartAds(*rt);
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
    // Shown and hidden hold at the same time: the first is the switch, the second a temporary
    // state on top of it. Showing again clears the second without a notification, because the
    // switch did not move.
    EXPECT_TRUE(AdsController::IsShowBanner());
    EXPECT_TRUE(AdsController::IsHideBanner());
    AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, false);
    EXPECT_FALSE(AdsController::IsHideBanner());
    EXPECT_EQ(shown, std::vector<bool>{true});

    // The banner check switches it off, always answers false, and stores the switch once.
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(true));
    EXPECT_FALSE(AdsController::IsShowBanner());
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    // The default passed is the opposite of the expected value, here and in the later check, so a
    // key that was not stored would fail.
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::ads_banner_active, false));
    game::PrefsManager::SetBool(game::EPrefsKey::ads_banner_active, false);
    EXPECT_FALSE(AdsController::CheckShowAdsBanner(false));
    EXPECT_FALSE(game::PrefsManager::GetBool(game::EPrefsKey::ads_banner_active, true));
    EXPECT_EQ(shown.size(), 2u);
}

// The expected values fit 50 units scaled by dpi / 160, plus 3, taken to a whole pixel: 480 dpi
// gives 3 x 50 + 3 = 153, and 100 dpi gives 31.25 + 3 = 34.25, so 34.
TEST_F(AdsControllerTest, BannerHeightFollowsTheScreenDensity) {
    auto& screen = rt->runtime().Service<engine::ScreenState>();
    struct Case {
        float dpi;
        float pixels;
    };
    for (const Case& c : {Case{160, 53}, Case{480, 153}, Case{320, 103}, Case{100, 34}}) {
        // Changed on the live screen state, so the height has to be worked out from the current
        // density and not remembered from an earlier call.
        screen.dpi = c.dpi;
        EXPECT_FLOAT_EQ(AdsController::GetBannerHeight(), c.pixels) << c.dpi;
    }
}

}  // namespace
