#pragma once
// The application-wide event bus. Listeners subscribe to one of three tiers that differ only in when
// they are cleared: the short tier at every scene unload, the scene tier when a scene loaded in
// single mode unloads, the global tier never. The bus also starts play sessions.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EAppEvent.h"
#include "game/core/IActionHandler.h"

namespace game {

using AppEvent = engine::Event<EAppEvent, const std::any&>;

class AppEventsController : public CreatedComponentSingleton<AppEventsController> {
public:
    static constexpr int SESSIONS_DELAY = 1800;

    static AppEvent& onHappenedAction() { return Statics().onHappenedAction; }
    static AppEvent& onHappenedSceneAction() { return Statics().onHappenedSceneAction; }
    static AppEvent& onHappenedGlobalAction() { return Statics().onHappenedGlobalAction; }

    // Drops every handler of `receiver` from the three tiers (safe while the runtime tears down).
    static void RemoveListener(const void* receiver);
    static void LogAction(EAppEvent action, const std::any& data = {});
    static void AddActionHandler(const std::shared_ptr<IActionHandler>& handler);
    static void DeleteActionHandler(const std::shared_ptr<IActionHandler>& handler);

    void OnWake() override;
    void OnDestroyed() override;
    void Start() override { OnNewSession(); }

    // Exposed for tests and the developer tools.
    static engine::DateTime TimeWhenPaused() { return Statics()._timeWhenPaused; }

private:
    struct StaticState {
        AppEvent onHappenedAction;
        AppEvent onHappenedSceneAction;
        AppEvent onHappenedGlobalAction;
        engine::DateTime _timeWhenPaused = engine::DateTime::MinValue();
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    void OnNewSession();
    void OnApplicationPauseHandler(bool paused);
    void OnSceneUnloadedHandler(engine::Scene& scene, engine::LoadSceneMode mode);

    std::vector<std::shared_ptr<IActionHandler>> _eventHandlers;
};

}  // namespace game
