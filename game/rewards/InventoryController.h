#pragma once
// The inventory counters (kinds that are neither wallet currencies nor field objects), kept as one
// document in the preferences, and a defaults document with starting counts and coin prices.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EAppEvent.h"
#include "game/rewards/InventoryItemsModel.h"

namespace game {

class InventoryController : public CreatedComponentSingleton<InventoryController> {
public:
    // Where an unreadable stored document is kept before anything can overwrite it.
    static constexpr const char* BackupKey = "inventory_items_backup";

    // (kind, current count)
    engine::Event<EInventoryItem, int> onChangeInventoryItemCount;

    int GetCount(EInventoryItem kind) const;
    bool HasCount(EInventoryItem kind) const { return GetCount(kind) > 0; }
    // The current entry when asked and present, else the default entry when asked and present.
    const InventoryItemModel* GetInventoryItem(EInventoryItem kind, bool checkCurrent, bool checkDefault) const;
    int GetDefaultCount(EInventoryItem kind) const;
    int GetCoinsPrice(EInventoryItem kind) const;
    bool CanBuyByCoins(EInventoryItem kind) const;
    bool CanShow(EInventoryItem) const { return true; }

    void Increment(EInventoryItem kind, int value, bool autoSave);
    void Decrement(EInventoryItem kind, int value, bool autoSave);
    void Save();

    virtual void OnGameEventHandler(EAppEvent event, const std::any& payload);
    virtual void CheckInitInventoryItems();
    virtual bool CheckInitInventoryItem(EInventoryItem kind);

    void OnWake() override;
    void OnDestroyed() override;

    const InventoryItemsModel& Inventory() const { return _inventory; }
    const InventoryItemsModel& DefaultInventory() const { return _defaultInventory; }

private:
    InventoryItemsModel Load(bool withPrefs);
    static std::optional<InventoryItemsModel> Parse(const std::string& text, const char* source);
    void RaiseChange(EInventoryItem kind);

    InventoryItemsModel _inventory;
    InventoryItemsModel _defaultInventory;
};

}  // namespace game
