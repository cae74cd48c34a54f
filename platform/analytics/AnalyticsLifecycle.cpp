/*
 * Hangs a component on an object that survives scene loads, so that pause, quit and destroy calls
 * flush both analytics back-ends. AttributionSdk calls Ensure at its start, and the Keeper
 * singleton remembers the component so that a repeated call makes no second object.
 */
#include "platform/analytics/AnalyticsLifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/EventTrackerSdk.h"

namespace platform {

namespace {
struct Keeper {
    engine::Ref<AnalyticsLifecycle> component;
};
}  // namespace

void AnalyticsLifecycle::Ensure() {
    auto& keeper = engine::Runtime::Current().Singletons().Get<Keeper>();
    if (keeper.component) return;
    auto* go = engine::GameObject::Create("AnalyticsLifecycle");
    engine::GameObject::DontDestroyOnLoad(go);
    keeper.component = engine::Ref<AnalyticsLifecycle>(go->AddComponent<AnalyticsLifecycle>());
}

void AnalyticsLifecycle::FlushAll() {
    // Find is used rather than Instance, so flushing skips a back-end that is not there.
    if (auto* e = EventTrackerSdk::Find()) e->SendEventsBuffer();
    if (auto* a = AttributionSdk::Find()) a->Flush();
}

void AnalyticsLifecycle::OnApplicationPause(bool paused) {
    if (paused) FlushAll();
}

void AnalyticsLifecycle::OnApplicationQuit() { FlushAll(); }

void AnalyticsLifecycle::OnDestroy() { FlushAll(); }

}  // namespace platform
