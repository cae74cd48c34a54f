/*
 * Passes events on to the platform's event tracker and keeps the newest instance and the device id
 * in per-runtime state, where the static accessors read them.
 */
#include "game/online/YandexAppMetricaAnalyticsManagerCore.h"

#include "engine/core/Log.h"
#include "platform/analytics/EventTrackerSdk.h"

namespace game {

YandexAppMetricaAnalyticsManagerCore::YandexAppMetricaAnalyticsManagerCore(const std::string& templateName) {
    // Set before the early returns, so Instance() works even without an activation template.
    S().instance = this;
    if (templateName.empty()) return;
    auto& resources = engine::Runtime::Current().Assets();
    if (!resources.HasPrefab(templateName)) {
        engine::Log::Warning("YandexAppMetricaAnalyticsManagerCore -> no activation template at '{0}'", templateName);
        return;
    }
    resources.Instantiate(templateName);  // the back-end activates itself from this object
    // The answer goes into the shared state and captures no object, so it may arrive after this
    // back-end is gone.
    platform::EventTrackerSdk::Instance().RequestDeviceId([](const std::string& id, const std::string&) {
        if (!id.empty()) S()._deviceId = id;  // errors are ignored
    });
}

YandexAppMetricaAnalyticsManagerCore::~YandexAppMetricaAnalyticsManagerCore() {
    if (!engine::Runtime::HasCurrent()) return;
    // Clears the pointer only if it is still this one; a newer back-end stays registered.
    if (auto* s = engine::Runtime::Current().Singletons().Find<State>(); s && s->instance == this) s->instance = nullptr;
}

bool YandexAppMetricaAnalyticsManagerCore::IsInitialized() const {
    // Find may give null, which reads as not initialized.
    auto* sdk = platform::EventTrackerSdk::Find();
    return sdk && sdk->IsActivated();
}

void YandexAppMetricaAnalyticsManagerCore::TrackEvent(const std::string& eventName) {
    platform::EventTrackerSdk::Instance().ReportEvent(eventName);
}

void YandexAppMetricaAnalyticsManagerCore::TrackEvent(const std::string& eventName, const StringObjectDictionary* info) {
    if (!info) {
        TrackEvent(eventName);
        return;
    }
    platform::EventTrackerSdk::Instance().ReportEvent(eventName, *info);
}

void YandexAppMetricaAnalyticsManagerCore::SendEventsBuffer() { platform::EventTrackerSdk::Instance().SendEventsBuffer(); }

}  // namespace game
