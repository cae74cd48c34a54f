/*
 * Connects the ads facade to the mediation SDK. Initialize starts the SDK, whose answer reaches
 * OnInitialize; that records consent, raises the started event and creates the ad units. Shows
 * then go through ShowShowAd to the unit of that type, and its result event comes back through
 * CheckCallback to the waiting request. SDK and consent flags live in a State kept by the current
 * runtime, so the static queries work without an adapter pointer, while units and pending
 * callbacks belong to the adapter.
 */
#include "game/shop/ApplovinAdsManager.h"

#include "engine/core/Log.h"
#include "game/shop/AdsConfigs.h"
#include "game/shop/AdsController.h"
#include "game/shop/BannerApplovinAdsItem.h"
#include "game/shop/InterApplovinAdsItem.h"
#include "game/shop/RewardedApplovinAdsItem.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/MediationSdk.h"

namespace game {

ApplovinAdsManager::ApplovinAdsManager(const std::string&, const AdsConfigs& adsConfigs, bool debug)
    : _inter(adsConfigs.GetApplovinInter()),
      _rewarded(adsConfigs.GetApplovinRewarded()),
      _banner(adsConfigs.GetApplovinBanner()),
      _sdkKey(adsConfigs.GetApplovinSdkKey()),
      _isDebug(debug) {
    // Copied into the shared state so that the static IsDebug can answer; _isDebug remains this
    // adapter's own copy.
    S().debug = debug;
}

ApplovinAdsManager::~ApplovinAdsManager() = default;

void ApplovinAdsManager::Initialize() {
    auto& s = S();
    platform::LocalAdNetwork::Instance().SetSdkKey(_sdkKey);
    // Whether a key is set, never the key.
    AdsController::LogFormat("ApplovinMaxNetworkAdsAdapter -> CallInitizalize with key set = '{0}'",
                             _sdkKey.empty() ? "False" : "True");
    s.started = true;
    // The SDK's answer may come after the adapter has gone. The token dies with the adapter, so
    // the lock then fails and this is never touched.
    std::weak_ptr<bool> alive = _alive;
    platform::MediationSdk::Instance().Initialize([this, alive] {
        if (alive.lock()) OnInitialize();
    });
}

void ApplovinAdsManager::OnInitialize() {
    auto& st = S();
    auto& sdk = platform::MediationSdk::Instance();
    const int state = sdk.ConsentDialogState();
    // An SDK state that is neither "applies" nor "unknown" becomes DoesNotApply, the one value for
    // which ShouldShowGDPR is false.
    st.consentState = state == platform::MediationSdk::ConsentApplies   ? ConsentDialogStateKind::Applies
                      : state == platform::MediationSdk::ConsentUnknown ? ConsentDialogStateKind::Unknown
                                                                        : ConsentDialogStateKind::DoesNotApply;
    // Consent is only ever added here: if SetHaveConsent ran before the SDK answered, a false from
    // the SDK does not undo it.
    st.haveConsent = st.haveConsent || sdk.HasUserConsent();
    engine::Log::Info("ApplovinAdsManager -> OnInitialized");
    // Handlers run before the units exist: in them IsInitialized is still false on a first start
    // and Item returns null, but the consent state is already set.
    st.OnInitialized.Invoke();
    if (AdsController::EnableLogs.Get() || _isDebug)
        engine::Log::Info("ApplovinMaxNetworkAdsAdapter -> onInitialized ConsentDialogState:{0}",
                          engine::EnumToString(st.consentState));
    CreateItems();
    st.initialized = true;
}

void ApplovinAdsManager::SetHaveConsent() {
    engine::Log::Info("ApplovinAdsManager MaxSdk.SetHasUserConsent(true);");
    S().haveConsent = true;
    platform::MediationSdk::Instance().SetHasUserConsent(true);
}

void ApplovinAdsManager::CreateItems() {
    if (_inter.empty() || _banner.empty())
        engine::Log::Warning("ApplovinAdsManager -> CreateItems -> no unit id for{0}{1}: that unit stays off",
                             _inter.empty() ? " the interstitial" : "", _banner.empty() ? " the banner" : "");
    AddItem(std::make_unique<InterApplovinAdsItem>(_inter));
    AddItem(std::make_unique<RewardedApplovinAdsItem>(_rewarded));
    AddItem(std::make_unique<BannerApplovinAdsItem>(_banner));
}

void ApplovinAdsManager::AddItem(std::unique_ptr<IApplovinAdsItem> item) {
    const EAdsType type = item->AdsType();
    // The first unit of a type stays. A second one is destroyed on return, before any handler is
    // attached to it, so a repeated CreateItems leaves the existing units and their subscriptions
    // alone.
    if (_items.count(type)) return;
    // Each Remove before its Add keeps a handler from being attached twice, which would report one
    // result two times.
    item->onAdLoaded.Remove(this, &ApplovinAdsManager::OnAdDidLoad);
    item->onAdLoaded.Add(this, &ApplovinAdsManager::OnAdDidLoad);
    item->onAdClick.Remove(this, &ApplovinAdsManager::OnAdDidClick);
    item->onAdClick.Add(this, &ApplovinAdsManager::OnAdDidClick);
    item->onAdShowResult.Remove(this, &ApplovinAdsManager::OnAdShowResult);
    item->onAdShowResult.Add(this, &ApplovinAdsManager::OnAdShowResult);
    _items.emplace(type, std::move(item));
}

// The map keeps ownership; the pointer is null until CreateItems has added that type.
IApplovinAdsItem* ApplovinAdsManager::Item(EAdsType type) const {
    auto it = _items.find(type);
    return it == _items.end() ? nullptr : it->second.get();
}

void ApplovinAdsManager::HideBanner() {
    if (auto* banner = dynamic_cast<BannerApplovinAdsItem*>(Item(EAdsType::BANNER))) banner->HideBanner();
}

bool ApplovinAdsManager::CanShowAd(EAdsType type) const {
    auto* item = Item(type);
    return item && item->CanShow();
}

// Without a unit the answer is false and the callback is dropped unstored, so the caller has to
// act on the return value.
bool ApplovinAdsManager::ShowShowAd(EAdsType type, EAdsPlacement, ShownCallback callback) {
    auto* item = Item(type);
    if (!item) return false;
    // One pending callback per type: a later request replaces the earlier one.
    if (callback) _callbacks[type] = std::move(callback);
    // Show comes after the callback is stored, so a result raised during the call already finds
    // its request.
    return item->Show();
}

void ApplovinAdsManager::OnAdDidLoad(EAdsType type, bool success, std::string error) {
    AdsController::LogFormat("ApplovinMAXAdsAdapter -> OnAdDidLoad -> adsType = '{0}' success = '{1}' error='{2}'",
                             engine::EnumToString(type), success ? "True" : "False", error);
    // A failed load goes no further than the log; the base class hears of successful loads alone.
    if (success) OnAdLoaded(type);
}

void ApplovinAdsManager::OnAdDidClick(EAdsType type) {
    AdsController::LogFormat("ApplovinMAXAdsAdapter -> OnAdDidClick -> adsType = '{0}'", engine::EnumToString(type));
}

void ApplovinAdsManager::OnAdShowResult(EAdsType type, EAdsShownResult result) {
    AdsController::LogFormat("ApplovinMAXAdsAdapter -> OnAdShowResult -> adsType = '{0}' result = '{1}'",
                             engine::EnumToString(type), engine::EnumToString(result));
    CheckCallback(type, result);
}

void ApplovinAdsManager::CheckCallback(EAdsType type, EAdsShownResult result) {
    auto it = _callbacks.find(type);
    if (it == _callbacks.end()) return;  // no request waits for it: dropped
    // The entry is taken out before delivery, so one request gets at most one result, and a
    // callback that starts a new show can store its successor without this code erasing it.
    ShownCallback callback = std::move(it->second);
    _callbacks.erase(it);
    if (!engine::Runtime::HasCurrent()) return;
    // The posted job holds the callback and the result but not this, so it does not depend on the
    // adapter still existing.
    engine::Runtime::Current().MainThread().Post([callback = std::move(callback), result] { callback(result); });
}

}  // namespace game
