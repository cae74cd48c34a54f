#pragma once
// The product and exchange catalogue ("Configs/ShopDataConfigs"): the store's real-money products
// and the in-game exchanges, overwritten at run time by the settings texts of the remote values
// `inapp_items` and `exchange_items`.
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseSingletonProjectConfigs.h"
#include "game/shop/BaseShopItem.h"
#include "game/shop/EExchangeItemId.h"
#include "game/shop/ExchangeItem.h"
#include "game/shop/InappItem.h"

namespace game {

class ShopDataConfigs : public BaseSingletonProjectConfigs<ShopDataConfigs> {
public:
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    const std::vector<std::shared_ptr<InappItem>>& InAppItems() const { return _inappItems; }
    const std::vector<ExchangeItem>& ExchangeItems() const { return _exchangeItems; }

    std::shared_ptr<InappItem> GetStoreItemByItemId(EInAppPurchaseItem itemId) const;
    std::shared_ptr<InappItem> GetStoreItemById(const std::string& id) const;
    std::shared_ptr<InappItem> GetStoreItemByStoreProductId(const std::string& storeProductId) const;
    std::shared_ptr<BaseShopItem> GetStoreItemByIds(const std::string& itemId, const std::string& storeProductId) const;
    const ExchangeItem* GetExchangeItem(EExchangeItemId id) const;

    // Product settings JSON: {"items": {"gem3": {...}, ...}}. Unreadable text is logged and the
    // catalogue stays as far as it got.
    void SetShopInfo(const std::string& text);
    // Exchange settings JSON: {"items": [{...}, ...]}; a non-empty list replaces every exchange.
    void SetExchangeInfo(const std::string& text);

    // Kinds the granting path can grant as a pack's reward, and the wallet can take or give in an
    // exchange.
    static bool PackRewardKind(EInventoryItem kind);
    static bool WalletKind(EInventoryItem kind);

    std::string _inappsJson;
    std::string _exchangesJson;

private:
    bool ApplyShopInfo(const nlohmann::ordered_json& doc);
    bool ApplyExchangeInfo(const nlohmann::ordered_json& doc);

    std::vector<std::shared_ptr<InappItem>> _inappItems;
    std::vector<ExchangeItem> _exchangeItems;
};

}  // namespace game
