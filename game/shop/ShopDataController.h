#pragma once
// The shop offer state of one game mode: six sale slots drawn from the chains the player works on,
// the box and promotion counters, the special offers shown and bought, and the starter pack. Each
// part regenerates when its refresh time (today's midnight + k x its interval) has passed.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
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
    bool StarterPackIsRunning() const;
    engine::TimeSpan StarterPackLeftTime() const;
    void ActivateStarterPack();

    // The six sale slots, regenerated first when due.
    const ItemList& GetSaleItems();
    void GenerateSaleItems();
    void GenerateSpecialOffers();
    void CompleteSpecialOffer(int32_t id);
    void UpdateBoxesStates();
    void UpdatePromStates();

    engine::DateTime GetNextSaleUpdate() const;
    engine::DateTime GetPreviousSaleUpdate() const;
    engine::DateTime GetNextBoxesUpdate() const;
    engine::DateTime GetPreviousBoxesUpdate() const;
    engine::DateTime GetNextPromUpdate() const;
    engine::DateTime GetPreviousPromUpdate() const;
    bool ShouldRegenerateSale() const;
    bool ShouldRegenerateBoxes() const;
    bool ShouldRegeneratePromDayItems() const;
    static float GetTodayTime(const engine::DateTime& date);
    // Developer step: moves the refresh clocks back.
    void SkipShopTime(engine::TimeSpan span);

    // The refresh steps of an interval of `hours` around `now` (exposed for tests).
    static engine::DateTime NextStep(const engine::DateTime& now, float hours);
    static engine::DateTime PreviousStep(const engine::DateTime& now, float hours);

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
    std::vector<std::string> _chainsForSale;  // insertion order
    std::set<std::string> _chainsForSaleSet;

    // Unknown ids and dates past tomorrow in a loaded state are reset, each with a log line.
    void Repair();
    bool ShouldRegenerate(const char* name, bool debug, const engine::DateTime& last, float hours) const;
    void AddChain(const std::string& type);

    static inline engine::StaticValue<bool> _debugSalesItems{false};
    static inline engine::StaticValue<bool> _debugBoxItems{false};
    static inline engine::StaticValue<bool> _debugPromDayItems{false};
};

}  // namespace game
