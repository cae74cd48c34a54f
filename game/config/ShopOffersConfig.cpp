/*
 * Owns the offer rows, completes them once at construction with types from the objects table, then
 * answers id lookups by linear scan. Returned pointers lead into the config's own vector, so they
 * must not outlive it.
 */
#include "game/config/ShopOffersConfig.h"

#include "game/config/ObjectsConfig.h"

namespace game {

ShopSpecialOfferConfig::ShopSpecialOfferConfig(std::vector<ShopSpecialOfferItemModel> models,
                                               const ObjectsConfig* objectsConfig)
    : _shopSpecialOfferItemModels(std::move(models)) {
    for (auto& offer : _shopSpecialOfferItemModels) {
        // Clearing first keeps ItemTypes as long as Items even if a row arrives with types already
        // set.
        offer.ItemTypes.clear();
        for (auto& id : offer.Items) {
            const ObjectItemModel* row = objectsConfig ? objectsConfig->GetObjectItemById(id) : nullptr;
            offer.ItemTypes.push_back(row ? row->Type : std::string());
        }
    }
}

const ShopSpecialOfferItemModel* ShopSpecialOfferConfig::OfferById(int id) const {
    for (auto& offer : _shopSpecialOfferItemModels)
        if (offer.Id == id) return &offer;
    return nullptr;
}

std::vector<const ShopSpecialOfferItemModel*> ShopSpecialOfferConfig::OffersByIds(const std::vector<int>& offersIds) const {
    std::vector<const ShopSpecialOfferItemModel*> out;
    // Unknown ids are skipped, so the result may be shorter than offersIds and positions need not
    // match.
    for (int id : offersIds)
        if (auto* offer = OfferById(id)) out.push_back(offer);
    return out;
}

}  // namespace game
