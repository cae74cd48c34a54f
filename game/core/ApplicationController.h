#pragma once
// The application root: a scene-placed single component of the loading scene, kept across scene
// loads, that starts the services in a fixed order and makes the player wallet once remote values
// are in. The opening of the game shell, the open-game bookkeeping and the data reset join it with
// the subsystems they drive.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"
#include "game/core/PlayerDataController.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/screens/EScreenId.h"
#include "game/shop/AdsConfigs.h"
#include "game/shop/InAppResponse.h"

namespace game {

class ApplicationController : public SceneComponentSingleton<ApplicationController> {
public:
    // Set by the developer overlay to its active state; gates extra diagnostics.
    bool IsDevUser = false;
    // The advertising configuration; the scene's builder sets it.
    std::shared_ptr<AdsConfigs> _adsConfigs;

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
    // Raised with each start-up step's name as Initialize passes it (diagnostics and tests).
    static engine::Event<const char*>& onStartupStep();
    // Remote values first, then the remote-configuration platform; a second call adds nothing.
    static void InitializeFirebase();
    // The developer logger, then the overlay with its nine panels unless it already exists.
    static void InitializeDebug();
    // Called when the loading stages are done (remote values are in): makes the wallet once.
    void InitAfterFRC();
    virtual void InitializeStates();
    void InitializePlayerData();
    // The same without the guard: replaces the wallet.
    void ReInitPlayerData();
    // Empty by design: the menu calls it right before the game screen opens.
    virtual void InitializeBeforeGame() {}

    // Loads the game shell, or restarts the game inside it when it is loaded.
    void OpenGameScreen(bool forceShowLocation, bool manualFadeout);
    void LoadGameScreen(bool showNarrativeOnLocation, bool manualFadeout);
    // App_Open, and the new-day / different-day events by the local calendar.
    static void LogOpenGame();
    static void RateUs(EScreenId windowId);
    // The developer tools' data reset; `full` deletes every preference.
    static void ClearData(bool full);
    void OnPurchaseSucceed(const InAppResponse& inAppResponse);

    static void SaveLastSessionTime();
    // Forgets the wallet (the data reset's last step).
    static void DropPlayerData();
    // Gives the configuration what it reads from here: the developer flag and the shipped remote texts.
    static void WireConfigServices();

private:
    void CheckUpdateBuild();
    void InitializeStoreController();

    struct State {
        std::unique_ptr<PlayerDataController> _playerData;
    };
    static State& S();

    bool _initialized = false;
    static inline engine::StaticValue<bool> _isFirstSession{false};
    static inline engine::StaticValue<bool> _isNewVersion{false};
};

}  // namespace game
