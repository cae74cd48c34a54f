#pragma once
// The title screen of the menu scene. Starts the game at once for a player who has not met the
// first character yet (after the consent popup when one is due), otherwise waits for the play
// button. StartGame and StartEventGame are the one way into a game mode, from here and from inside
// the game.
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EAppEvent.h"
#include "game/core/EGameMode.h"
#include "game/screens/IScreen.h"

namespace engine {
class Scene;
}

namespace game {

class MenuUIManager : public IScreen {
public:
    static constexpr float PanelHiddenY = -1000;
    static constexpr float PanelSlideTime = 1;
    static constexpr float FadeOutTime = 0.5f;

    // Set by the builder.
    std::vector<engine::Ref<engine::RectTransform>> _startPanels;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _eventButton;
    engine::Ref<engine::Button> _settingsButton;

    static bool Launched() { return _launched.Get(); }

    // Enter the default mode / the given mode. A call while a start runs is ignored.
    static void StartGame(bool forceShowLocation);
    static void StartEventGame(EGameMode gameMode, bool forceShowLocation);
    // True from a start's first step until the game screen was asked to open (or the start failed).
    static bool IsStarting();

    // The menu scene's objects: the title canvas with this screen, and the message dialog.
    static void BuildScene(engine::Scene& scene);

    void OnCreated() override;
    void OnAfterShow() override;
    void OnAfterHide() override;
    virtual void OnStarted();
    virtual bool CheckScreens();
    virtual bool CheckGdprScreen();
    virtual bool CheckRewardsScreens();
    virtual void OnGameEventHandler(EAppEvent action, const std::any& data);
    void OnDestroyed() override;

    void Start() override { OnStarted(); }

private:
    void OnPlayClick();
    void OnStartEvent();
    static void CheckFirstGame();
    static engine::Routine StartGameRoutine(EGameMode gameMode, bool forceShowLocation, bool logStart);
    static inline engine::StaticValue<bool> _launched{false};
};

}  // namespace game
