#pragma once
// The field of one game mode: the slots of FieldSize (in slot-index order), the placement of new objects,
// the queries quests, analytics and views ask, and the bookkeeping that lives with the field.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/config/FieldSize.h"
#include "game/config/GameConfigModel.h"
#include "game/field/FieldObjectCell.h"

namespace game {

class GameFieldSaveModel;

class GameFieldDataController {
public:
    using CellPtr = std::shared_ptr<FieldObjectCell>;

    GameFieldDataController() = default;
    ~GameFieldDataController();
    GameFieldDataController(const GameFieldDataController&) = delete;
    GameFieldDataController& operator=(const GameFieldDataController&) = delete;

    engine::Event<FieldObjectCell*> OnAddObject;
    engine::Event<FieldObjectCell*> OnRemoveObject;
    engine::Event<FieldObjectCell*> OnObjectReloadFinish;
    engine::Event<FieldObjectCell*, FieldObjectCell*> OnObjectGenerated;
    engine::Event<FieldObjectCell*> OnObjectActivate;
    engine::Event<FieldObjectCell*> OnObjectFeeded;
    bool WasLevelFinishedSent = true;
    bool UnlockedInitialField = false;
    engine::DateTime LastActiveDate = engine::DateTime::MaxValue();

    // `saveModel` may be null. Saved objects whose id the configuration does not know are left out
    // of play; bad or doubled positions move to the first free slot, or to DisplacedObjects when the
    // field is full.
    void Initialize(const GameFieldSaveModel* saveModel,
                    const std::vector<InitialFieldStateObjectModel>& initialFieldStateObjectModels, bool anyProgress,
                    const GameConfigModel* gameConfigModel);
    void SubscribeOnObject(FieldObjectCell* cell);
    void Unsubscribe();
    void ResetSubscribers();

    const std::array<CellPtr, FieldSize::Slots>& ObjectCells() const { return _objectCells; }
    static int IndexByColRow(int column, int row) { return FieldSize::Index(column, row); }
    CellPtr GetObject(int column, int row) const;
    bool IsCellFreeAtIndex(int column, int row) const { return CheckByIndex2(row, column); }
    static bool CheckArrayBounds(int index) { return FieldSize::ContainsIndex(index); }
    bool CheckByIndex(int index) const { return CheckArrayBounds(index) && !_objectCells[static_cast<size_t>(index)]; }
    static bool CheckRowCol(int row, int column) { return FieldSize::Contains(column, row); }
    bool CheckByIndex2(int row, int column) const { return CheckRowCol(row, column) && CheckByIndex(IndexByColRow(column, row)); }
    int CountActiveObjects() const;
    bool IsFull() const { return CountActiveObjects() >= FieldSize::Slots; }
    bool CheckPosibilityToAddObject() const { return !IsFull(); }
    void CellChangePos(int column, int row, FieldObjectCell* cell);
    // Empty by design: a move is announced by the object itself.
    void OnObjectMovedOnField() {}

    bool AddObjectOnField(const std::string& objectId, CellPtr& cell, FieldObjectCell* sourceCell, bool searchNearest);
    int FindEmptyNearestCell(int column, int row, bool depth1) const;
    bool OnTryGeneratedObject(const GenerateObjectData& data);
    bool OnTryGeneratedObjectDev(const std::string& objectId);
    bool TryAddObjectOnField(const CellPtr& cell);
    bool TryAddObjectOnField(const CellPtr& cell, std::pair<int, int> position);
    // Puts a sold object back into the slot of its own position; an object that took the slot
    // meanwhile goes to the reward queue and leaves the field. Always true.
    bool ReturnSoldObjet(const CellPtr& cell);
    void RemoveObjectFromField(FieldObjectCell* cell);
    void RemoveObjectFromFieldByBackPack(FieldObjectCell* cell);
    void ClearField();

    FieldObjectCell* FindObject(const std::string& id, bool findActive, bool findAvailable, bool findBubble) const;
    std::vector<FieldObjectCell*> FindAllObject(const std::string& id, bool findActive, bool findAvailable) const;
    bool IsObjectActiveOnField(const std::string& id) const;
    int CountObjectActiveAndMark(const std::string& id);
    void ClearMarks();
    int CheckCountOfType(const std::string& type, bool onlyGens) const;
    bool HaveInitialCellsOnField() const { return CountInitialCellsOnField() > 0; }
    int CountInitialCellsOnField() const;
    int CountActiveGens() const;
    int CountInactiveGens() const;
    int CountBoosterAcceleratorGens(const FieldObjectCell& cell) const;
    int CountEmptyNearestCell(int column, int row) const;
    float GetMaxRegenTimeInMin() const;
    void SetAvailableCellsNearMerged(const FieldObjectCell& cell);

    int64_t EnergyUsed() const { return _energyUsed; }
    void IncEnergyUsed(int64_t delta) { _energyUsed += delta; }
    const std::map<std::string, int32_t>& MaxOpenedChainObjectsDict() const { return _maxOpenedChainObjectsDict; }
    const std::set<std::string>& ClaimedRewardForChains() const { return _claimedRewardForChains; }
    std::set<std::string>& ClaimedRewardForChains() { return _claimedRewardForChains; }
    void SetMaxOpenedObject(const std::string& type, int level, bool track);
    void SetMaxOpenedObject(const ObjectItemModel* row);
    void SetMaxOpenedObject(const std::string& id);
    int GetMaxOpenedObject(const std::string& type) const;
    bool GotRewardForChain(const std::string& type) const { return _claimedRewardForChains.count(type) > 0; }
    void OnEmptyGenerator(FieldObjectCell* cell);
    void SetWasLevelFinishedSent(bool value) { WasLevelFinishedSent = value; }

    // Saved objects that had no free slot when the field was loaded; the reward queue takes them.
    std::vector<CellPtr>& DisplacedObjects() { return _displacedObjects; }
    const GameConfigModel* GameConfig() const { return _gameConfigModel; }
    const ObjectsConfig* ObjectsConfigOrNull() const { return _gameConfigModel ? &_gameConfigModel->ObjectsConfig() : nullptr; }

private:
    const ObjectItemModel* FindRow(const std::string& id) const;
    void PutInSlot(int index, const CellPtr& cell);
    int FirstFreeIndex() const;
    void SendToRewardQueue(const CellPtr& cell);

    std::array<CellPtr, FieldSize::Slots> _objectCells{};
    const GameConfigModel* _gameConfigModel = nullptr;
    int64_t _energyUsed = 0;
    std::map<std::string, int32_t> _maxOpenedChainObjectsDict;
    std::set<std::string> _claimedRewardForChains;
    std::vector<CellPtr> _displacedObjects;
    bool _subscribedEmpty = false;
};

}  // namespace game
