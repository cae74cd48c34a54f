#include "game/shop/ShopDataController.h"

#include "game/core/ApplicationController.h"
#include "game/shop/ShopItemsSaveModel.h"

namespace game {

ShopDataController::ShopDataController()
    : _boxesStates(std::make_shared<std::vector<ShopItemData>>()),
      _promItemsStates(std::make_shared<std::vector<ShopItemData>>()) {}

void ShopDataController::Initialize(const ShopItemsSaveModel* saveModel, GameFieldDataController* gameFieldDataController,
                                    QuestDataController* questDataController, const GameConfigModel* gameConfigModel) {
    _gameConfigModel = gameConfigModel;
    const ShopItemsSaveModel fresh;
    const ShopItemsSaveModel& m = saveModel ? *saveModel : fresh;

    if (m.ShopSaleItems() && static_cast<int>(m.ShopSaleItems()->size()) >= SaleItemsCount) {
        _shopSaleItems = m.ShopSaleItems();
        _lastSaleItemsUpdated = m.SaleItemsLastTimeUpdate();
    }
    _activeSpecialOffersIds = m.ActiveSpecialOffersIds() ? m.ActiveSpecialOffersIds()
                                                         : std::make_shared<std::vector<int32_t>>();
    _completedSpecialOffersIds = m.CompletedSpecialOffersIds() ? m.CompletedSpecialOffersIds()
                                                               : std::make_shared<std::vector<int32_t>>();
    if (m.BoxesStates() && static_cast<int>(m.BoxesStates()->size()) >= BoxesCount) {
        _boxesStates = m.BoxesStates();
        _lastBoxesUpdated = m.LastBoxesUpdated();
    } else {
        _boxesStates = std::make_shared<std::vector<ShopItemData>>();
        _boxesStates->emplace_back().Setup("wood_box2", 0);
    }
    if (m.PromItemsStates() && m.PromItemsStates()->size() >= 2) {
        _promItemsStates = m.PromItemsStates();
        _lastPromDayUpdated = m.LastPromDayUpdated();
    } else {
        _promItemsStates = std::make_shared<std::vector<ShopItemData>>();
        _promItemsStates->emplace_back().Setup("coin_box", 1);
        _promItemsStates->emplace_back().Setup("energy_box", 1);
    }
    StarterPackActivationDate = m.StarterPackActivationDate();
    LastShowStarterPack = m.LastShowStarterPack();
    StarterPackBought = m.StarterPackBought();
    _gameFieldDataController = gameFieldDataController;
    _questDataController = questDataController;

    const bool dev = ApplicationController::DevUser();
    _debugSalesItems = dev;
    _debugBoxItems = dev;
    _debugPromDayItems = dev;

    // Until the shop rules run, a loaded document's member is written back exactly as read.
    _rawSaveJson = m.RawJson();
}

}  // namespace game
