#pragma once
// The advertising facade: every advertisement the game asks for goes through these statics. Around
// the mediation adapter it adds the analytics of availability, start and result, the bus events of
// a full-screen ad, the flag that one is outstanding, the stop of game time while an interstitial
// plays (with a 15 s real-time safety wait) and the banner's states.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "game/shop/BaseAdsAdapter.h"
#include "game/shop/EAdsPlacement.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsShownResultExtension.h"
#include "game/shop/EAdsType.h"

namespace game {

class AdsController {
public:
    using ShownCallback = std::function<void(EAdsShownResult)>;

    static constexpr double InterstitialSafetySeconds = 15;
    static constexpr double DevelopmentAnswerSeconds = 1;

    // Gates the facade's own diagnostic lines (the developer overlay toggles it).
    static inline engine::StaticValue<bool> EnableLogs{true};
    // A development run answers every show itself (EditorAdsResult, a second later) without asking
    // the adapter. It is a switch for tests and the developer tools only: the game is never one.
    static inline engine::StaticValue<bool> DevelopmentRun{false};
    static inline engine::StaticValue<EAdsShownResult> EditorAdsResult{EAdsShownResult::Shown};

    // True from the moment a full-screen advertisement is asked to show until its result arrives.
    static bool IsShowVideoAd() { return _isShowVideoAd.Get(); }
    static void SetIsShowVideoAd(bool value) { _isShowVideoAd = value; }

    static bool HasInstance() { return Statics().instance != nullptr; }
    static bool IsInitialized() { return HasInstance() && Statics().instance->_adsAdapter != nullptr; }
    // Makes the facade over `adapter` once: it starts the adapter, then checks the banner. A second
    // call keeps the first facade.
    static AdsController* Create(std::unique_ptr<BaseAdsAdapter> adapter);
    static BaseAdsAdapter* Adapter() { return HasInstance() ? Statics().instance->_adsAdapter.get() : nullptr; }
    static bool IsDevelopmentRun() { return DevelopmentRun.Get(); }

    static bool ShowInterstitial(EAdsPlacement placement, ShownCallback callback, bool sendSuccessGameEvent = true);
    static bool IsReadyInterstitialAd(EAdsPlacement placement);
    static bool IsReadyRewardedAd(EAdsPlacement placement);
    static bool IsReadyBannerAd(EAdsPlacement placement);
    // False (callback with Failed) without facade; a request that finds no ad never calls back.
    static bool ShowRewardedVideo(EAdsPlacement placement, const std::string& itemId, ShownCallback callback,
                                  bool sendSuccessGameEvent = true);

    // Banner switched on, temporarily hidden, or switched on but not shown yet.
    static bool IsShowBanner() { return Statics().isShowBanner; }
    static bool IsHideBanner() { return Statics().isHideBanner; }
    static bool NeedShowBanner() { return Statics().needShowBanner; }
    static bool IsBannerHidden() { return IsHideBanner(); }
    static void ShowBanner(EAdsPlacement placement, bool sendGameEvent);
    static void HideBanner(bool sendGameEvent);
    // The game never switches the banner on by itself: with a facade, hides it when allowed; answers false.
    static bool CheckShowAdsBanner(bool canShowHide);
    // Pixels: round(dpi * 50 / 160) + 3.
    static float GetBannerHeight();

    // Game time stands still (an interstitial plays and neither its result nor the safety wait came).
    static bool IsTimeStopped() { return static_cast<bool>(Statics().waitFinishAdsRoutine); }

    // The full-screen request that was shown and waits for its result.
    struct Request {
        EAdsType type;
        EAdsPlacement placement;
    };
    static std::optional<Request> ShowingRequest() { return Statics().showing; }
    // Every result delivered to a caller in this run, in order.
    struct Delivered {
        EAdsType type;
        EAdsPlacement placement;
        EAdsShownResult result;
    };
    static const std::vector<Delivered>& Results() { return Statics().results; }

    // Raised when an advertisement opens, closes and loads.
    static engine::Event<EAdsType>& onAdOpening() { return Statics().onAdOpening; }
    static engine::Event<EAdsType>& onAdClosed() { return Statics().onAdClosed; }
    static engine::Event<EAdsType>& onAdLoaded() { return Statics().onAdLoaded; }
    // Banner switched on (true) or off (false).
    static engine::Event<bool>& onBannerShow() { return Statics().onBannerShow; }

    template <class... Args>
    static void LogFormat(std::string_view templ, Args&&... args) {
        if (EnableLogs.Get()) engine::Log::Info(templ, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view templ, Args&&... args) {
        if (EnableLogs.Get()) engine::Log::Warning(templ, std::forward<Args>(args)...);
    }
    static void Log(std::string_view message) { LogFormat(message); }
    static void LogWarning(std::string_view message) { LogWarningFormat(message); }

    ~AdsController();

private:
    explicit AdsController(std::unique_ptr<BaseAdsAdapter> adsAdapter);

    struct StaticState {
        engine::Event<EAdsType> onAdOpening;
        engine::Event<EAdsType> onAdClosed;
        engine::Event<EAdsType> onAdLoaded;
        engine::Event<bool> onBannerShow;
        std::unique_ptr<AdsController> instance;
        bool isShowBanner = false;
        bool isHideBanner = false;
        bool needShowBanner = false;
        engine::RoutineHandle waitFinishAdsRoutine;
        std::optional<Request> showing;
        std::vector<Delivered> results;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    void OnAdsOpened(EAdsType type);
    void OnAdsClosed(EAdsType type);
    void OnAdLoaded(EAdsType type);
    static void CompleteInterstitial(EAdsPlacement placement, EAdsShownResult result, const ShownCallback& callback,
                                     bool sendSuccessGameEvent);
    static void CompleteRewardedVideo(EAdsPlacement placement, EAdsShownResult result, const ShownCallback& callback,
                                      bool sendSuccessGameEvent);
    static void Record(EAdsType type, EAdsPlacement placement, EAdsShownResult result);
    static void StartWaitAds(double seconds);
    static void StopWaitAds();

    std::unique_ptr<BaseAdsAdapter> _adsAdapter;
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
