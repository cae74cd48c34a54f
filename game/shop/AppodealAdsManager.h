#pragma once
// A second mediation adapter, for another network that has no SDK here: every availability question
// answers yes, shows show nothing and never call back; its own ShowAds fails every request outside
// a development run. Only the developer tools' test scene makes it (Make); the game uses the other.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ERemoteConfigKey.h"
#include "game/shop/BaseAdsAdapter.h"

namespace game {

class AppodealAdsManager : public BaseAdsAdapter {
public:
    enum class EAdsGroup {
        NONE = 0, ALL = 1, ADMOB = 2, FACEBOOK = 3, ENGINE_NETWORK = 4,
        APLOVIN = 5, IRON_SOURCE = 6, APPODEAL = 7, YANDEX = 8, MY_TARGET = 9
    };

    AppodealAdsManager(std::string appKey, bool debug);
    ~AppodealAdsManager() override;
    // What the test scene calls: the adapter with the network's key and log mode.
    static std::unique_ptr<BaseAdsAdapter> Make(const std::string& appKey, bool debug);

    void Initialize() override;
    bool CanInterstitial(EAdsPlacement) override { return true; }
    bool ShowInterstitial(EAdsPlacement, ShownCallback) override { return true; }
    bool CanReward(EAdsPlacement) override { return true; }
    bool ShowReward(EAdsPlacement, ShownCallback) override { return true; }
    bool CanBanner(EAdsPlacement) override { return true; }
    bool ShowBanner(EAdsPlacement, ShownCallback) override { return true; }
    // Empty by design: there is no banner to hide.
    void HideBanner() override {}
    // Empty by design: nothing to configure or switch off without the network's SDK.
    void Configure() {}
    void DisableNetworks() {}

    static std::string GetPlacement(EAdsPlacement placement);
    bool CanAds(int adType, EAdsPlacement placement);
    bool CanAds(int adType, const std::string& placement);
    bool ShowAds(int adType, EAdsPlacement placement, ShownCallback callback);
    bool ShowAds(int adType, const std::string& placement, ShownCallback callback);
    bool HasPendingCallback(int adType) const { return _callbacks.count(adType) > 0; }

    void OnAdOpened(EAdsType type) override;
    void OnAdClosed(EAdsType type) override;
    void OnAdLoaded(EAdsType type) override;

    // The network SDK's listeners (nothing calls them): one log line each.
    void onInterstitialLoaded(bool isPrecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShowFailed();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onInterstitialClicked();
    void onInterstitialExpired();
    void onRewardedVideoLoaded(bool precache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShowFailed();
    void onRewardedVideoExpired();
    void onRewardedVideoShown();
    void onRewardedVideoClicked();
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoClosed(bool finished);
    void onBannerLoaded(int height, bool isPrecache);
    void onBannerFailedToLoad();
    void onBannerShown();
    void onBannerClicked();
    void onBannerExpired();

    static inline const std::map<EAdsPlacement, std::string> _placements{};
    static inline const std::map<EAdsPlacement, ERemoteConfigKey> _remotePlacements{};
    static inline const std::map<EAdsGroup, std::vector<std::string>> _adsGroups{{EAdsGroup::NONE, {}},
                                                                                {EAdsGroup::ALL, {}}};
    static inline const std::vector<std::string> _adsNetworks{"sd"};

private:
    void CheckCallback(int adType, EAdsShownResult result);
    // Empty by design: focus changes nothing here.
    void OnAppFocus(bool) {}

    std::map<int, ShownCallback> _callbacks;
    std::string _appKey;
    bool _isDebug = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
