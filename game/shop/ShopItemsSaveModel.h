#pragma once
// The shop offer member "ss" of a game mode's save document.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/shop/ShopItemData.h"

namespace game {

class ShopDataController;

class ShopItemsSaveModel {
public:
    using ItemList = std::shared_ptr<std::vector<ShopItemData>>;
    using IdList = std::shared_ptr<std::vector<int32_t>>;

    // The values of a new model.
    ShopItemsSaveModel();
    // Copies the controller's state, sharing its lists.
    explicit ShopItemsSaveModel(const ShopDataController& controller);

    const ItemList& ShopSaleItems() const { return _shopSaleItems; }
    const IdList& ActiveSpecialOffersIds() const { return _activeSpecialOffersIds; }
    const IdList& CompletedSpecialOffersIds() const { return _completedSpecialOffersIds; }
    const engine::DateTime& SaleItemsLastTimeUpdate() const { return _saleItemsLastTimeUpdate; }
    const engine::DateTime& LastBoxesUpdated() const { return _lastBoxesUpdated; }
    const ItemList& BoxesStates() const { return _boxesStates; }
    const engine::DateTime& LastPromDayUpdated() const { return _lastPromDayUpdated; }
    const ItemList& PromItemsStates() const { return _promItemsStates; }
    const engine::DateTime& StarterPackActivationDate() const { return _starterPackActivationDate; }
    const engine::DateTime& LastShowStarterPack() const { return _lastShowStarterPack; }
    bool StarterPackBought() const { return _starterPackBought; }

    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static ShopItemsSaveModel FromJson(const nlohmann::json& j);
    // The same from an ordered document.
    static ShopItemsSaveModel FromJson(const nlohmann::ordered_json& j);

    ItemList _shopSaleItems;
    IdList _activeSpecialOffersIds;
    IdList _completedSpecialOffersIds;
    engine::DateTime _saleItemsLastTimeUpdate = engine::DateTime::MinValue();
    engine::DateTime _lastBoxesUpdated = engine::DateTime::MinValue();
    ItemList _boxesStates;
    engine::DateTime _lastPromDayUpdated = engine::DateTime::MinValue();
    ItemList _promItemsStates;
    engine::DateTime _starterPackActivationDate = engine::DateTime::MinValue();
    engine::DateTime _lastShowStarterPack = engine::DateTime::MinValue();
    bool _starterPackBought = false;
};

}  // namespace game
