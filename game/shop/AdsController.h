#pragma once
// Stand-in: the advertising facade: every advertisement the game asks for goes through these
// statics. The mediation SDK here has no ad units, so every run is a development run: a rewarded
// video answers with EditorAdsResult a second later and the banner always shows.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "game/shop/EAdsPlacement.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsShownResultExtension.h"
#include "game/shop/EAdsType.h"

namespace game {

class AdsController {
public:
    using ShownCallback = std::function<void(EAdsShownResult)>;

    // Gates the facade's own diagnostic lines (the developer overlay toggles it).
    static inline engine::StaticValue<bool> EnableLogs{true};
    // The answer of every show in a development run.
    static inline engine::StaticValue<EAdsShownResult> EditorAdsResult{EAdsShownResult::Shown};

    // True from the moment a full-screen advertisement is asked to show until its result arrives.
    static bool IsShowVideoAd() { return _isShowVideoAd.Get(); }
    static void SetIsShowVideoAd(bool value) { _isShowVideoAd = value; }

    static bool HasInstance() { return Statics().created; }
    // Made by AdsConfigs::Initialize; a second call keeps the first.
    static void CreateInstance(bool debug);
    static bool IsDebug() { return Statics().debug; }
    // No ad units exist in this build: the facade always behaves as in the editor.
    static bool IsDevelopmentRun() { return true; }

    static bool IsReadyRewardedAd(EAdsPlacement placement);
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

    // Raised when an advertisement opens and when it closes.
    static engine::Event<EAdsType>& onAdOpening() { return Statics().onAdOpening; }
    static engine::Event<EAdsType>& onAdClosed() { return Statics().onAdClosed; }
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

private:
    struct StaticState {
        engine::Event<EAdsType> onAdOpening;
        engine::Event<EAdsType> onAdClosed;
        engine::Event<bool> onBannerShow;
        bool created = false;
        bool debug = false;
        bool isShowBanner = false;
        bool isHideBanner = false;
        bool needShowBanner = false;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static void CompleteRewardedVideo(EAdsPlacement placement, EAdsShownResult result, const ShownCallback& callback,
                                      bool sendSuccessGameEvent);
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
