/*
 * Fans analytics events and purchases out to the back-ends, and holds calls back while the list
 * they need is empty. Both TrackEvent overloads and TrackPayment first pass CheckCanSendEvent,
 * which either has the call queued as a closure or drains the queue ahead of it. What passes is
 * then gated by CanSendAnalytics and matched to each back-end by flags. Initialize fills the two
 * lists that decide between queueing and sending.
 */
#include "game/online/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/ApplicationController.h"
#include "game/dev/DevProperties.h"
#include "game/online/FacebookController.h"
#include "game/online/PlayFabController.h"

namespace game {

namespace {

// An ordered_json keeps the dictionary's own iteration order, where plain json would sort the
// keys. dump() throws on text that is not valid UTF-8, so callers wrap this in a try.
std::string MapToJson(const StringObjectDictionary& info) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (auto& [k, v] : info) o[k] = v;
    return o.dump();
}

}  // namespace

AnalyticsManager* AnalyticsManager::PlaceInScene(engine::Scene& scene) {
    auto* go = engine::GameObject::CreateInScene("AnalyticsManager", scene);
    return go->AddComponent<AnalyticsManager>();
}

void AnalyticsManager::OnWake() {
    SceneComponentSingleton::OnWake();
    // A component that is not the singleton instance stops here, before it loads configs or starts
    // the social SDKs a second time.
    if (!IsInstance()) return;
    if (!_analyticsConfigs) _analyticsConfigs = AnalyticsConfigs::Load();
    SetDontDestroy();
    InitializeSocial();
}

void AnalyticsManager::InitializeSocial() {
    // PlayFab starts from Facebook's completion callback, so it waits until that callback runs.
    FacebookController::Initialize([] { PlayFabController::InitializeIfEnable(); });
}

void AnalyticsManager::Initialize() {
    if (!_analyticsConfigs) _analyticsConfigs = AnalyticsConfigs::Load();
    Initialize(_analyticsConfigs->GetAnalytics());
}

void AnalyticsManager::Initialize(const std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>>& statManagers) {
    // Both lists hold raw pointers into objects owned by _managers, so they are emptied before the
    // assignment below can release the old back-ends.
    _eventsManagers.clear();
    _purchaseManagers.clear();
    _managers = statManagers;
    for (auto& m : _managers) {
        if (!m) continue;
        // A back-end that implements both interfaces lands in both lists; one that implements
        // neither stays owned but receives nothing. The core pointer is kept beside the cast one
        // for the flag test.
        if (auto* e = dynamic_cast<IAnalyticsManagerEvent*>(m.get())) _eventsManagers.emplace_back(m.get(), e);
        if (auto* p = dynamic_cast<IAnalyticsManagerPurchase*>(m.get())) _purchaseManagers.emplace_back(m.get(), p);
    }
}

bool AnalyticsManager::CanSendAnalytics() const {
    EDevAnalytics mode = DevProperties::DevAnalytics().Value();
    if (mode == EDevAnalytics::DISABLE) return false;
    if (mode == EDevAnalytics::ENABLE) return true;
    return !ApplicationController::DevUser();
}

bool AnalyticsManager::CheckCanSendEvent(const std::string& eventId, bool managersEmpty) {
    if (managersEmpty) {
        engine::Log::Warning("AnalyticsManager -> Cache event: {0}", eventId);
        return false;
    }
    // Draining before returning true sends the older calls ahead of the one that triggered it.
    if (!_checkCachedEvents) CheckCachedEvents();
    return true;
}

void AnalyticsManager::CheckCachedEvents() {
    if (_checkCachedEvents) return;
    // Set before the loop because replayed calls come back through CheckCanSendEvent and would
    // otherwise start a nested drain.
    _checkCachedEvents = true;
    if (_cachedEvents.empty()) return;
    while (!_cachedEvents.empty()) {
        // Moved out and popped before it runs, since a replayed call may append to this same
        // deque.
        auto call = std::move(_cachedEvents.front());
        _cachedEvents.pop_front();
        if (call) call();
    }
    _cachedEvents.clear();
}

void AnalyticsManager::AddCachedEvent(std::function<void()> callback) {
    _cachedEvents.push_back(std::move(callback));
    // Rearms the drain, so the next call that finds back-ends looks at the queue again.
    _checkCachedEvents = false;
}

void AnalyticsManager::TrackEvent(const std::string& eventId, const StringObjectDictionary* info, EAnalyticsFlags flags) {
    if (!CheckCanSendEvent(eventId, _eventsManagers.empty())) {
        // The caller's map may be gone by replay time, so the closure owns a copy; an empty
        // optional preserves the null of a name-only event.
        auto copy = info ? std::optional<StringObjectDictionary>(std::in_place, *info) : std::nullopt;
        AddCachedEvent([this, eventId, copy = std::move(copy), flags] { TrackEvent(eventId, copy ? &*copy : nullptr, flags); });
        return;
    }
    LogEvent(eventId, info);
    if (!info) {
        TrackEvent(eventId, flags);
        return;
    }
    bool logged = false;
    if (ApplicationController::DevUser()) {
        try {
            engine::Log::Info("AnalyticsManager -> TrackEvent: {0} -> {1}", eventId, MapToJson(*info));
            logged = true;
        } catch (const std::exception&) {
        }
    }
    if (!logged) engine::Log::Info("AnalyticsManager -> TrackEvent -> eventName = {0}", eventId);
    // Tested after logging, so a suppressed event still shows in the log. It is dropped, not
    // queued.
    if (!CanSendAnalytics()) return;
    for (auto& [core, events] : _eventsManagers)
        if (core->ManagerInFlags(flags)) events->TrackEvent(eventId, info);
}

void AnalyticsManager::TrackEvent(const std::string& eventId, EAnalyticsFlags flags) {
    if (!CheckCanSendEvent(eventId, _eventsManagers.empty())) {
        AddCachedEvent([this, eventId, flags] { TrackEvent(eventId, flags); });
        return;
    }
    engine::Log::Info("TrackEvent: {0}", eventId);
    if (!CanSendAnalytics()) return;
    for (auto& [core, events] : _eventsManagers)
        if (core->ManagerInFlags(flags)) events->TrackEvent(eventId);
}

void AnalyticsManager::TrackPayment(const std::string& transactionId, const std::string& productId, float price,
                                    const std::string& currencyISOCode, EAnalyticsFlags flags) {
    // Depends on the purchase list alone; "payment" is just the label for the log.
    if (!CheckCanSendEvent("payment", _purchaseManagers.empty())) {
        AddCachedEvent([this, transactionId, productId, price, currencyISOCode, flags] {
            TrackPayment(transactionId, productId, price, currencyISOCode, flags);
        });
        return;
    }
    if (!CanSendAnalytics()) return;
    // Changes the local copy only. A queued payment keeps its unmasked flags, so the mask in force
    // at replay applies.
    ApplyDisabledAnalytics(flags);
    for (auto& [core, purchases] : _purchaseManagers)
        if (core->ManagerInFlags(flags)) purchases->TrackPayment(transactionId, productId, price, currencyISOCode);
}

void AnalyticsManager::LogEvent(const std::string& eventId, const StringObjectDictionary* info) {
    EDevAnalytics mode = DevProperties::DevAnalyticLogs().Value();
    if (mode == EDevAnalytics::DISABLE) return;
    // ENABLE with a null map falls through to the name-only line below.
    if (mode == EDevAnalytics::ENABLE && info) {
        std::string json;
        try {
            json = MapToJson(*info);
        } catch (const std::exception&) {
            json.clear();
        }
        engine::Log::Info("AnalyticsBridge -> LogEvent: {0} -> {1}", eventId, json);
        return;
    }
    engine::Log::Info("AnalyticsBridge -> LogEvent -> eventName = {0}", eventId);
}

// Clears the disabled bits: flags 0b011 with 0b010 disabled leave 0b001.
void AnalyticsManager::ApplyDisabledAnalytics(EAnalyticsFlags& flags) { flags = flags & ~_disablesAnalytics.Get(); }

void AnalyticsManager::SetEnableAnalytics(EAnalyticsFlags analytics, bool enable) {
    engine::Log::Info("SetEnableStatistic: {0} {1}", AnalyticsFlagsToString(analytics), enable ? "True" : "False");
    // The mask is static, shared by all callers, and repeating a call with the same arguments
    // leaves it unchanged.
    if (enable) _disablesAnalytics = _disablesAnalytics.Get() & ~analytics;
    else _disablesAnalytics = _disablesAnalytics.Get() | analytics;
}

}  // namespace game
