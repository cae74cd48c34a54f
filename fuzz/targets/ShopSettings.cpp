// The catalogue's settings texts as the remote values `inapp_items` and `exchange_items` deliver
// them: applied over the shipped catalogue, which must stay sound whatever they hold.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/shop/ShopDataConfigs.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    auto* catalogue = game::ShopDataConfigs::Instance();
    fuzz::Require(catalogue != nullptr, "the shipped catalogue loads");
    const std::string text(bytes);
    // The same text goes to both setters, one straight after the other on the same catalogue, so
    // the checks below see the combined result of the two.
    catalogue->SetShopInfo(text);
    catalogue->SetExchangeInfo(text);
    for (const auto& item : catalogue->InAppItems())
        for (const auto& reward : item->GetRewards()) {
            // Zero passes here, while the exchange counts further down must be at least 1: a
            // product row may grant 0 of something, but an exchange may neither cost nor give 0.
            fuzz::Require(reward->EntityCount() >= 0, "a product grants a negative count");
            fuzz::Require(game::ShopDataConfigs::PackRewardKind(reward->EntityType()), "a product grants what cannot be granted");
        }
    for (const auto& exchange : catalogue->ExchangeItems()) {
        for (int count : exchange.PriceCounts()) fuzz::Require(count > 0, "an exchange costs nothing or less");
        for (int count : exchange.RewardCounts()) fuzz::Require(count > 0, "an exchange gives nothing or less");
    }
    std::string price, prefix, postfix;
    // The raw input serves a second time as a price label. The piece SplitPrice writes into
    // `price` is what ParsePriceNumber gets, and neither result is checked.
    game::BaseShopItem::SplitPrice(text, price, prefix, postfix);
    game::BaseShopItem::ParsePriceNumber(price);
}

const fuzz::FuzzTarget kTarget("shop_settings", Run, {"assets/Configs/ShopDataConfigs.json"});

}  // namespace
