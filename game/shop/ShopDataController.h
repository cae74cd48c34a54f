#pragma once
// Stand-in: the shop offer state of one game mode, as far as the save document carries it, and its
// Initialize; the regeneration rules build on these.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/StaticValue.h"
#include "game/shop/ShopItemData.h"

namespace game {

class GameConfigModel;
class GameFieldDataController;
class QuestDataController;
class ShopItemsSaveModel;

class ShopDataController {
public:
    static constexpr int SaleItemsCount = 6;
    static constexpr int BoxesCount = 1;
    using ItemList = std::shared_ptr<std::vector<ShopItemData>>;
    using IdList = std::shared_ptr<std::vector<int32_t>>;

    static bool DebugSalesItems() { return _debugSalesItems.Get(); }
    static bool DebugBoxItems() { return _debugBoxItems.Get(); }
    static bool DebugPromDayItems() { return _debugPromDayItems.Get(); }
    static void SetDebugSalesItems(bool v) { _debugSalesItems = v; }
    static void SetDebugBoxItems(bool v) { _debugBoxItems = v; }
    static void SetDebugPromDayItems(bool v) { _debugPromDayItems = v; }

    ShopDataController();

    // `saveModel` may be null (the values of a new model).
    void Initialize(const ShopItemsSaveModel* saveModel, GameFieldDataController* gameFieldDataController,
                    QuestDataController* questDataController, const GameConfigModel* gameConfigModel);

    const ItemList& ShopSaleItems() const { return _shopSaleItems; }
    const IdList& ActiveSpecialOffersIds() const { return _activeSpecialOffersIds; }
    const IdList& CompletedSpecialOffersIds() const { return _completedSpecialOffersIds; }
    const engine::DateTime& LastSaleItemsUpdated() const { return _lastSaleItemsUpdated; }
    const engine::DateTime& LastBoxesUpdated() const { return _lastBoxesUpdated; }
    const ItemList& BoxesStates() const { return _boxesStates; }
    const engine::DateTime& LastPromDayUpdated() const { return _lastPromDayUpdated; }
    const ItemList& PromItemsStates() const { return _promItemsStates; }

    bool StarterPackActivated() const { return StarterPackActivationDate != engine::DateTime::MinValue(); }

    // The "ss" member as a loaded document had it; written back unchanged until the shop rules run.
    const std::optional<nlohmann::ordered_json>& RawSaveJson() const { return _rawSaveJson; }

    engine::DateTime LastShowStarterPack = engine::DateTime::MinValue();
    engine::DateTime StarterPackActivationDate = engine::DateTime::MinValue();
    bool StarterPackBought = false;

private:
    ItemList _shopSaleItems;
    IdList _activeSpecialOffersIds;
    IdList _completedSpecialOffersIds;
    engine::DateTime _lastSaleItemsUpdated = engine::DateTime::MinValue();
    engine::DateTime _lastBoxesUpdated = engine::DateTime::MinValue();
    ItemList _boxesStates;
    engine::DateTime _lastPromDayUpdated = engine::DateTime::MinValue();
    ItemList _promItemsStates;
    engine::TimeSpan _starterPackDuration = engine::TimeSpan::FromDays(10);
    GameFieldDataController* _gameFieldDataController = nullptr;
    QuestDataController* _questDataController = nullptr;
    const GameConfigModel* _gameConfigModel = nullptr;
    std::optional<nlohmann::ordered_json> _rawSaveJson;

    static inline engine::StaticValue<bool> _debugSalesItems{false};
    static inline engine::StaticValue<bool> _debugBoxItems{false};
    static inline engine::StaticValue<bool> _debugPromDayItems{false};
};

}  // namespace game
