/*
 * Holds the parameters behind the state queries and offers static shortcuts to them through
 * Instance(). Construction only ties each parameter to its pair of events. CreateHandlers
 * subscribes to the bus, and Initialize does that and then zeroes the values, so events posted
 * earlier are not seen.
 */
#pragma once
// Tells where the player is (menu, location, field or a popup) from the enable/disable events the
// screens post on the app event bus.
#include <any>

#include "engine/core/Scene.h"
#include "engine/core/StaticValue.h"
#include "game/core/BoolParam.h"
#include "game/core/CreatedSingleton.h"
#include "game/core/EGameState.h"
#include "game/core/IntParam.h"

namespace game {

class GameStateController : public CreatedSingleton<GameStateController> {
public:
    GameStateController();
    ~GameStateController() override;

    BoolParam InLocation;
    BoolParam InMenu;
    BoolParam InGame;
    BoolParam InGamePlay;
    // Popups can stack, so these two count: two enable events and one disable leave 1, which is
    // still active.
    IntParam InPopups;
    IntParam InIapPopups;

    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool v) { _enableLogs = v; }

    void Initialize();
    void CreateHandlers();
    void OnHappenedActionHandler(EAppEvent action, const std::any& data);
    void OnSceneUnloaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneChanged() {}
    void ResetParameters();

    EGameState GetCurrentState() const;
    EGameState GetGlobalState() const;

    static EGameState CurrentState() { return Instance()->GetCurrentState(); }
    static EGameState GlobalState() { return Instance()->GetGlobalState(); }
    // Built on the global state, so it stays true while a popup covers the field.
    static bool IsGame() { return GlobalState() == EGameState::Game; }
    static void OnChangeMusicEnvironment();

private:
    static inline engine::StaticValue<bool> _enableLogs{false};
};

}  // namespace game
