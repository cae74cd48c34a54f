/*
 * Sends events and purchases to the attribution SDK and takes its messages back in. The
 * constructor hooks a callback component to static handlers and then starts the SDK. Outgoing
 * calls are all turned into text maps and leave through one TrackEvent overload. Incoming
 * conversion data becomes a campaign event for another back-end, while app-open links go to
 * listeners or wait in a list.
 */
#include "game/online/AppsFlyerAnalyticsManagerCore.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "game/config/RemoteConfigConverters.h"
#include "game/online/AnalyticsController.h"
#include "platform/analytics/AttributionSdk.h"

namespace game {

namespace {

// The address of kToken identifies this class's subscriptions, since the static handlers have no
// object to serve as the owner.
struct CallbacksToken {};
const CallbacksToken kToken{};

}  // namespace

AppsFlyerAnalyticsManagerCore::AppsFlyerAnalyticsManagerCore(const std::string& devKey, const std::string& appId,
                                                             bool isDebug) {
    auto& s = S();
    // The component is shared state, so a second instance reuses it and does not subscribe again,
    // which would handle each message twice. The SDK setup below still runs for each instance.
    if (!s._appsFlyerTrackerCallbacks) {
        auto* go = engine::GameObject::Create("AppsFlyerTrackerCallbacks");
        engine::GameObject::DontDestroyOnLoad(go);
        auto* callbacks = go->AddComponent<AppsFlyerTrackerCallbacks>();
        s._appsFlyerTrackerCallbacks = engine::Ref<AppsFlyerTrackerCallbacks>(callbacks);
        callbacks->onReceiveConversionData.Add(&kToken, [](const std::string& d) { OnReceiveConversionData(d); });
        callbacks->onReceiveAppOpenAttribution.Add(&kToken, [](const std::string& l) { OnReceiveAppOpenAttribution(l); });
    }
    auto& sdk = platform::AttributionSdk::Instance();
    sdk.SetIsDebug(isDebug);
    engine::Ref<AppsFlyerTrackerCallbacks> receiver = s._appsFlyerTrackerCallbacks;
    platform::AttributionSdk::Callbacks callbacks;
    // The SDK keeps the reference instead of a raw pointer; a message is dropped when the
    // reference gives null.
    callbacks.onConversionData = [receiver](const std::string& d) {
        if (auto* r = receiver.get()) r->onConversionDataSuccess(d);
    };
    callbacks.onAppOpenAttribution = [receiver](const std::string& l) {
        if (auto* r = receiver.get()) r->onAppOpenAttribution(l);
    };
    // The handlers are subscribed and the callbacks filled in before this call, so a message that
    // arrives during start-up already has a receiver.
    sdk.InitSDK(devKey, appId, std::move(callbacks));
    sdk.StartSDK();
}

void AppsFlyerAnalyticsManagerCore::TrackEvent(const std::string& eventName) {
    StringStringDictionary empty;
    // The typed pointer picks the text map overload; a bare nullptr would be ambiguous between the
    // two.
    TrackEvent(eventName, &empty);
}

void AppsFlyerAnalyticsManagerCore::TrackEvent(const std::string& eventName, const StringObjectDictionary* info) {
    StringStringDictionary values;
    // Null info is allowed and sends the event without parameters.
    if (info) values = StringDictionaryExtensions::ToStringString(*info);
    TrackEvent(eventName, &values);
}

void AppsFlyerAnalyticsManagerCore::TrackEvent(const std::string& eventName, const StringStringDictionary* values) {
    platform::TextParams params;
    if (values)
        for (auto& [k, v] : *values) params.emplace(std::string(k), std::string(v));
    platform::AttributionSdk::Instance().SendEvent(eventName, params);
}

// The transaction id is not sent. Each call reports a quantity of 1, so the amount stands for the
// whole purchase.
void AppsFlyerAnalyticsManagerCore::TrackPayment(const std::string& /*transactionId*/, const std::string& productId,
                                                 float amount, const std::string& currencyISOCode) {
    StringStringDictionary values;
    values.emplace("af_content_id", std::string(productId));
    values.emplace("af_revenue", RemoteConfigConverters::FloatValueConverter::Format(amount));
    values.emplace("af_currency", std::string(currencyISOCode));
    values.emplace("af_quantity", "1");
    TrackEvent("af_purchase", &values);
}

std::string AppsFlyerAnalyticsManagerCore::GetId() { return platform::AttributionSdk::Instance().GetAppsFlyerId(); }

void AppsFlyerAnalyticsManagerCore::OnReceiveConversionData(const std::string& conversionData) {
    if (conversionData.empty()) return;
    std::string campaign;
    try {
        auto doc = engine::JsonReader::Parse(conversionData);
        // Thrown here to share the catch below, which logs and returns, so malformed data tracks
        // nothing. A missing campaign is no error and just leaves the text empty.
        if (!doc.is_object()) throw std::runtime_error("the conversion data is not an object");
        if (auto it = doc.find("campaign"); it != doc.end()) {
            if (!it->is_string()) throw std::runtime_error("the campaign is not a text");
            campaign = it->get<std::string>();
            // Case is folded so that "Summer_Sale" and "summer_sale" count as one campaign.
            for (auto& c : campaign) c = engine::AsciiLower(c);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AppsFlyerAnalyticsManagerCore -> OnReceiveConversionData");
        return;
    }
    if (!campaign.empty()) AnalyticsController::TrackCampaign(campaign, EAnalyticsFlags::AppMetrica);
}

void AppsFlyerAnalyticsManagerCore::OnReceiveAppOpenAttribution(const std::string& link) {
    auto& s = S();
    // A link goes one way or the other, never both: with a listener it is not stored, and a stored
    // link is not replayed when a listener subscribes later.
    if (!s.onReceiveAppOpenAttribution.Empty()) s.onReceiveAppOpenAttribution.Invoke(link);
    else s.receivedAppOpenAttribution.push_back(link);
}

}  // namespace game
