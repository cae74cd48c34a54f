// The local ad network from a launched game, headless through the executable and the ads script
// commands: readiness and fill, an interstitial that stops game time until it closes or for 15 s
// of real time, the banner, and the consent state in the dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "e2e/ExecutableFixture.h"
#include "engine/render/Bitmap.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using e2e::ReadFile;

class AdsFlowTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    nlohmann::json PlayAndDump(const std::string& play) {
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "1", "--script", Script(play + "dump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        lastErr = r.err;
        last = nlohmann::json::parse(ReadFile(dump), nullptr, false);
        return last.is_object() && last.contains("ads") ? last["ads"] : nlohmann::json();
    }
    int Energy() const { return last["wallet"]["energy"].get<int>(); }
    bool Open(const std::string& popup) const {
        for (auto& p : last["popups"])
            if (p["name"] == popup) return true;
        return false;
    }
    nlohmann::json last;
    std::string lastErr;
    int dumps = 0;
};

TEST_F(AdsFlowTest, ReadinessFollowsFillAndTheSettingsAreKept) {
    auto ads = PlayAndDump("menu-play\nview field\nwait 2\n");
    ASSERT_TRUE(ads.is_object());
    EXPECT_TRUE(ads["started"].get<bool>());
    EXPECT_TRUE(ads["ready"]["rewarded"].get<bool>());
    EXPECT_TRUE(ads["ready"]["interstitial"].get<bool>());
    EXPECT_TRUE(ads["video"].is_null());
    EXPECT_FALSE(ads["isShowVideoAd"].get<bool>());
    EXPECT_TRUE(ads["consent"].contains("shouldShowGDPR"));

    // No fill is kept in ads.json: the next run has no rewarded ad either.
    PlayAndDump("ads fill rewarded off\nads latency 0\n");
    ads = PlayAndDump("menu-play\nview field\nwait 2\n");
    EXPECT_FALSE(ads["ready"]["rewarded"].get<bool>());
    EXPECT_TRUE(ads["ready"]["interstitial"].get<bool>());
}

TEST_F(AdsFlowTest, AnInterstitialStopsGameTimeUntilItClosesOrFifteenSeconds) {
    auto ads = PlayAndDump("menu-play\nview field\nwait 2\nads show interstitial\nframes 60\n");
    EXPECT_TRUE(ads["timeStopped"].get<bool>());
    EXPECT_EQ(ads["video"]["type"], "INTERSTITIAL");
    EXPECT_TRUE(ads["isShowVideoAd"].get<bool>());

    ads = PlayAndDump("menu-play\nview field\nwait 2\nads show interstitial\nframes 360\n");
    EXPECT_FALSE(ads["timeStopped"].get<bool>());
    ASSERT_EQ(ads["results"].size(), 1u);
    EXPECT_EQ(ads["results"][0]["result"], "Shown");

    // One that never reports hidden: the clock runs again after 15 s of real time (frames of 1/60 s;
    // a wait would count the stopped game time).
    ads = PlayAndDump("menu-play\nview field\nwait 2\nads no-hide\nads show interstitial\nframes 840\n");
    EXPECT_TRUE(ads["timeStopped"].get<bool>());
    ads = PlayAndDump("menu-play\nview field\nwait 2\nads no-hide\nads show interstitial\nframes 960\n");
    EXPECT_FALSE(ads["timeStopped"].get<bool>());
    EXPECT_TRUE(ads["results"].empty());
    EXPECT_TRUE(ads["isShowVideoAd"].get<bool>());
}

TEST_F(AdsFlowTest, TheBannerShowsAndHides) {
    auto ads = PlayAndDump("menu-play\nview field\nwait 2\nads show banner\n");
    EXPECT_TRUE(ads["banner"]["on"].get<bool>());
    EXPECT_TRUE(ads["banner"]["visible"].get<bool>());
    ads = PlayAndDump("menu-play\nview field\nwait 2\nads show banner\nads show hide-banner\n");
    EXPECT_FALSE(ads["banner"]["on"].get<bool>());
    EXPECT_FALSE(ads["banner"]["visible"].get<bool>());
}

constexpr const char* kEnergyPopup = "menu-play\nview field\nwait 2\nshop open energy\nwait 1\n";

TEST_F(AdsFlowTest, AWatchedVideoInTheEnergyPopupPaysOnceAndNothingElsePays) {
    PlayAndDump("menu-play\nview field\nwait 2\n");
    const int energy = Energy();
    // energy_rw_count is 20 in the shipped remote values.
    auto ads = PlayAndDump(std::string(kEnergyPopup) + "shop press ad\nwait 3\nads video watch\nwait 1\n");
    EXPECT_EQ(Energy(), energy + 20);
    ASSERT_EQ(ads["results"].size(), 1u);
    EXPECT_EQ(ads["results"][0]["placement"], "rw_shop_energy");
    EXPECT_EQ(ads["results"][0]["result"], "Shown");
    // A restart grants nothing more.
    PlayAndDump("menu-play\nview field\nwait 2\n");
    EXPECT_EQ(Energy(), energy + 20);

    // Closed early, clicked then closed, a display failure: nothing.
    ads = PlayAndDump(std::string(kEnergyPopup) + "shop press ad\nads video close\nwait 2\n" +
                      "shop press ad\nads video click\nads video close\nwait 2\n" +
                      "shop press ad\nads video fail\nwait 2\n");
    EXPECT_EQ(Energy(), energy + 20);
    ASSERT_EQ(ads["results"].size(), 3u);
    EXPECT_EQ(ads["results"][0]["result"], "Skipped");
    EXPECT_EQ(ads["results"][1]["result"], "Skipped");
    EXPECT_EQ(ads["results"][2]["result"], "Failed");

    // No fill: the button cannot be pressed.
    PlayAndDump("ads fill rewarded off\n");
    auto r = Exec({"--headless", "--data-dir", Data(), "--script", Script(std::string(kEnergyPopup) + "shop press ad\n")});
    EXPECT_NE(r.code, 0);
    PlayAndDump("menu-play\nview field\nwait 2\n");
    EXPECT_EQ(Energy(), energy + 20);
}

TEST_F(AdsFlowTest, TheVideoMidCountdownOverTheEnergyPopup) {
    const std::string shot = dir + "/video.png";
    PlayAndDump(std::string(kEnergyPopup) + "shop press ad\nframes 240\nscreenshot " + shot + "\n");
    auto bitmap = engine::Bitmap::LoadFile(shot);
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*bitmap, "ads_video_energy"));
}

constexpr const char* kToField = "menu-play\nview field\nwait 0.5\ndismiss-dialogues\nwait 2\n";
constexpr const char* kShopAd = "shop open regular\nwait 1\nshop press ad\nwait 1\nads video watch\nwait 2\n";

TEST_F(AdsFlowTest, AWatchedVideoInTheShopPaysEnergyClosesItAndCountsTowardsTodaysSix) {
    PlayAndDump(kToField);
    const int energy = Energy();
    auto ads = PlayAndDump(std::string(kToField) + kShopAd);
    EXPECT_EQ(Energy(), energy + 20);
    ASSERT_EQ(ads["results"].size(), 1u);
    EXPECT_EQ(ads["results"][0]["placement"], "rw_shop_energy");
    EXPECT_FALSE(Open("UIShopScreen")) << last["popups"];
    // A watched ad: the coins offer is not asked about.
    EXPECT_EQ(lastErr.find("CheckOnShopClosed"), std::string::npos);

    // Five more from the shop make today's six: the row is gone, here and in the energy popup.
    std::string five = kToField;
    for (int i = 0; i < 5; ++i) five += kShopAd;
    PlayAndDump(five);
    EXPECT_EQ(Energy(), energy + 120);
    for (const char* popup : {"regular", "energy"}) {
        auto r = Exec({"--headless", "--data-dir", Data(), "--script",
                       Script(std::string(kToField) + "shop open " + popup + "\nwait 1\nshop press ad\n")});
        EXPECT_NE(r.code, 0) << popup;
    }
}

TEST_F(AdsFlowTest, TheShopClosedWithoutAnAdAsksWhetherTheCoinsOfferCouldFollow) {
    PlayAndDump(std::string(kToField) + "shop open regular\nwait 1\nshop press close\nwait 1\n");
    ASSERT_GE(last["wallet"]["coins"].get<int>(), 50);
    EXPECT_NE(lastErr.find("CheckOnShopClosed -> shop = 'regular_shop' canShow = 'false'"), std::string::npos);
    // Below 50 coins (spent on energy) with an ad ready it could: only said, nothing opens it.
    PlayAndDump(std::string(kToField) + "shop open objects\nwait 1\nshop press close\nwait 1\n" +
                "shop open regular\nwait 1\nshop press coins2energy1\nwait 1\nshop press close\nwait 1\n");
    ASSERT_LT(last["wallet"]["coins"].get<int>(), 50);
    EXPECT_NE(lastErr.find("CheckOnShopClosed -> shop = 'object_shop' canShow = 'false'"), std::string::npos);
    EXPECT_NE(lastErr.find("CheckOnShopClosed -> shop = 'regular_shop' canShow = 'true'"), std::string::npos);
    EXPECT_FALSE(Open("UIRewardedAdsOfferScreen"));
}

TEST_F(AdsFlowTest, AVideoCommandWithoutAnAdOnScreenFails) {
    auto r = Exec({"--headless", "--data-dir", Data(), "--script", Script("menu-play\nads video watch\n")});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("no ad on screen"), std::string::npos);
    r = Exec({"--headless", "--data-dir", Data(), "--script", Script("ads fill video on\n")});
    EXPECT_NE(r.code, 0);
}

}  // namespace
