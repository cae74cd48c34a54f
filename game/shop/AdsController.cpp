#include "game/shop/AdsController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/online/AnalyticsController.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

engine::Routine AnswerLater(double seconds, std::function<void()> answer) {
    co_await engine::WaitForSecondsRealtime(seconds);
    answer();
}

}  // namespace

void AdsController::CreateInstance(bool debug) {
    auto& s = Statics();
    if (s.created) return;
    s.created = true;
    s.debug = debug;
    // The facade starts the mediation adapter it sits on, then checks the banner.
    ApplovinAdsManager::Initialize();
    CheckShowAdsBanner(true);
}

bool AdsController::IsReadyRewardedAd(EAdsPlacement placement) {
    (void)placement;  // the adapter only names the ad by it
    bool result = HasInstance() && EditorAdsResult.Get() == EAdsShownResult::Shown;
    LogFormat("AdsManager -> IsReadyRewardedAd -> result = '{0}'", BoolText(result));
    return result;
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
    const EAdsShownResult editorResult = EditorAdsResult.Get();
    // Without ad units the adapter never shows: availability and the answer are the editor's.
    const bool available = editorResult == EAdsShownResult::Shown;
    AnalyticsController::TrackVideoAdsAvailable(placementName, EAdsType::REWARDED_VIDEO, available,
                                                EAnalyticsFlags::AppMetrica);
    const bool shown = IsDevelopmentRun() && editorResult == EAdsShownResult::Shown;
    AnalyticsController::TrackVideoAdsStart(placementName, EAdsType::REWARDED_VIDEO, shown, EAnalyticsFlags::AppMetrica);
    SetIsShowVideoAd(true);
    if (shown) {
        AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_STARTED);
        engine::Log::Info("AdsController -> ShowRewardedVideo: {0}", BoolText(true));
    } else {
        engine::Log::Warning("AdsController -> ShowRewardedVideo: {0}", BoolText(false));
    }
    if (IsDevelopmentRun()) {
        auto answer = [placement, editorResult, callback = std::move(callback), sendSuccessGameEvent] {
            CompleteRewardedVideo(placement, editorResult, callback, sendSuccessGameEvent);
        };
        RoutineExecutor::GlobalExecute(AnswerLater(1.0, std::move(answer)));
    }
    return shown;
}

void AdsController::CompleteRewardedVideo(EAdsPlacement placement, EAdsShownResult result,
                                          const ShownCallback& callback, bool sendSuccessGameEvent) {
    LogFormat("AdsController -> Complete RewardedVideo: {0}", engine::EnumToString(result));
    SetIsShowVideoAd(false);
    if (sendSuccessGameEvent) AppEventsController::LogAction(EAppEvent::FULLSCREEN_ADS_FINISHED);
    AppEventsController::LogAction(EAppEvent::Ads_Rewarded_Complete);
    AnalyticsController::TrackVideoAdsFinish(engine::EnumToString(placement), EAdsType::REWARDED_VIDEO, result,
                                             EAnalyticsFlags::AppMetrica);
    if (callback) callback(result);
}

void AdsController::ShowBanner(EAdsPlacement placement, bool sendGameEvent) {
    auto& s = Statics();
    if (s.isShowBanner && !s.needShowBanner && !s.isHideBanner) return;
    if (!s.created) {
        LogWarning("AdsManager -> ShowBanner");
        return;
    }
    s.isShowBanner = true;
    s.needShowBanner = false;
    s.isHideBanner = false;
    if (sendGameEvent) onBannerShow().Invoke(true);
    // The stand-in banner always shows at once (its handler only reports the result); waiting for a
    // banner to load comes with the mediation adapter's banner unit.
    (void)placement;
    LogFormat("AdsManager -> OnShowBanner: {0}", engine::EnumToString(EAdsShownResult::Shown));
    Log("AdsManager -> Show ShowBanner");
}

void AdsController::HideBanner(bool sendGameEvent) {
    auto& s = Statics();
    if (!s.isShowBanner) return;
    Log("AdsManager -> HideBanner");
    s.isHideBanner = true;
    if (sendGameEvent) {
        s.isShowBanner = false;
        onBannerShow().Invoke(false);
    }
    Statics().needShowBanner = false;
}

bool AdsController::CheckShowAdsBanner(bool canShowHide) {
    if (!HasInstance()) return false;
    if (!PrefsManager::HasKey(EPrefsKey::ads_banner_active))
        PrefsManager::SetBool(EPrefsKey::ads_banner_active, true, false, true);
    Log("AdsManager -> CheckShowAdsBanner ->");
    const bool canShowAdsBanner = false;
    LogFormat("AdsManager -> CheckShowAdsBanner -> canShowAdsBanner = '{0}' canShowHide = '{1}'",
              BoolText(canShowAdsBanner), BoolText(canShowHide));
    if (canShowHide) HideBanner(true);
    return false;
}

float AdsController::GetBannerHeight() {
    const float dpi = engine::Runtime::Current().Service<engine::ScreenState>().dpi;
    // Halves go to the even neighbour, as the engine's own rounding does.
    return std::nearbyint(dpi * 50.f / 160.f) + 3.f;
}

}  // namespace game
