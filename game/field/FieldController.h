#pragma once
// The field rules of one visit of the field screen: every player action on the field ends in one of
// its operations. It also ticks the objects, keeps the booster neighbourhoods, runs the offline
// catch-up and places the drops that follow a merge.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "game/config/FieldSize.h"
#include "game/field/BubbleGeneratorController.h"
#include "game/field/ResourceShortage.h"

namespace game {

class BackpackDataController;
class FieldObjectCell;
class GameConfigModel;
class GameFieldDataController;

class FieldController {
public:
    // The field's size (FieldSize) under the rules' names.
    static constexpr int Width = FieldSize::Columns;
    static constexpr int Height = FieldSize::Rows;
    static constexpr int Capacity = FieldSize::Slots;

    static int CollumnByIndex(int index) { return FieldSize::Column(index); }
    static int RowByIndex(int index) { return FieldSize::Row(index); }
    static std::pair<int, int> PosByIndex(int index) { return {CollumnByIndex(index), RowByIndex(index)}; }

    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool value) { _enableLogs = value; }

    // After a merge, a feed, an unlock with gems and a bubble pop.
    static engine::Event<FieldObjectCell*>& OnMergeOrUnlockObject() { return Statics().OnMergeOrUnlockObject; }
    // A tapped currency object was credited, just before it leaves the field.
    static engine::Event<FieldObjectCell*>& OnObtainObject() { return Statics().OnObtainObject; }
    // An after-merge drop was placed: (new object, the merged object it flies from).
    static engine::Event<FieldObjectCell*, FieldObjectCell*>& OnCreateObjectFromSource() {
        return Statics().OnCreateObjectFromSource;
    }

    FieldController(game::GameFieldDataController* gameFieldDataController,
                    BackpackDataController* backpackDataController, const GameConfigModel* gameConfigModel);
    ~FieldController();
    FieldController(const FieldController&) = delete;
    FieldController& operator=(const FieldController&) = delete;

    // An action lacked energy or gems; the screen shell opens the popup that sells them.
    engine::Event<const ResourceShortage&> OnResourceShort;

    game::GameFieldDataController* GameFieldDataController() const { return _gameFieldDataController; }
    game::BubbleGeneratorController* BubbleGeneratorController() const { return _bubbleGeneratorController.get(); }
    bool CanRevertSoldObject() const { return _soldObject != nullptr; }

    // The drop of a dragged field object on a (column, row) slot; `mergedCell` is the object that
    // absorbed it (merge or feed), else null.
    void TryPutObjectInCell(std::pair<int, int> position, FieldObjectCell* dragged, FieldObjectCell*& mergedCell);
    bool TryMergeObject(FieldObjectCell* dragged, FieldObjectCell* target);
    bool TryFeedGen(FieldObjectCell* dragged, FieldObjectCell* target);
    // The tap on an object.
    void TryActivateFieldObject(FieldObjectCell* cell);
    bool PutObjectInBackPack(FieldObjectCell* cell);
    // Off the field for good: store removal, OnRelease, subscribers dropped.
    void RemoveObject(FieldObjectCell* cell);
    FieldObjectCell* FindCell(const std::string& id) const;
    void TrySetActiveObjectByGems(FieldObjectCell* cell);
    bool TrySellObject(FieldObjectCell* cell);
    bool ReturnSoldObject(FieldObjectCell*& cell);
    void TrySpeedUpByGems(FieldObjectCell* cell);
    // Called once the rewarded advertisement was watched.
    void TrySpeedUpByAds(FieldObjectCell* cell);
    void TryRemoveBubbleWithGems(FieldObjectCell* cell);
    void TryRemoveBubbleByAds(FieldObjectCell* cell);
    void RemoveBubble(FieldObjectCell* cell);

    // The offline catch-up.
    void CallOnNewLaunch();
    // The time service's tick.
    void OnUpdate(float minutes);
    // Detaches from the time service and the app event bus.
    void Reset();
    void TryCreateObjectAfterMerge(FieldObjectCell* mergedCell);

    // The booster neighbourhoods of the last tick (read by the views and tests).
    const std::vector<FieldObjectCell*>& ActiveBoosterCells() const { return _activeBoosterCells; }
    const std::vector<FieldObjectCell*>* BoostedGenerators(const FieldObjectCell* booster) const;

private:
    bool PlaysCurrentMode() const;
    struct StaticState {
        engine::Event<FieldObjectCell*> OnMergeOrUnlockObject;
        engine::Event<FieldObjectCell*> OnObtainObject;
        engine::Event<FieldObjectCell*, FieldObjectCell*> OnCreateObjectFromSource;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static inline engine::StaticValue<bool> _enableLogs{true};

    struct BoosterNeighbours {
        FieldObjectCell* Booster = nullptr;
        std::vector<FieldObjectCell*> Generators;
    };
    BoosterNeighbours* FindBoosted(const FieldObjectCell* booster);

    // The game-state root and the reward path, each in one place.
    void NotifyObjectsStateChanged(FieldObjectCell* cell);
    void CheckInitialCells();
    bool GrantReward(FieldObjectCell* cell);
    bool BackpackCanAdd() const;
    void BackpackAdd(const std::shared_ptr<FieldObjectCell>& cell);
    std::string CurrentGameModeName() const;
    void Subscribe();

    std::unique_ptr<game::BubbleGeneratorController> _bubbleGeneratorController;
    std::vector<FieldObjectCell*> _activeBoosterCells;
    std::vector<BoosterNeighbours> _boostedGenerators;
    // Scratch of one tick, sized once: the generators met and the running boosters kept alive.
    std::array<FieldObjectCell*, Capacity> _tickedGenerators{};
    std::vector<std::shared_ptr<FieldObjectCell>> _tickHold;
    game::GameFieldDataController* _gameFieldDataController = nullptr;
    BackpackDataController* _backpackDataController = nullptr;
    const GameConfigModel* _gameConfigModel = nullptr;
    std::shared_ptr<FieldObjectCell> _soldObject;
    // The wall time the field has ticked to: the last catch-up's end plus the minutes since.
    engine::DateTime _activeBase = engine::DateTime::MinValue();
    double _tickedMinutes = 0;
    bool _subscribed = false;
};

}  // namespace game
