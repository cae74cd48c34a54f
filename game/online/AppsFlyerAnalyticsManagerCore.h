/*
 * Declares a tracker whose instances hold no data of their own: the callback component, the link
 * event and the waiting links sit in one State per runtime. That is why the link functions are
 * static and work without an instance. A consumer of links reads the stored ones, clears them, and
 * subscribes for those still to come.
 */
#pragma once
// The attribution back-end: events as text maps, purchases as the event "af_purchase".
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/online/AppsFlyerTrackerCallbacks.h"
#include "game/online/IAnalyticsManagerCoreBase.h"
#include "game/online/IAnalyticsManagerEvent.h"
#include "game/online/IAnalyticsManagerPurchase.h"

namespace game {

class AppsFlyerAnalyticsManagerCore : public IAnalyticsManagerCoreBase,
                                      public IAnalyticsManagerEvent,
                                      public IAnalyticsManagerPurchase {
public:
    // The key is a secret of the build: it goes to the back-end and nowhere else.
    AppsFlyerAnalyticsManagerCore(const std::string& devKey, const std::string& appId, bool isDebug);

    EAnalyticsFlags Flag() const override { return EAnalyticsFlags::AppsFlyer; }
    std::string Name() const override { return "AppsFlyer"; }
    // True for every instance once one of them has created the component, as long as the reference
    // stays valid. It does not tell whether the SDK has answered.
    bool IsInitialized() const override { return static_cast<bool>(S()._appsFlyerTrackerCallbacks); }

    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const StringObjectDictionary* info) override;
    // Not part of the interfaces: the other event and payment calls end here, with the values
    // already turned into text. Null values send no parameters.
    void TrackEvent(const std::string& eventName, const StringStringDictionary* values);
    void TrackPayment(const std::string& transactionId, const std::string& productId, float amount,
                      const std::string& currencyISOCode) override;

    static std::string GetId();
    static engine::Event<const std::string&>& onReceiveAppOpenAttribution() { return S().onReceiveAppOpenAttribution; }
    // A reference to the live list: ClearReceivedAppOpenAttribution empties it, so copy what must
    // outlast the clear.
    static const std::vector<std::string>& GetReceivedAppOpenAttribution() { return S().receivedAppOpenAttribution; }
    static void ClearReceivedAppOpenAttribution() { S().receivedAppOpenAttribution.clear(); }
    static AppsFlyerTrackerCallbacks* TrackerCallbacks() { return S()._appsFlyerTrackerCallbacks.get(); }

    // The back-end's messages.
    static void OnReceiveConversionData(const std::string& conversionData);
    static void OnReceiveAppOpenAttribution(const std::string& link);

private:
    struct State {
        engine::Ref<AppsFlyerTrackerCallbacks> _appsFlyerTrackerCallbacks;
        engine::Event<const std::string&> onReceiveAppOpenAttribution;
        std::vector<std::string> receivedAppOpenAttribution;
    };
    // Looked up on each call, so the state follows the current runtime and a runtime must exist.
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
