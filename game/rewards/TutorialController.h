#pragma once
// The tutorial's step machine: the current step of the main chain, the shop step beside it and the
// feeding step of the event modes; the static questions other parts ask; the field hooks that
// finish steps; the fingers (through the field screen's ITutorialView) and the step lines. Made on
// first use, it outlives every field visit and mode: it links the current mode's field store and
// lets go of it (and of the objects it remembered) once that store is no longer the current one.
#include <array>
#include <memory>
#include <string>

#include "game/core/CreatedSingleton.h"
#include "game/rewards/ETutorialStep.h"

namespace game {

class FieldObjectCell;
class GameFieldDataController;
class ITutorialView;
class UIObjectCell;

class TutorialController : public CreatedSingleton<TutorialController> {
public:
    // One row of the default mode's chain.
    struct ChainRow {
        ETutorialStep step;
        ETutorialStep previous;
        bool canUseGen;
        // Skipped (flagged done, no report) when no such object is active on the field.
        const char* skipId;
        // Group number of the step's report.
        int group;
        // The line the step starts, and after how many seconds (0: at once).
        const char* line;
        float lineDelay;
        bool swipeFinger;
        bool hideClickFinger;
        bool hideUIClickFinger;
    };
    static constexpr size_t ChainLength = 32;
    static const std::array<ChainRow, ChainLength>& Chain();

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
    // Finishes a step without analytics: the current step is cleared, the step marked done, the
    // fingers hidden when asked, and the next step chosen.
    static void FinishTutorialWithoutEvent(ETutorialStep step, bool hideFingers);

    // Chooses the step: the chain in the default mode, the feeding step in an event mode.
    void CheckNewTutorStep();
    // The objects shop was shown during the shop step.
    void FinishShopTutor();
    // Developer action: the main chain done up to the backpack step.
    void FinishAllTutorial();

    // The field hooks.
    void OnMerge(FieldObjectCell* cell);
    void OnObjectReloadFinish(FieldObjectCell* cell);
    void OnObjectActivate(FieldObjectCell* cell);
    void OnObjectFeeded(FieldObjectCell* cell);
    void OnAddObject(UIObjectCell* cell);
    void OnSelectObject(UIObjectCell* cell);
    void OnIdle(float seconds);
    void ObjectInfoOnOpenChest(FieldObjectCell* cell);
    void OnGeneratorEmpty(FieldObjectCell* cell);
    void OnChangeExp(int exp);
    void OnNewLevel(int level);

    void Init(GameFieldDataController* gameFieldDataController);
    void SetTutorStep(ETutorialStep step) { _tutorStep = step; }
    // The field screen's overlay while it exists.
    void SetView(ITutorialView* view) { _view = view; }
    ITutorialView* View() const { return _view; }

    // What tests and the dump read.
    ETutorialStep TutorStep() const { return _tutorStep; }
    bool StepNarrativeWasShown() const { return _stepNarrativeWasShown; }
    FieldObjectCell* TempObject() const { return _tempObject.get(); }
    FieldObjectCell* TempObject2() const { return _tempObject2.get(); }

    TutorialController();

private:
    bool CheckTutorialAndStart(ETutorialStep checkTutur, ETutorialStep previousTutor, bool canGen,
                               const char* completeIfNoActiveObjectId);
    void CheckDefaultChain();
    void CheckEventTutorial();
    void CheckShopTutorial();
    void RunStartAction(const ChainRow& row);
    void FinishStep(ETutorialStep step, int group, bool hideFingers);
    void FinishStepWithoutEvent(ETutorialStep step, bool hideFingers);
    void AfterFinishMergeTutorial(ETutorialStep step, int group);
    void AfterFinishClickTutorial(ETutorialStep step, int group);
    void ShowSpeedUpTutor();
    void ShowMergeFingerForPassiveObjects();
    void WaitForCoveredPallet(bool longIdle);
    void WaitForPalletMerge(bool longIdle);
    // The step's line, once per step (after `delay` seconds when above 0).
    void ShowStepLine(const char* member, float delay);
    void HideAllFingers();
    // The linked store while it is the current mode's; else none, and what was remembered is let go.
    GameFieldDataController* Store();
    std::shared_ptr<FieldObjectCell> Share(FieldObjectCell* cell);
    FieldObjectCell* Find(const std::string& id);

    bool _canUseGen = true;
    ETutorialStep _tutorStep = ETutorialStep::None;
    ETutorialStep _parallelStep = ETutorialStep::None;
    bool _stepNarrativeWasShown = false;
    std::shared_ptr<FieldObjectCell> _tempObject;
    std::shared_ptr<FieldObjectCell> _tempObject2;
    bool _shopOpened = false;
    GameFieldDataController* _gameFieldDataController = nullptr;
    ITutorialView* _view = nullptr;
};

}  // namespace game
