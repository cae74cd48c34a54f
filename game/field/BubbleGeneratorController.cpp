/*
 * Decides when a merge may leave a bubble and picks what the bubble holds. Merges are counted
 * through the global event bus between Init and Reset, and a bubble becomes possible after enough
 * time or enough merges. GenerateObjectId restarts both conditions, so it belongs after a positive
 * CanGenerateBubble and after the caller's own checks.
 */
#include "game/field/BubbleGeneratorController.h"

#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/dev/DebugProperties.h"
#include "game/online/AnalyticsController.h"

namespace game {

BubbleGeneratorController::BubbleGeneratorController() { _possibleDrops.reserve(5); }

BubbleGeneratorController::~BubbleGeneratorController() {
    // Reset reaches the event bus, so it is skipped once the runtime is gone.
    if (_subscribed && engine::Runtime::HasCurrent()) Reset();
}

void BubbleGeneratorController::Init() {
    auto& bus = AppEventsController::onHappenedGlobalAction();
    // Removing first keeps a repeated Init from counting each merge twice.
    bus.Remove(this);
    bus.Add(this, [this](EAppEvent action, const std::any&) {
        if (action == EAppEvent::MergeObjects) ++_mergeCountAfterBubble;
    });
    _subscribed = true;
}

void BubbleGeneratorController::Reset() {
    AppEventsController::onHappenedGlobalAction().Remove(this);
    _subscribed = false;
}

bool BubbleGeneratorController::CanGenerateBubble() {
    // The stored time is read when no bubble time is known in memory. If nothing was stored, the
    // minimum date stays and the elapsed time is huge.
    if (_lastBubbleTime == engine::DateTime::MinValue())
        _lastBubbleTime = PrefsManager::GetDateTime(EPrefsKey::bubble_last_time, engine::DateTime::MinValue());
    const double seconds = (TimeController::GetCurrentTime() - _lastBubbleTime).TotalSeconds();
    // Either condition is enough: the wait may be over, or the merges may have reached their
    // configured count.
    if (seconds >= RemoteConfigValues::bubble_condition_time()) return true;
    if (_mergeCountAfterBubble == -1 || _mergeCountAfterBubble >= RemoteConfigValues::bubble_condition_merge_count())
        return true;
    return DebugProperties::UnlimBubble().Value();
}

std::pair<std::string, EInventoryItem> BubbleGeneratorController::GenerateObjectId(const std::string& mergedObjectId) {
    const engine::DateTime now = TimeController::GetCurrentTime();
    _lastBubbleTime = now;
    PrefsManager::SetDateTime(EPrefsKey::bubble_last_time, now, false, true);
    _mergeCountAfterBubble = 0;

    _possibleDrops.clear();
    // Coins are put in unconditionally, so the list is not empty when the pick is made. The other
    // kinds join when their own conditions hold.
    _possibleDrops.push_back(EInventoryItem::COINS);
    if ((now - _lastBubbleWithObject).TotalSeconds() >= RemoteConfigValues::bubble_object_condition_time() ||
        DebugProperties::UnlimBubble().Value())
        _possibleDrops.push_back(EInventoryItem::NONE);
    if (RemoteConfigValues::enable_gem_bubble()) _possibleDrops.push_back(EInventoryItem::GEM);

    const int pick = engine::Runtime::Current().Rand().Range(0, static_cast<int>(_possibleDrops.size()));
    const EInventoryItem kind = _possibleDrops[static_cast<size_t>(pick)];
    std::string id;
    switch (kind) {
        case EInventoryItem::GEM: id = "gem01"; break;
        case EInventoryItem::COINS: id = "coins03"; break;
        default:
            id = mergedObjectId;
            // Restarts the separate wait for object bubbles. Coin and gem bubbles leave it alone,
            // and it is not saved.
            _lastBubbleWithObject = now;
            break;
    }
    AnalyticsController::TrackDropItem(kind, "drop", EAnalyticsFlags::AppMetrica);
    return {id, kind};
}

}  // namespace game
