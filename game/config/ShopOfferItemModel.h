/*
 * Holds one offer row and the table that ties its JSON keys to members. The item data exists in
 * two forms: ItemsString and ItemsCountString are read as text, while Items, ItemTypes and
 * ItemsCount have no JSON key here and must be filled after reading.
 */
#pragma once
// One special offer (class ShopSpecialOfferItemModel): a pack of objects sold through a store product.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/config/EShopOfferType.h"
#include "game/config/NullIgnoredConverter.h"

namespace game {

struct ShopSpecialOfferItemModel {
    int32_t Id = 0;
    std::string OfferId;
    std::string Localization;
    EShopOfferType OfferType = EShopOfferType::currecy;
    // The store product's member name (the shop's product enumeration reads it).
    std::string IAPType;
    std::string QuestId;
    std::string ItemsString;
    std::vector<std::string> Items;
    // Runs parallel to Items: entry i is the type of Items[i]. The ShopSpecialOfferConfig
    // constructor rebuilds it, so Items must be filled before the rows are handed over.
    std::vector<std::string> ItemTypes;
    std::string ItemsCountString;
    std::vector<int32_t> ItemsCount;

    static auto JsonFields() {
        using engine::JsonField;
        using M = ShopSpecialOfferItemModel;
        NullIgnoredConverter n;
        return std::tuple{JsonField("id", &M::Id).With(n),
                          JsonField("offer_id", &M::OfferId).OmitDefault(),
                          JsonField("loc_string", &M::Localization).OmitDefault(),
                          JsonField("offer_type", &M::OfferType).With(n),
                          JsonField("iap_type", &M::IAPType).OmitDefault(),
                          JsonField("questID", &M::QuestId).OmitDefault(),
                          JsonField("items", &M::ItemsString).OmitDefault(),
                          JsonField("items_count", &M::ItemsCountString).OmitDefault()};
    }
};

}  // namespace game
