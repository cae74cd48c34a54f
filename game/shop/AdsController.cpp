/*
 * Carries each advertisement request from the game to the adapter and its result back to the
 * caller. A full-screen show reports availability, passes a handler to the adapter or to a delayed
 * development answer, and marks the request as showing; the handler later ends in a Complete
 * method, which clears the flag, records the result and calls the caller. Interstitials also stop
 * game time until the result or a safety timeout. The banner is driven by three flags, and an
 * adapter load event retries a show that failed. All this state is per runtime and shared by the
 * static methods.
 */
#include "game/shop/AdsController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A value outside the enumeration reads as Unknown.
EAdsShownResult Known(EAdsShownResult result) {
    // Clicked serves as the upper bound, so an enumerator added after it would be turned into
    // Unknown here.
    const int v = static_cast<int>(result);
    return v >= 0 && v <= static_cast<int>(EAdsShownResult::Clicked) ? result : EAdsShownResult::Unknown;
}

// Waits in real time, so it still fires while StartWaitAds holds the time scale at 0. The function
// is taken by value because the coroutine outlives the call that started it.
engine::Routine AfterRealSeconds(double seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

}  // namespace

AdsController::AdsController(std::unique_ptr<BaseAdsAdapter> adsAdapter) : _adsAdapter(std::move(adsAdapter)) {}

// Undoes the subscriptions made in Create. The adapter is still alive here, as members are
// destroyed after this body has run.
AdsController::~AdsController() {
    if (!_adsAdapter) return;
    _adsAdapter->onAdOpened.Remove(this, &AdsController::OnAdsOpened);
    _adsAdapter->onAdClosed.Remove(this, &AdsController::OnAdsClosed);
    _adsAdapter->onAdLoaded.Remove(this, &AdsController::OnAdLoaded);
}

AdsController* AdsController::Create(std::unique_ptr<BaseAdsAdapter> adapter) {
    auto& s = Statics();
    // On a repeated call the adapter passed in is destroyed on return, without having been
    // initialized.
    if (s.instance) return s.instance.get();
    s.instance.reset(new AdsController(std::move(adapter)));
    AdsController* self = s.instance.get();
    if (auto* a = self->_adsAdapter.get()) {
        // Subscribed before Initialize, so events the adapter raises while starting are not
        // missed. The instance is stored by then too, so handlers that check HasInstance see it.
        a->onAdOpened.Add(self, &AdsController::OnAdsOpened);
        a->onAdClosed.Add(self, &AdsController::OnAdsClosed);
        a->onAdLoaded.Add(self, &AdsController::OnAdLoaded);
        a->Initialize();
    }
    CheckShowAdsBanner(true);
    return self;
}

void AdsController::Record(EAdsType type, EAdsPlacement placement, EAdsShownResult result) {
    auto& s = Statics();
    s.results.push_back({type, placement, result});
    // Clears the request only when the type matches: a rewarded result leaves a showing
    // interstitial in place.
    if (s.showing && s.showing->type == type) s.showing.reset();
}

bool AdsController::IsReadyInterstitialAd(EAdsPlacement placement) {
    BaseAdsAdapter* a = Adapter();
    const bool result = a && a->CanInterstitial(placement);
    LogFormat("AdsManager -> IsReadyInterstitialAd -> result = '{0}'", BoolText(result));
    return result;
}

bool AdsController::IsReadyRewardedAd(EAdsPlacement placement) {
    BaseAdsAdapter* a = Adapter();
    // In a development run the configured answer decides: Shown means ready, any other value means
    // not ready.
    const bool result = IsDevelopmentRun() ? HasInstance() && EditorAdsResult.Get() == EAdsShownResult::Shown
                                           : a && a->CanReward(placement);
    LogFormat("AdsManager -> IsReadyRewardedAd -> result = '{0}'", BoolText(result));
    return result;
}

bool AdsController::IsReadyBannerAd(EAdsPlacement placement) {
    BaseAdsAdapter* a = Adapter();
    const bool result = a && a->CanBanner(placement);
    LogFormat("AdsManager -> IsReadyBannerAd -> result = '{0}'", BoolText(result));
    return result;
}

bool AdsController::ShowInterstitial(EAdsPlacement placement, ShownCallback callback, bool sendSuccessGameEvent) {
    if (!HasInstance()) {
        if (callback) callback(EAdsShownResult::Failed);
        engine::Log::Warning("AdsController -> ShowInterstitial");
        return false;
    }
    const std::string placementName = engine::EnumToString(placement);
    const bool development = IsDevelopmentRun();
    BaseAdsAdapter* a = Adapter();
    // A development run always counts as available here, whatever EditorAdsResult holds; the
    // rewarded counterpart requires Shown.
    const bool available = development || (a && a->CanInterstitial(placement));
    AnalyticsController::TrackVideoAdsAvailable(placementName, EAdsType::INTERSTITIAL, available,
                                                EAnalyticsFlags::AppMetrica);
    // Owns the callback, since the result can come long after this method has returned. Time is
    // restarted first, so the caller's callback runs with the game moving again.
    auto handler = [placement, callback = std::move(callback), sendSuccessGameEvent](EAdsShownResult result) {
        StopWaitAds();
        CompleteInterstitial(placement, Known(result), callback, sendSuccessGameEvent);
    };
    bool shown = false;
    if (development) {
        // The one answer of a development run: the adapter is not asked.
        shown = true;
        // Read now, so changing EditorAdsResult during the one-second delay does not affect this
        // request.
        const EAdsShownResult answer = EditorAdsResult.Get();
        RoutineExecutor::GlobalExecute(AfterRealSeconds(DevelopmentAnswerSeconds, [handler, answer] { handler(answer); }));
    } else if (available && a) {
        shown = a->ShowInterstitial(placement, handler);
    }
    AnalyticsController::TrackVideoAdsStart(placementName, EAdsType::INTERSTITIAL, shown, EAnalyticsFlags::AppMetrica);
    SetIsShowVideoAd(true);
    if (shown) {
        Statics().showing = Request{EAdsType::INTERSTITIAL, placement};
        AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_STARTED);
        engine::Log::Info("AdsController -> Show Interstitial");
        // The development wait of 2 s is longer than the 1 s answer delay, so the answer normally
        // ends it before the timeout does.
        StartWaitAds(development ? 2 : InterstitialSafetySeconds);
    }
    engine::Log::Warning("AdsController -> ShowInterstitial: {0}", BoolText(shown));
    return shown;
}

// The flag is cleared and the result recorded before the callback runs, so a callback that asks
// for another ad starts from a finished state.
void AdsController::CompleteInterstitial(EAdsPlacement placement, EAdsShownResult result,
                                         const ShownCallback& callback, bool sendSuccessGameEvent) {
    engine::Log::Info("AdsController -> Complete Interstitial: {0}", engine::EnumToString(result));
    SetIsShowVideoAd(false);
    Record(EAdsType::INTERSTITIAL, placement, result);
    if (sendSuccessGameEvent) AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_FINISHED);
    AnalyticsController::TrackVideoAdsFinish(engine::EnumToString(placement), EAdsType::INTERSTITIAL, result,
                                             EAnalyticsFlags::AppMetrica);
    if (callback) callback(result);
}

bool AdsController::ShowRewardedVideo(EAdsPlacement placement, const std::string& itemId, ShownCallback callback,
                                      bool sendSuccessGameEvent) {
    (void)itemId;  // travels with the request, the facade does not use it
    if (!HasInstance()) {
        if (callback) callback(EAdsShownResult::Failed);
        LogWarning("AdsController -> RewardedVideo");
        return false;
    }
    const std::string placementName = engine::EnumToString(placement);
    const bool development = IsDevelopmentRun();
    BaseAdsAdapter* a = Adapter();
    const bool available = development ? EditorAdsResult.Get() == EAdsShownResult::Shown : a && a->CanReward(placement);
    AnalyticsController::TrackVideoAdsAvailable(placementName, EAdsType::REWARDED_VIDEO, available,
                                                EAnalyticsFlags::AppMetrica);
    // Unlike the interstitial handler it does not call StopWaitAds, because a rewarded show does
    // not stop game time here.
    auto handler = [placement, callback = std::move(callback), sendSuccessGameEvent](EAdsShownResult result) {
        CompleteRewardedVideo(placement, Known(result), callback, sendSuccessGameEvent);
    };
    bool shown = false;
    if (development) {
        // One result per request: only the facade answers, a second later.
        shown = available;
        const EAdsShownResult answer = EditorAdsResult.Get();
        // Scheduled even when shown is false, so a configured failure also reaches the callback
        // after a second.
        RoutineExecutor::GlobalExecute(AfterRealSeconds(DevelopmentAnswerSeconds, [handler, answer] { handler(answer); }));
    } else if (available && a) {
        shown = a->ShowReward(placement, handler);
    }
    AnalyticsController::TrackVideoAdsStart(placementName, EAdsType::REWARDED_VIDEO, shown, EAnalyticsFlags::AppMetrica);
    SetIsShowVideoAd(true);
    if (shown) {
        Statics().showing = Request{EAdsType::REWARDED_VIDEO, placement};
        AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_STARTED);
        engine::Log::Info("AdsController -> ShowRewardedVideo: {0}", BoolText(true));
    } else {
        engine::Log::Warning("AdsController -> ShowRewardedVideo: {0}", BoolText(false));
    }
    return shown;
}

void AdsController::CompleteRewardedVideo(EAdsPlacement placement, EAdsShownResult result,
                                          const ShownCallback& callback, bool sendSuccessGameEvent) {
    LogFormat("AdsController -> Complete RewardedVideo: {0}", engine::EnumToString(result));
    SetIsShowVideoAd(false);
    Record(EAdsType::REWARDED_VIDEO, placement, result);
    if (sendSuccessGameEvent) AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_FINISHED);
    // Sent with every result and not covered by sendSuccessGameEvent; only the result given to the
    // callback tells the outcomes apart.
    AppEventsController::LogAction(EAppEvent::Ads_Rewarded_Complete);
    AnalyticsController::TrackVideoAdsFinish(engine::EnumToString(placement), EAdsType::REWARDED_VIDEO, result,
                                             EAnalyticsFlags::AppMetrica);
    if (callback) callback(result);
}

// Stops game time and starts the timeout that restarts it. The stored handle doubles as the mark
// that time is stopped, which IsTimeStopped and StopWaitAds test.
void AdsController::StartWaitAds(double seconds) {
    LogFormat("AdsManager -> StartWaitAds -> seconds = '{0}'", seconds);
    auto& s = Statics();
    // A wait still running is replaced; otherwise its earlier timeout would restart time during
    // the new ad.
    if (s.waitFinishAdsRoutine) RoutineExecutor::Stop(s.waitFinishAdsRoutine);
    s.waitFinishAdsRoutine = RoutineExecutor::GlobalExecute(AfterRealSeconds(seconds, [] { StopWaitAds(); }));
    engine::Time::set_timeScale(0);
}

// Reached from both the ad's result and the timeout; the second to arrive finds no handle and
// leaves the time scale alone. With a timeout at 15 s and a result at 20 s, time restarts at 15 s
// and the result is still delivered at 20 s.
void AdsController::StopWaitAds() {
    Log("AdsManager -> StopWaitAds");
    auto& s = Statics();
    if (!s.waitFinishAdsRoutine) return;
    engine::RoutineHandle wait = std::move(s.waitFinishAdsRoutine);
    // A moved-from handle need not be empty, so it is reset explicitly, and before Stop, so the
    // wait already counts as over.
    s.waitFinishAdsRoutine = {};
    RoutineExecutor::Stop(wait);
    engine::Time::set_timeScale(1);
}

void AdsController::ShowBanner(EAdsPlacement placement, bool sendGameEvent) {
    auto& s = Statics();
    // Skips only a banner that is on, not hidden and not waiting for a retry. A hidden or waiting
    // one passes and is asked for again.
    if (s.isShowBanner && !s.needShowBanner && !s.isHideBanner) return;
    if (!HasInstance()) {
        LogWarning("AdsManager -> ShowBanner");
        return;
    }
    // The flags change before the event and the adapter call, so listeners already see the new
    // state.
    s.isShowBanner = true;
    s.needShowBanner = false;
    s.isHideBanner = false;
    if (sendGameEvent) onBannerShow().Invoke(true);
    BaseAdsAdapter* a = Adapter();
    const bool shown = a && a->ShowBanner(placement, [](EAdsShownResult result) {
        LogFormat("AdsManager -> OnShowBanner: {0}", engine::EnumToString(result));
    });
    if (shown) {
        Log("AdsManager -> Show ShowBanner");
    } else {
        // The banner stays switched on but marked as waiting; OnAdLoaded tries again when a banner
        // has loaded.
        Statics().needShowBanner = true;
        LogWarningFormat("AdsManager -> ShowBanner: {0}", BoolText(false));
    }
}

// With sendGameEvent the banner is switched off and listeners are told. Without it the banner is
// only hidden: isShowBanner stays true, and a later ShowBanner brings it back because isHideBanner
// is set.
void AdsController::HideBanner(bool sendGameEvent) {
    auto& s = Statics();
    if (!s.isShowBanner) return;
    Log("AdsManager -> HideBanner");
    s.isHideBanner = true;
    if (sendGameEvent) {
        s.isShowBanner = false;
        onBannerShow().Invoke(false);
    }
    if (BaseAdsAdapter* a = Adapter()) a->HideBanner();
    // Drops a waiting retry, so a banner that loads later does not appear after being hidden.
    Statics().needShowBanner = false;
}

bool AdsController::CheckShowAdsBanner(bool canShowHide) {
    if (!HasInstance()) return false;
    // Written only when missing, so a stored value is left as it is.
    if (!PrefsManager::HasKey(EPrefsKey::ads_banner_active))
        PrefsManager::SetBool(EPrefsKey::ads_banner_active, true, false, true);
    Log("AdsManager -> CheckShowAdsBanner ->");
    const bool canShowAdsBanner = false;
    LogFormat("AdsManager -> CheckShowAdsBanner -> canShowAdsBanner = '{0}' canShowHide = '{1}'",
              BoolText(canShowAdsBanner), BoolText(canShowHide));
    // Does nothing when the banner is off, so Create can call this on a fresh state.
    if (canShowHide) HideBanner(true);
    return false;
}

float AdsController::GetBannerHeight() {
    const float dpi = engine::Runtime::Current().Service<engine::ScreenState>().dpi;
    // Halves go to the even neighbour, as the engine's own rounding does.
    return std::nearbyint(dpi * 50.f / 160.f) + 3.f;
}

// Passes the adapter's event on to the static one, so listeners need no access to the adapter and
// can subscribe before it exists.
void AdsController::OnAdsOpened(EAdsType type) {
    LogFormat("AdsManager -> OnAdsOpened -> adsType = '{0}'", engine::EnumToString(type));
    onAdOpening().Invoke(type);
}

void AdsController::OnAdsClosed(EAdsType type) {
    LogFormat("AdsManager -> OnAdsClosed -> adsType = '{0}'", engine::EnumToString(type));
    onAdClosed().Invoke(type);
}

void AdsController::OnAdLoaded(EAdsType type) {
    LogFormat("AdsManager -> OnAdLoaded -> adsType = '{0}'", engine::EnumToString(type));
    onAdLoaded().Invoke(type);
    auto& s = Statics();
    // Listeners hear of the load first, then a waiting banner is retried. The retry announces
    // onBannerShow(true) again, and if it fails too, needShowBanner is set once more for the next
    // load.
    if (type == EAdsType::BANNER && s.isShowBanner && s.needShowBanner) ShowBanner(EAdsPlacement::Banner_bot_test, true);
}

}  // namespace game
