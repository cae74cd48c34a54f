#pragma once
// The persistent state of one field object together with its configuration row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/ObjectItemModel.h"
#include "game/field/EObtainType.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

class ObjectsConfig;

class ObjectItemData {
public:
    ObjectItemData() = default;
    explicit ObjectItemData(const ObjectItemModel* row);
    virtual ~ObjectItemData() = default;

    std::string Id;
    std::string Type;
    int32_t CurrentCap = 0;
    int32_t GeneratedCount = 0;
    float ReloadingLeftTime = -1.f;
    float PassiveCapReloadingTime = 0.f;
    bool Active = true;
    bool Available = true;
    EInventoryItem BubbleInventoryItem = EInventoryItem::NONE;
    bool PauseBubble = false;

    virtual void ChangeByMerge(const ObjectItemModel* row);
    virtual void BaseSetup(const ObjectItemModel* row);

    // Attaches the row after loading and repairs timer states.
    void SetModel(const ObjectItemModel* row);
    bool FullyFeeded() const;
    void SetInitialIfInactive();
    void SetObtainType(EObtainType type) { _obtainType = type; }
    // `objects` gives the predefined generator queues; null skips them.
    std::string GenerateObject(const ObjectsConfig* objects);
    void CheckAndCreateGenState();
    int ChooseFeedGroupIndex() const;

    // Row readers. Every one answers a zero value while the row is missing.
    const ObjectItemModel* ItemModel() const { return _itemModel; }
    bool HasModel() const { return _itemModel != nullptr; }
    std::string IconPath() const { return _itemModel ? _itemModel->IconPath() : std::string(); }
    int32_t ChainLevel() const { return _itemModel ? _itemModel->ChainLevel : 0; }
    int32_t CoinPrice() const { return _itemModel ? _itemModel->CoinPrice : 0; }
    int32_t GemPrice() const { return _itemModel ? _itemModel->GemPrice : 0; }
    int32_t Count() const { return _itemModel ? _itemModel->Count : 0; }
    bool IsGen() const { return _itemModel && _itemModel->IsGen; }
    bool DestroyOnEmpty() const { return _itemModel && _itemModel->DestroyOnEmpty; }
    bool ActiveDrop() const { return _itemModel && _itemModel->ActiveDrop; }
    int32_t CapSize() const { return _itemModel ? _itemModel->CapSize : 0; }
    int32_t MaxCapSize() const { return _itemModel ? _itemModel->MaxCapSize : 0; }
    bool AutoGen() const { return _itemModel && _itemModel->AutoGen; }
    int32_t RecoveryTime() const { return _itemModel ? _itemModel->RecoveryTime : 0; }
    float Recovery1Time() const { return _itemModel ? _itemModel->Recovery1Time : 0.f; }
    EInventoryItem InventoryItem() const { return _itemModel ? _itemModel->InventoryItem : EInventoryItem::NONE; }
    int32_t SpeedupGemPrice() const { return _itemModel ? _itemModel->RechargeGemsPrice : 0; }
    int32_t EnergyForActivating() const { return _itemModel ? _itemModel->EnergyGen : 0; }
    const std::vector<std::string>& GenObjects() const;
    const std::vector<int32_t>& PropobilityGenObjects() const;
    const std::vector<std::string>& FeedObjects() const;
    const std::vector<int32_t>& FeedObjectsCount() const;
    const std::vector<int32_t>& FeedObjectsProbability() const;

    bool ActiveAndAvailbale() const { return Available && Active; }
    bool IsBubble() const { return _isBubble; }
    float BubbleTime() const { return _bubbleTime; }
    float BubbleAllTime() const { return _bubbleAllTime; }
    bool InitialInactiveCell() const { return _initialInactiveCell; }
    int32_t FeedGroupIndex() const { return _feedGroupIndex; }
    bool MarkStatus() const { return _markStatus; }
    EObtainType ObtainType() const { return _obtainType; }
    // Created on first read with two counters, and padded to the current group's length so a
    // longer group never reads past the end.
    std::vector<int32_t>& FeedStates();
    const std::optional<std::vector<int32_t>>& RawFeedStates() const { return _feedStates; }
    std::vector<int32_t>& GenState();
    bool CanBeObtained() const;
    bool CanMerge() const { return Available && Active && !_isBubble && !ActiveBooster(); }
    bool CanMergeIn() const { return Available && !_isBubble && !ActiveBooster(); }
    bool CanBeFeeded() const;
    bool IsBoosterAccelerator() const { return InventoryItem() == EInventoryItem::BOOSTER_ACCEL; }
    bool ActiveBooster() const { return IsBoosterAccelerator() && ReloadingLeftTime > 0.f; }
    bool Accelerated() const { return IsGen() && _accelerated; }
    bool IsChest() const { return InventoryItem() == EInventoryItem::CHEST; }

    // The instance form shared by every place that saves objects; "c" and "r" come from the
    // position layer.
    void WriteMembers(nlohmann::ordered_json& j) const;
    // Fills the members present; wrong types and out-of-range values are logged and defaulted.
    void ReadMembers(const nlohmann::json& j);

protected:
    bool _isBubble = false;
    float _bubbleTime = 0.f;
    float _bubbleAllTime = 0.f;
    bool _initialInactiveCell = false;
    std::optional<std::vector<int32_t>> _feedStates;
    int32_t _feedGroupIndex = 0;
    bool _markStatus = false;
    EObtainType _obtainType = EObtainType::none;
    std::optional<std::vector<int32_t>> _genState;
    bool _accelerated = false;
    const ObjectItemModel* _itemModel = nullptr;
};

// A float as the shortest text that reads back to the same float, as a JSON number.
nlohmann::ordered_json FloatToJson(float value);

}  // namespace game
