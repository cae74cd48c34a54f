/*
 * Collects attribution events in a log that is flushed from outside, and hands scripted conversion
 * and link texts to the caller's callbacks. InitSDK stores the callbacks and should come before
 * StartSDK, which lets events through and posts the texts to the main thread.
 */
#include "platform/analytics/AttributionSdk.h"

#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/analytics/AnalyticsLifecycle.h"

namespace platform {

AttributionSdk& AttributionSdk::Instance() { return engine::Runtime::Current().Service<AttributionSdk>(); }

AttributionSdk* AttributionSdk::Find() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Singletons().Find<AttributionSdk>();
}

void AttributionSdk::InitSDK(const std::string& devKey, const std::string& appId, Callbacks callbacks) {
    _hasDevKey = !devKey.empty();
    _appId = appId;
    _callbacks = std::move(callbacks);
    if (!_hasDevKey) engine::Log::Warning("AttributionSdk -> InitSDK -> no developer key is set");
}

void AttributionSdk::StartSDK() {
    if (_started) return;
    _started = true;
    AnalyticsLifecycle::Ensure();
    auto& rt = engine::Runtime::Current();
    if (_conversionData) {
        // The exchange empties the slot and the job carries its own copy of the text; the callback
        // is looked up only when the job runs.
        std::string text = *std::exchange(_conversionData, std::nullopt);
        rt.MainThread().Post([this, text] {
            if (_callbacks.onConversionData) _callbacks.onConversionData(text);
        });
    }
    if (_appOpenLink) {
        std::string link = *std::exchange(_appOpenLink, std::nullopt);
        rt.MainThread().Post([this, link] {
            if (_callbacks.onAppOpenAttribution) _callbacks.onAppOpenAttribution(link);
        });
    }
}

void AttributionSdk::SendEvent(const std::string& name, const TextParams& values) {
    // Events sent before the start are dropped, not kept for later.
    if (!_started) return;
    _log.Append(name, values);
}

std::string AttributionSdk::GetAppsFlyerId() {
    if (_installId.empty()) {
        // Its own random source: the game's seeded one must not move because of analytics.
        std::random_device rd;
        int64_t ms = engine::Runtime::Current().Clock().NowUtc().ToUnixMs();
        // The cast comes before the shift so that one draw can fill the upper 32 bits: 1 above and
        // 2 below give 4294967298 after the dash. The result is stored, so later calls return the
        // same id.
        _installId = std::to_string(ms) + "-" + std::to_string(static_cast<uint64_t>(rd()) << 32 | rd());
    }
    return _installId;
}

}  // namespace platform
