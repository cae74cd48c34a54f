/*
 * Switches event reporting on and passes reported events to a JsonlEventLog. The registered
 * template adds an EventTrackerActivation, whose Awake calls Activate; until then reports are
 * dropped. The device id takes another path: it is answered through the main thread's dispatcher,
 * with an error instead of an id before activation.
 */
#include "platform/analytics/EventTrackerSdk.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "platform/analytics/AnalyticsLifecycle.h"

namespace platform {

EventTrackerSdk& EventTrackerSdk::Instance() { return engine::Runtime::Current().Service<EventTrackerSdk>(); }

EventTrackerSdk* EventTrackerSdk::Find() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Singletons().Find<EventTrackerSdk>();
}

void EventTrackerSdk::EnsureActivationTemplate(engine::Resources& resources, const std::string& path) {
    if (path.empty() || resources.HasPrefab(path)) return;
    resources.RegisterPrefab(path, [](engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("EventTrackerActivation", parent);
        go->AddComponent<EventTrackerActivation>();
        return go;
    });
}

void EventTrackerSdk::Activate() {
    if (_activated) return;
    // Set before Ensure, so a call that leads back here returns at once.
    _activated = true;
    AnalyticsLifecycle::Ensure();
}

void EventTrackerSdk::ReportEvent(const std::string& name) {
    // An event reported before activation is neither buffered nor counted in _reported.
    if (!_activated) return;
    ++_reported;
    _log.Append(name, nullptr);
}

void EventTrackerSdk::ReportEvent(const std::string& name, const EventParams& params) {
    if (!_activated) return;
    ++_reported;
    _log.Append(name, &params);
}

void EventTrackerSdk::RequestDeviceId(std::function<void(const std::string&, const std::string&)> done) {
    // Made once and then kept in memory, so later requests on this object get the same id.
    if (_deviceId.empty()) {
        // Its own random source: the game's seeded one must not move because of analytics.
        std::random_device rd;
        static constexpr char kHex[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) _deviceId.push_back(kHex[rd() % 16]);
    }
    // Both texts are copied into the posted call, which runs after these locals are gone.
    std::string id = _activated ? _deviceId : std::string();
    std::string error = _activated ? std::string() : std::string("not activated");
    engine::Runtime::Current().MainThread().Post([done = std::move(done), id, error] {
        if (done) done(id, error);
    });
}

void EventTrackerActivation::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    EventTrackerSdk::Instance().Activate();
}

}  // namespace platform
