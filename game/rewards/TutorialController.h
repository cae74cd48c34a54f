#pragma once
// The tutorial controller: its state and the static questions other parts ask. The step machine
// builds on these.
#include "game/core/CreatedSingleton.h"
#include "game/rewards/ETutorialStep.h"

namespace game {

class FieldObjectCell;
class GameFieldDataController;
class UIObjectCell;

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

    // Stand-in: what the field screen tells the tutorial. The step machine acts on these; until it
    // exists they change nothing.
    void CheckNewTutorStep() {}
    void OnMerge(FieldObjectCell* /*cell*/) {}
    void OnObjectReloadFinish(FieldObjectCell* /*cell*/) {}
    void OnObjectActivate(FieldObjectCell* /*cell*/) {}
    void OnObjectFeeded(FieldObjectCell* /*cell*/) {}
    void OnAddObject(UIObjectCell* /*cell*/) {}
    void OnSelectObject(UIObjectCell* /*cell*/) {}
    void OnIdle(float /*time*/) {}
    void ObjectInfoOnOpenChest(FieldObjectCell* /*cell*/) {}
    void OnGeneratorEmpty(FieldObjectCell* /*cell*/) {}
    void OnChangeExp(int /*value*/) {}
    void OnNewLevel(int /*level*/) {}

    void Init(GameFieldDataController* gameFieldDataController) { _gameFieldDataController = gameFieldDataController; }
    void SetTutorStep(ETutorialStep step) { _tutorStep = step; }

    TutorialController();

private:
    bool _canUseGen = true;
    ETutorialStep _tutorStep = ETutorialStep::None;
    ETutorialStep _parallelStep = ETutorialStep::None;
    FieldObjectCell* _tempObject = nullptr;
    FieldObjectCell* _tempObject2 = nullptr;
    bool _shopOpened = false;
    GameFieldDataController* _gameFieldDataController = nullptr;
};

}  // namespace game
