#pragma once
// The tutorial controller. So far its state and the static questions other parts ask; the step
// machine builds on these.
#include "game/core/CreatedSingleton.h"
#include "game/core/EGameMode.h"
#include "game/rewards/ETutorialStep.h"

namespace game {

class FieldObjectCell;
class GameFieldDataController;

class TutorialController : public CreatedSingleton<TutorialController> {
public:
    static bool Active();
    static ETutorialStep Step();
    static ETutorialStep ParallelStep();
    static bool StartedTutorial();
    static bool ForceStartWithLocation();
    static bool CanOpenShop();
    static bool CanOpenLevelScreen();
    static bool CanHintOnMarkedObject();
    static bool CanSpeedUp();
    static bool CanUseGen();

    void Init(GameFieldDataController* gameFieldDataController) { _gameFieldDataController = gameFieldDataController; }
    void SetTutorStep(ETutorialStep step) { _tutorStep = step; }
    // The current game mode and location index, told by whoever makes a mode current, until the
    // game-state root answers these itself.
    void SetGameContext(EGameMode gameMode, int locationIndex) {
        _gameMode = gameMode;
        _locationIndex = locationIndex;
    }

    TutorialController();

private:
    bool _canUseGen = true;
    ETutorialStep _tutorStep = ETutorialStep::None;
    ETutorialStep _parallelStep = ETutorialStep::None;
    bool _stepNarrativeWasShown = false;
    FieldObjectCell* _tempObject = nullptr;
    FieldObjectCell* _tempObject2 = nullptr;
    bool _shopOpened = false;
    GameFieldDataController* _gameFieldDataController = nullptr;
    EGameMode _gameMode = EGameMode::Default;
    int _locationIndex = -1;
};

}  // namespace game
