/*
 * An adapter with no network calls behind its shows: in a development run it claims that ads are
 * ready and shown, and otherwise it reports them as unavailable or failed. Requests pass from the
 * placement overloads to ShowAds by type, which stores the callback and settles it at once through
 * CheckCallback. Results and the opened, closed and loaded events are posted to the main-thread
 * dispatcher. The handlers at the end take the network's notices and, apart from the banner load,
 * just log them.
 */
#include "game/shop/AppodealAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppCallbacksManager.h"
#include "game/shop/AdsController.h"
#include "platform/analytics/AttributionSdk.h"

namespace game {

AppodealAdsManager::AppodealAdsManager(std::string appKey, bool debug) : _appKey(std::move(appKey)), _isDebug(debug) {
    // The handler outlives nothing: it asks whether the adapter still exists.
    std::weak_ptr<bool> alive = _alive;
    // The subscription is made only if the callbacks manager already exists; an adapter built
    // earlier gets no focus changes, as nothing here tries again.
    if (auto* callbacks = AppCallbacksManager::Instance())
        callbacks->onApplicationFocus.Add(this, [this, alive](bool hasFocus) {
            if (alive.lock()) OnAppFocus(hasFocus);
        });
}

AppodealAdsManager::~AppodealAdsManager() = default;

std::unique_ptr<BaseAdsAdapter> AppodealAdsManager::Make(const std::string& appKey, bool debug) {
    return std::make_unique<AppodealAdsManager>(appKey, debug);
}

// A development run announces the three types as loaded and returns before the remote reads below;
// outside it, no load is announced from here.
void AppodealAdsManager::Initialize() {
    if (AdsController::IsDevelopmentRun()) {
        OnAdLoaded(EAdsType::INTERSTITIAL);
        OnAdLoaded(EAdsType::REWARDED_VIDEO);
        OnAdLoaded(EAdsType::BANNER);
        return;
    }
    // Read as the network's start would, and used by nothing.
    (void)RemoteConfigController::GetValue<std::string>(ERemoteConfigKey::ab_group, std::string());
    (void)platform::AttributionSdk::Instance().GetAppsFlyerId();
}

// A non-empty remote text wins over the built-in name. If the placement has no remote key, or its
// remote text is empty, the built-in table is used, and a placement missing there too gives an
// empty string.
std::string AppodealAdsManager::GetPlacement(EAdsPlacement placement) {
    if (auto it = _remotePlacements.find(placement); it != _remotePlacements.end()) {
        std::string text = RemoteConfigController::GetValue<std::string>(it->second, std::string());
        if (!text.empty()) return text;
    }
    auto it = _placements.find(placement);
    return it == _placements.end() ? std::string() : it->second;
}

bool AppodealAdsManager::CanAds(int adType, EAdsPlacement placement) { return CanAds(adType, GetPlacement(placement)); }

// Neither the type nor the placement affects the answer; it depends on the kind of run alone.
bool AppodealAdsManager::CanAds(int, const std::string&) { return AdsController::IsDevelopmentRun(); }

bool AppodealAdsManager::ShowAds(int adType, EAdsPlacement placement, ShownCallback callback) {
    (void)GetPlacement(placement);
    // The empty name changes nothing, since the overload it goes to ignores that argument.
    return ShowAds(adType, std::string(), std::move(callback));
}

bool AppodealAdsManager::ShowAds(int adType, const std::string&, ShownCallback callback) {
    // Stored first because CheckCallback looks the callback up by type; it is taken out again
    // before this method returns, so no request is left pending.
    _callbacks[adType] = std::move(callback);
    // The return value and the result agree: true goes with Shown and false with Failed. A caller
    // that handles both will see the same failure twice.
    if (AdsController::IsDevelopmentRun()) {
        CheckCallback(adType, EAdsShownResult::Shown);
        return true;
    }
    CheckCallback(adType, EAdsShownResult::Failed);
    return false;
}

void AppodealAdsManager::CheckCallback(int adType, EAdsShownResult result) {
    auto it = _callbacks.find(adType);
    if (it == _callbacks.end()) return;
    ShownCallback callback = std::move(it->second);
    _callbacks.erase(it);
    // An empty callback is allowed and ends here. The test stands after the erase so that the
    // entry is gone even when nothing can be delivered; without a runtime the result is lost.
    if (!callback || !engine::Runtime::HasCurrent()) return;
    engine::Runtime::Current().MainThread().Post([callback = std::move(callback), result] { callback(result); });
}

// The liveness token is checked when the job runs, not when it is posted, because the adapter can
// be destroyed in between.
void AppodealAdsManager::OnAdOpened(EAdsType type) {
    if (!engine::Runtime::HasCurrent()) return;
    std::weak_ptr<bool> alive = _alive;
    engine::Runtime::Current().MainThread().Post([this, alive, type] {
        // The base class must be named: a plain OnAdOpened would find this method again and post
        // another job each time, without ever raising the event. The closed and loaded versions
        // below depend on the same thing.
        if (alive.lock()) BaseAdsAdapter::OnAdOpened(type);
    });
}

void AppodealAdsManager::OnAdClosed(EAdsType type) {
    if (!engine::Runtime::HasCurrent()) return;
    std::weak_ptr<bool> alive = _alive;
    engine::Runtime::Current().MainThread().Post([this, alive, type] {
        if (alive.lock()) BaseAdsAdapter::OnAdClosed(type);
    });
}

// Both Initialize and onBannerLoaded come through here, so their announcements are posted as well
// and are dropped if the adapter goes first.
void AppodealAdsManager::OnAdLoaded(EAdsType type) {
    if (!engine::Runtime::HasCurrent()) return;
    std::weak_ptr<bool> alive = _alive;
    engine::Runtime::Current().MainThread().Post([this, alive, type] {
        if (alive.lock()) BaseAdsAdapter::OnAdLoaded(type);
    });
}

// Logging is all this does: neither this notice nor the rewarded one raises the loaded event, so
// listeners learn nothing from them.
void AppodealAdsManager::onInterstitialLoaded(bool isPrecache) {
    AdsController::LogFormat("AppodealAdsManager -> onInterstitialLoaded: isPrecache = {0}", isPrecache);
}
void AppodealAdsManager::onInterstitialFailedToLoad() { AdsController::LogWarning("AppodealAdsManager -> onInterstitialFailedToLoad"); }
// A display failure reported here does not touch _callbacks; the request's result has already been
// settled in ShowAds.
void AppodealAdsManager::onInterstitialShowFailed() { AdsController::LogWarning("AppodealAdsManager -> onInterstitialShowFailed"); }
void AppodealAdsManager::onInterstitialShown() { AdsController::Log("AppodealAdsManager -> onInterstitialShown"); }
void AppodealAdsManager::onInterstitialClosed() { AdsController::Log("AppodealAdsManager -> onInterstitialClosed"); }
void AppodealAdsManager::onInterstitialClicked() { AdsController::Log("AppodealAdsManager -> onInterstitialClicked"); }
void AppodealAdsManager::onInterstitialExpired() { AdsController::LogWarning("AppodealAdsManager -> onInterstitialExpired"); }
void AppodealAdsManager::onRewardedVideoLoaded(bool precache) {
    AdsController::LogFormat("AppodealAdsManager -> onRewardedVideoLoaded: precache = {0}", precache);
}
void AppodealAdsManager::onRewardedVideoFailedToLoad() {
    AdsController::LogWarning("AppodealAdsManager -> onRewardedVideoFailedToLoad");
}
void AppodealAdsManager::onRewardedVideoShowFailed() { AdsController::LogWarning("AppodealAdsManager -> onRewardedVideoShowFailed"); }
void AppodealAdsManager::onRewardedVideoExpired() { AdsController::LogWarning("AppodealAdsManager -> onRewardedVideoExpired"); }
void AppodealAdsManager::onRewardedVideoShown() { AdsController::Log("AppodealAdsManager -> onRewardedVideoShown"); }
void AppodealAdsManager::onRewardedVideoClicked() { AdsController::Log("AppodealAdsManager -> onRewardedVideoClicked"); }
// The amount and name go into the log and nowhere else; no reward is granted from this notice.
void AppodealAdsManager::onRewardedVideoFinished(double amount, const std::string& name) {
    AdsController::LogFormat("AppodealAdsManager -> onRewardedVideoFinished: amount = {0}, name = {1}", amount, name);
}
// A false finished flag, meaning a video closed early, is not turned into a result for the caller.
void AppodealAdsManager::onRewardedVideoClosed(bool finished) {
    AdsController::LogFormat("AppodealAdsManager -> onRewardedVideoClosed: finished = {0}", finished);
}
void AppodealAdsManager::onBannerLoaded(int height, bool isPrecache) {
    engine::Log::Info("AppodealAdsManager -> onBannerLoaded: height = {0} isPrecache = {1}", height, isPrecache);
    // This is the one notice in the group that is passed on, which lets listeners of the base
    // class react to a loaded banner. The height is logged but not forwarded.
    OnAdLoaded(EAdsType::BANNER);
}
void AppodealAdsManager::onBannerFailedToLoad() { engine::Log::Warning("AppodealAdsManager -> onBannerFailedToLoad"); }
void AppodealAdsManager::onBannerShown() { engine::Log::Info("AppodealAdsManager -> onBannerShown"); }
void AppodealAdsManager::onBannerClicked() { engine::Log::Info("AppodealAdsManager -> onBannerClicked"); }
void AppodealAdsManager::onBannerExpired() { engine::Log::Info("AppodealAdsManager -> onBannerExpired"); }

}  // namespace game
