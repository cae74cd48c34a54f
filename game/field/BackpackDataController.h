#pragma once
// The backpack of one game mode: whole field objects taken off the field, in the order they were
// put in. The capacity grows one bought cell at a time up to the price table's maximum.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/field/GameFieldDataController.h"

namespace game {

class BackpackConfig;
class BackpackSaveModel;
class ObjectsConfig;

class BackpackDataController {
public:
    using CellPtr = GameFieldDataController::CellPtr;
    static constexpr int InitialCapacity = 12;

    BackpackDataController();
    BackpackDataController(const BackpackDataController&) = delete;
    BackpackDataController& operator=(const BackpackDataController&) = delete;

    int BackpackCapacity = InitialCapacity;
    engine::Event<FieldObjectCell*> OnAddObject;
    engine::Event<FieldObjectCell*> OnRemoveObject;

    // `saveModel` may be null. Saved objects whose id the configuration lacks stay out of play; those
    // beyond the capacity are displaced.
    void Initialize(const BackpackSaveModel* saveModel, GameFieldDataController* store, const BackpackConfig* config,
                    const ObjectsConfig* objectsConfig);

    // Saved objects beyond the capacity, in saved order: the game state root hands them to the
    // reward queue, so nothing the player owns is lost.
    std::vector<CellPtr>& DisplacedObjects() { return _displaced; }
    const std::vector<CellPtr>& Objects() const { return _objects; }
    std::vector<CellPtr>& Objects() { return _objects; }

    bool CanAddObject() const;
    bool AddObject(const CellPtr& obj);
    // Onto the first empty slot; nothing when the field is full.
    void MoveObjectOnField(FieldObjectCell* obj);
    // Onto the given (column, row) slot; false when it is taken or the store refuses.
    bool MoveObjectOnField(FieldObjectCell* obj, std::pair<int, int> index);
    bool IsObjectActiveInBackPack(const std::string& id) const;
    int CountObjectActiveAndMark(const std::string& id);
    FieldObjectCell* FindObject(const std::string& id) const;
    void RemoveObjectByQuest(FieldObjectCell* obj);
    void ClearMarks();

    bool CanBuyCell() const;
    // Coin price of the next cell; 0 when there is none to buy.
    int BuyCellPrice() const;
    // Takes no coins: the caller pays.
    bool BuyCell();

    void ResetSubscribers();

private:
    // Takes `obj` out of the list; null when it is not stored here.
    CellPtr Take(FieldObjectCell* obj);

    std::vector<CellPtr> _objects;
    std::vector<CellPtr> _displaced;
    const BackpackConfig* _backpackConfig = nullptr;
    GameFieldDataController* _gameFieldDataController = nullptr;
};

}  // namespace game
