#pragma once
// The application root: a scene-placed single component of the loading scene, kept across scene
// loads, that starts the services in a fixed order and makes the player wallet once remote values
// are in. The opening of the game shell, the open-game bookkeeping and the data reset join it with
// the subsystems they drive.
#include <memory>

#include "engine/core/StaticValue.h"
#include "game/core/PlayerDataController.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class ApplicationController : public SceneComponentSingleton<ApplicationController> {
public:
    // Set by the developer overlay to its active state; gates extra diagnostics.
    bool IsDevUser = false;

    // The application's wallet: none before InitAfterFRC, and again after a data reset.
    static PlayerDataController* PlayerDataController_();
    // True while a root exists and its user is a developer.
    static bool DevUser() { return HasInstance() && Instance() && Instance()->IsDevUser; }
    static bool IsFirstSession() { return _isFirstSession.Get(); }
    static void SetIsFirstSession(bool value) { _isFirstSession = value; }
    static bool IsNewVersion() { return _isNewVersion.Get(); }
    static void SetIsNewVersion(bool value) { _isNewVersion = value; }

    void OnWake() override;
    void OnDestroyed() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void Initialize();
    // Remote values first, then the remote-configuration platform; a second call adds nothing.
    static void InitializeFirebase();
    // Called when the loading stages are done (remote values are in): makes the wallet once.
    void InitAfterFRC();
    virtual void InitializeStates();
    void InitializePlayerData();
    // The same without the guard: replaces the wallet.
    void ReInitPlayerData();
    virtual void InitializeBeforeGame() {}

    static void SaveLastSessionTime();
    // Forgets the wallet (the data reset's last step).
    static void DropPlayerData();

private:
    struct State {
        std::unique_ptr<PlayerDataController> _playerData;
    };
    static State& S();

    bool _initialized = false;
    static inline engine::StaticValue<bool> _isFirstSession{false};
    static inline engine::StaticValue<bool> _isNewVersion{false};
};

}  // namespace game
