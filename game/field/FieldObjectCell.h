#pragma once
// A field object as the rules and the views see it: its notifications and its own behaviour
// (generating, capacity, reloads, feeding, bubble life, speed-up, the per-tick timer step).
#include <memory>

#include "engine/core/Event.h"
#include "game/field/BaseObjectCellData.h"
#include "game/field/GenerateObjectData.h"

namespace game {

class GameFieldDataController;

class FieldObjectCell : public BaseObjectCellData, public std::enable_shared_from_this<FieldObjectCell> {
public:
    FieldObjectCell() = default;
    FieldObjectCell(const ObjectItemModel* row, std::pair<int, int> position) : BaseObjectCellData(row, position) {}
    FieldObjectCell(const ObjectItemModel* row, const InitialFieldStateObjectModel& initial)
        : BaseObjectCellData(row, initial) {}

    static engine::Event<FieldObjectCell*>& OnEmptyGenerator();
    engine::Event<int, int, FieldObjectCell*> OnPositionChanged;
    engine::Event<int, int, int, int> OnSwap;
    engine::Event<> OnRelease;
    engine::Event<> OnMerge;
    engine::Event<> OnGenerate;
    engine::Event<> OnAppear;
    engine::Event<> OnUpdateView;
    engine::Event<> OnCurrentCapChanged;
    engine::Event<> OnReloadingStart;
    engine::Event<bool> OnBubble;
    engine::Event<FieldObjectCell*> OnActiveReloadingFinish;
    engine::Event<FieldObjectCell*> OnFeeded;
    engine::Event<> OnReloadingUpdate;
    engine::Event<bool> OnSetMark;
    // Each subscriber writes its answer into the bool; the last one counts.
    engine::Event<const GenerateObjectData&, bool&> OnTryGeneratedObject;

    // The store this object lies in; set when the store subscribes to it.
    GameFieldDataController* FieldDataController() const { return _fieldDataController; }
    void SetFieldDataController(GameFieldDataController* store) { _fieldDataController = store; }

    bool HaveItemInCap() const { return CurrentCap != 0; }
    bool ActiveGenerator() const { return IsGen() && ActiveAndAvailbale() && !_isBubble && HaveItemInCap(); }
    bool IsGenUnderReloading() const;
    bool CanSpeedUp() const;
    int SpeedUpPrice() const;
    bool CanSpeedUpWithAds() const;
    bool CanSell() const;
    int SellPrice() const { return CoinPrice(); }
    int UnlockPrice() const { return GemPrice(); }
    bool CanGetFromBubble() const { return ActiveAndAvailbale() && _isBubble && _bubbleTime > 0.f; }
    int GetFromBubblePrice() const { return GemPrice(); }
    bool CanGetFromBubbleWithAds() const;
    bool CanGetFromBubbleWithGem() const { return CanGetFromBubble() && InventoryItem() == EInventoryItem::NONE; }
    bool CanBeUsedForQuest() const { return ActiveAndAvailbale() && !_isBubble; }
    float Reloading1LeftTime() const { return Recovery1Time() - PassiveCapReloadingTime; }

    void ChangePostition(int column, int row, bool sendEvent) override;
    void SwapFromTo(int fromColumn, int fromRow, int toColumn, int toRow) { OnSwap(fromColumn, fromRow, toColumn, toRow); }
    void ChangeByMerge(const ObjectItemModel* row) override;
    bool Activate();
    void SetActive(bool active);
    bool SetAvailable();
    void SetMark(bool active);
    void Appear() { OnAppear(); }
    void SetBubbleState(float minutes, EInventoryItem kind);
    void RemoveBubble();
    void ReduceCap(int count);
    void StartActiveReloading();
    void SpeedUp();
    bool TryFeedByObject(const std::string& objectId);
    // Raises OnRelease and drops the subscribers of every notification but OnGenerate and OnBubble.
    void Release();
    void OnUpdate(float minutes, bool accelerated) override;

private:
    // Out of the own store for good: removed, released.
    void RemoveFromField();

    GameFieldDataController* _fieldDataController = nullptr;
};

}  // namespace game
