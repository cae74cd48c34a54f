#pragma once
// The analytics dispatcher: sends each event to every back-end whose flag is in the event's flags.
// It is placed in the first scene (never made by code); the back-ends are made when the mediation
// SDK reports its start, and calls made before that are queued and replayed, in order, by the first
// call that finds back-ends.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticValue.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/core/StringDictionaryExtensions.h"
#include "game/online/AnalyticsConfigs.h"
#include "game/online/IAnalyticsManagerEvent.h"
#include "game/online/IAnalyticsManagerPurchase.h"

namespace engine {
class Scene;
}

namespace game {

class AnalyticsManager : public SceneComponentSingleton<AnalyticsManager> {
public:
    // The dispatcher object of the loading scene, until the loading screen places it.
    static AnalyticsManager* PlaceInScene(engine::Scene& scene);

    void OnWake() override;

    virtual void Initialize();
    virtual void InitializeSocial();
    virtual void Initialize(const std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>>& statManagers);

    // `info` may be null (a name-only event).
    void TrackEvent(const std::string& eventId, const StringObjectDictionary* info, EAnalyticsFlags analyticsFlag);
    void TrackEvent(const std::string& eventId, EAnalyticsFlags analyticsFlag);
    void TrackPayment(const std::string& transactionId, const std::string& productId, float price,
                      const std::string& currencyISOCode, EAnalyticsFlags analyticsFlag);

    // DevAnalytics: DISABLE never sends, ENABLE always; otherwise a developer user sends nothing.
    bool CanSendAnalytics() const;

    static void LogEvent(const std::string& eventId, const StringObjectDictionary* info);
    static void ApplyDisabledAnalytics(EAnalyticsFlags& flags);
    static void SetEnableAnalytics(EAnalyticsFlags analytics, bool enable);

    AnalyticsConfigs& analyticsConfigs() { return *_analyticsConfigs; }
    size_t EventManagersCount() const { return _eventsManagers.size(); }
    size_t PurchaseManagersCount() const { return _purchaseManagers.size(); }
    size_t CachedCount() const { return _cachedEvents.size(); }

protected:
    virtual void AddCachedEvent(std::function<void()> callback);
    // The rule for events and purchases alike, applied to the list concerned.
    virtual bool CheckCanSendEvent(const std::string& eventId, bool managersEmpty);

private:
    void CheckCachedEvents();

    std::unique_ptr<AnalyticsConfigs> _analyticsConfigs;
    std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>> _managers;  // owns the back-ends
    std::vector<std::pair<IAnalyticsManagerCore*, IAnalyticsManagerEvent*>> _eventsManagers;
    std::vector<std::pair<IAnalyticsManagerCore*, IAnalyticsManagerPurchase*>> _purchaseManagers;
    std::deque<std::function<void()>> _cachedEvents;
    bool _checkCachedEvents = false;
    static inline engine::StaticValue<EAnalyticsFlags> _disablesAnalytics{EAnalyticsFlags::NONE};
};

}  // namespace game
