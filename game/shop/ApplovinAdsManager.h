#pragma once
// The mediation adapter in use: starts the mediation SDK, records the consent state it reports,
// owns one ad unit per type once the SDK has started, keeps one pending result callback per type
// and delivers each result through the main-thread dispatcher.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/shop/BaseAdsAdapter.h"
#include "game/shop/IApplovinAdsItem.h"

namespace game {

class AdsConfigs;

class ApplovinAdsManager : public BaseAdsAdapter {
public:
    // The SDK's consent-dialog state.
    enum class ConsentDialogStateKind : uint8_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

    // The key argument is not used: the key comes from the configuration.
    ApplovinAdsManager(const std::string& sdkKey, const AdsConfigs& adsConfigs, bool debug);
    ~ApplovinAdsManager() override;

    void Initialize() override;
    bool CanInterstitial(EAdsPlacement) override { return CanShowAd(EAdsType::INTERSTITIAL); }
    bool ShowInterstitial(EAdsPlacement placement, ShownCallback callback) override {
        return ShowShowAd(EAdsType::INTERSTITIAL, placement, std::move(callback));
    }
    bool CanReward(EAdsPlacement) override { return CanShowAd(EAdsType::REWARDED_VIDEO); }
    bool ShowReward(EAdsPlacement placement, ShownCallback callback) override {
        return ShowShowAd(EAdsType::REWARDED_VIDEO, placement, std::move(callback));
    }
    bool CanBanner(EAdsPlacement) override { return CanShowAd(EAdsType::BANNER); }
    // The facade's banner handler is never called.
    bool ShowBanner(EAdsPlacement placement, ShownCallback) override {
        return ShowShowAd(EAdsType::BANNER, placement, nullptr);
    }
    void HideBanner() override;

    IApplovinAdsItem* Item(EAdsType type) const;
    bool HasPendingCallback(EAdsType type) const { return _callbacks.count(type) > 0; }

    static engine::Event<>& OnInitialized() { return S().OnInitialized; }
    // The SDK started and the units exist.
    static bool IsInitialized() { return S().initialized; }
    // True once an adapter has asked the SDK to start.
    static bool IsSdkStarted() { return S().started; }
    // The debug flag the adapter was made with (the application root's developer flag).
    static bool IsDebug() { return S().debug; }
    static void SetDebug(bool debug) { S().debug = debug; }
    // Whether the SDK asks for a consent dialog: every state but "does not apply". Until the SDK
    // reports, the stand-in's default holds: consent does not apply.
    static bool ShouldShowGDPR() { return S().consentState != ConsentDialogStateKind::DoesNotApply; }
    static ConsentDialogStateKind ConsentDialogState() { return S().consentState; }
    static void SetConsentDialogState(ConsentDialogStateKind state) { S().consentState = state; }
    // The SDK's user-consent flag.
    static bool HaveConsent() { return S().haveConsent; }
    static void SetHaveConsent();

private:
    struct State {
        engine::Event<> OnInitialized;
        bool initialized = false;
        bool started = false;
        bool debug = false;
        bool haveConsent = false;
        ConsentDialogStateKind consentState = ConsentDialogStateKind::DoesNotApply;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }

    void OnInitialize();
    void CreateItems();
    void AddItem(std::unique_ptr<IApplovinAdsItem> item);
    bool CanShowAd(EAdsType type) const;
    bool ShowShowAd(EAdsType type, EAdsPlacement placement, ShownCallback callback);
    void OnAdDidLoad(EAdsType type, bool success, std::string error);
    void OnAdDidClick(EAdsType type);
    void OnAdShowResult(EAdsType type, EAdsShownResult result);
    void CheckCallback(EAdsType type, EAdsShownResult result);

    std::map<EAdsType, std::unique_ptr<IApplovinAdsItem>> _items;
    std::map<EAdsType, ShownCallback> _callbacks;
    std::string _inter, _rewarded, _banner, _sdkKey;
    bool _isDebug = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game

ENGINE_ENUM(game::ApplovinAdsManager::ConsentDialogStateKind, Unknown, Applies, DoesNotApply)
