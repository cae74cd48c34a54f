#pragma once
// The field half of the view switch: decides when the player may move between the field and the
// location (button, swipe, quest, immediate-location start), keeps the field's interface (top bar
// and gameplay canvas) in step with the view, reports the end of a field session when the player
// leaves the field and asks the location screen manager to move the view.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/SwipeDetector.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeItem.h"

namespace engine {
class Canvas;
}

namespace game {

class UISwipeToLocationButton;

class GameScreenManager : public SceneComponentSingleton<GameScreenManager> {
public:
    using Action = std::function<void()>;

    static constexpr double ShowLocationDelay = 0.25;

    // The field screen's interface; the gameplay scene loads after this object, so it binds them.
    engine::Ref<UISwipeToLocationButton> _swipeToLocationButton;
    engine::Ref<engine::Canvas> _gameplayCanvas;

    // Keeps the field's canvas and its button to the location; the button's click becomes
    // OnGoToLocationClick. Either may be null; both are let go when they die.
    void BindFieldInterface(engine::Canvas* gameplayCanvas, UISwipeToLocationButton* swipeButton);

    // Called once by the game-scene loader after the location and gameplay scenes are loaded.
    void Initialize();
    // `questItemOpen` None: no quest slot to open.
    void SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool async, Action callback,
                                EUpgradeItem questItemOpen);
    // `check` is ignored.
    void SwitchToGameScreen(bool animated, bool check);
    // A completed location quest opens the location at its slot; the field session ends first.
    void SwitchByQuest(int upgradeObjectId);
    static bool CanSwipeToGame(bool checkMain);
    static bool CanSwipeToLocation(bool checkMain);
    // The field's picture for the move's overlay: one screen-size texture made on first use and
    // drawn again on every call; with `withTopBar` the interface is drawn over it.
    engine::TexturePtr GetGameRT(bool withTopBar);
    // Reports the end of a field session.
    void TrackLevelFinish();
    // Shows the top bar and the gameplay canvas for the field, hides them for the location.
    void TurnOnObjects(bool gameScreen);
    // The field screen's button to the location.
    void OnGoToLocationClick();
    void OnSwipe(engine::SwipeDirection direction, engine::Vector2 velocity);

    bool IsGameScreen() const { return _isGameScreen; }
    bool IsSwitchingScreen() const { return _isSwitchingScreen; }
    bool LevelStart() const { return _levelStart; }
    // The slot the last switch to the location asked to open; None before any.
    int LastQuestSlot() const { return _lastQuestSlot; }
    engine::SwipeDetector* GetSwipeDetector() const { return _swipeDetector.get(); }

    void OnDestroyed() override;

private:
    static bool CanSwipe();
    void SubscribeSwipes();
    void UnsubscribeSwipes();
    // The immediate-location start, once the field is up.
    void ShowLocationLater();
    bool HasLocationView() const;

    bool _isSwitchingScreen = false;
    bool _isGameScreen = true;
    bool _levelStart = false;
    engine::TexturePtr _gameRenderTexture;
    engine::Ref<engine::SwipeDetector> _swipeDetector;
    int _lastQuestSlot = -1;
};

}  // namespace game
