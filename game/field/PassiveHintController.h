#pragma once
// Points out a pair of equal objects after the player has been idle on the field: both views punch,
// again and again, until the field changes. The waits grow with the hints shown over all launches.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticValue.h"

namespace game {

class FieldObjectCell;
class GameFieldDataController;
class UIFieldController;
class UIObjectCell;

class PassiveHintController {
public:
    static inline engine::StaticValue<bool> EnableLogs{false};

    PassiveHintController();
    ~PassiveHintController();
    PassiveHintController(const PassiveHintController&) = delete;
    PassiveHintController& operator=(const PassiveHintController&) = delete;

    void Initialize(GameFieldDataController* fieldDataController, UIFieldController* uiFieldController);
    // True when a hint was started; a non-empty id limits the search to that object id.
    bool UpdateCells(const std::string& id);
    void OnNewObjectOnField();
    void OnNewObjectOnField(UIObjectCell* cell);
    void OnNewObjectOnField(FieldObjectCell* cell);
    void OnFinishedDragObject();
    void StopHint();
    void StartHint();
    float GetHintDelay();
    void SaveOnExit();
    void Destroy();

    static int HintCount();

    UIObjectCell* Cell1() const { return cell1; }
    UIObjectCell* Cell2() const { return cell2; }
    int HintsOveralCount() const { return _hintsOveralCount; }
    bool Waiting() const;
    bool Hinting() const;

private:
    engine::Routine WaitRoutine();
    engine::Routine ScaleRoutine();
    void RestartWait();
    bool TryStartOnPair(FieldObjectCell* a, FieldObjectCell* b);
    void Subscribe();
    void Unsubscribe();
    // The hint's views while they exist.
    UIObjectCell* Cell1View() const;
    UIObjectCell* Cell2View() const;

    GameFieldDataController* _fieldDataController = nullptr;
    UIFieldController* _uiFieldController = nullptr;
    // The first active object of each id, and the pairs found; both keep their room, so a search
    // (asked on every field tick during the tutorial's merge steps) allocates nothing.
    std::vector<FieldObjectCell*> _cells;
    std::vector<FieldObjectCell*> _pairs;
    engine::RoutineHandle _waitRoutine;
    engine::RoutineHandle _scaleRoutine;
    UIObjectCell* cell1 = nullptr;
    UIObjectCell* cell2 = nullptr;
    engine::Ref<UIFieldController> _uiFieldLife;
    engine::Ref<UIObjectCell> _cell1Life;
    engine::Ref<UIObjectCell> _cell2Life;
    static inline engine::StaticValue<int> c{0};
    std::string uid;
    int _hintsOveralCount = 0;
    bool _subscribed = false;
};

}  // namespace game
