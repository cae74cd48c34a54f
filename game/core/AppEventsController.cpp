/*
 * Delivers each application event first to the registered action handlers, then to the short,
 * scene and global listener tiers in that order. The handlers belong to the bus component, while
 * the tiers and the pause time live in the runtime's single instances and so do not go away with
 * the component. The bus listens to AppCallbacksManager for scene unloads, which clear tiers, and
 * for pauses, which decide when a new play session starts.
 */
#include "game/core/AppEventsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/AppCallbacksManager.h"

namespace game {

void AppEventsController::LogAction(EAppEvent action, const std::any& data) {
    AppEventsController* bus = Instance();
    if (!bus) return;  // quitting: no bus can be made
    engine::Log::Info("GameEventsManager -> LogActionHandler -> action = {0}", engine::EnumToString(action));
    // A handler added while this runs is offered the event as well.
    for (size_t i = 0; i < bus->_eventHandlers.size(); ++i) {
        // The copied pointer keeps the handler alive even if it deletes itself from the list
        // during the call. The loop goes by index because an added handler may move the vector's
        // storage.
        auto handler = bus->_eventHandlers[i];
        // Caught per handler, so one that throws does not keep the event from the rest or from the
        // tiers.
        try {
            handler->CheckAction(action, data);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "GameEventsManager -> LogActionHandler");
        }
    }
    auto& s = Statics();
    if (!s.onHappenedAction.Empty()) s.onHappenedAction.Invoke(action, data);
    if (!s.onHappenedSceneAction.Empty()) s.onHappenedSceneAction.Invoke(action, data);
    if (!s.onHappenedGlobalAction.Empty()) s.onHappenedGlobalAction.Invoke(action, data);
}

void AppEventsController::RemoveListener(const void* receiver) {
    if (!engine::Runtime::HasCurrent()) return;
    // Find does not create the state, so a late removal during teardown makes nothing new.
    auto* s = engine::Runtime::Current().Singletons().Find<StaticState>();
    if (!s) return;
    s->onHappenedAction.RemoveAllOf(receiver);
    s->onHappenedSceneAction.RemoveAllOf(receiver);
    s->onHappenedGlobalAction.RemoveAllOf(receiver);
}

void AppEventsController::AddActionHandler(const std::shared_ptr<IActionHandler>& handler) {
    // Without a bus the handler is not kept, and none is made for it.
    if (!handler || !HasInstance()) return;
    auto* bus = Instance();
    auto it = std::find(bus->_eventHandlers.begin(), bus->_eventHandlers.end(), handler);
    // A handler already listed is switched back on instead of being added again, so it gets each
    // event once.
    if (it != bus->_eventHandlers.end()) {
        (*it)->Active = true;
        return;
    }
    bus->_eventHandlers.push_back(handler);
}

void AppEventsController::DeleteActionHandler(const std::shared_ptr<IActionHandler>& handler) {
    if (!handler || !HasInstance()) return;
    auto& list = Instance()->_eventHandlers;
    auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}

void AppEventsController::OnWake() {
    CreatedComponentSingleton::OnWake();
    if (!IsInstance()) return;
    SetDontDestroy();
    auto* callbacks = AppCallbacksManager::Instance();
    // Without the callbacks manager the bus still delivers events, but tiers are not cleared and
    // pauses start no sessions.
    if (!callbacks) return;
    callbacks->onApplicationPause.Remove(this, &AppEventsController::OnApplicationPauseHandler);
    callbacks->onApplicationPause.Add(this, &AppEventsController::OnApplicationPauseHandler);
    callbacks->onSceneUnloaded.Remove(this, &AppEventsController::OnSceneUnloadedHandler);
    callbacks->onSceneUnloaded.Add(this, &AppEventsController::OnSceneUnloadedHandler);
}

void AppEventsController::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    // Checked first, so that teardown does not make a new callbacks manager just to unsubscribe
    // from it.
    if (AppCallbacksManager::HasInstance()) {
        auto* callbacks = AppCallbacksManager::Instance();
        callbacks->onApplicationPause.RemoveAllOf(this);
        callbacks->onSceneUnloaded.RemoveAllOf(this);
    }
}

void AppEventsController::OnNewSession() {
    engine::Log::Info("GameEventsManager -> OnNewSession -> SESSIONS_DELAY = {0}", SESSIONS_DELAY);
    LogAction(EAppEvent::SessionStart);
}

void AppEventsController::OnApplicationPauseHandler(bool paused) {
    auto& s = Statics();
    auto now = engine::Runtime::Current().Clock().NowUtc();
    if (paused) {
        s._timeWhenPaused = now;
        return;
    }
    // The MinValue test skips a resume that had no pause before it. The limit itself is excluded:
    // 1800 seconds away continues the session, 1801 starts a new one.
    if (s._timeWhenPaused > engine::DateTime::MinValue() && (now - s._timeWhenPaused).TotalSeconds() > SESSIONS_DELAY)
        OnNewSession();
}

void AppEventsController::OnSceneUnloadedHandler(engine::Scene&, engine::LoadSceneMode mode) {
    auto& s = Statics();
    // An unload in another mode leaves the scene tier alone, since the main scene's listeners are
    // still in use. The short tier below goes in both cases.
    if (mode == engine::LoadSceneMode::Single) s.onHappenedSceneAction.Clear();
    s.onHappenedAction.Clear();
}

}  // namespace game
