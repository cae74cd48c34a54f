#pragma once
// The tutorial controller. So far its state and the static questions other parts ask; the step
// machine builds on these.
#include "game/core/CreatedSingleton.h"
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

    // Finishes a step with its analytics report, then as FinishTutorialWithoutEvent.
    static void FinishTutorial(ETutorialStep step, int stepGroupNumber, bool hideFingers);
    // Finishes a step without analytics: the current step is cleared and the step marked done.
    static void FinishTutorialWithoutEvent(ETutorialStep step, bool hideFingers);

    void Init(GameFieldDataController* gameFieldDataController) { _gameFieldDataController = gameFieldDataController; }
    void SetTutorStep(ETutorialStep step) { _tutorStep = step; }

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
};

}  // namespace game
