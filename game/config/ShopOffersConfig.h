#pragma once
// The special offers, the same for every balance (class ShopSpecialOfferConfig).
#include <cstddef>
#include <vector>

#include "game/config/ShopOfferItemModel.h"

namespace game {

class ObjectsConfig;

class ShopSpecialOfferConfig {
public:
    // The cells of one pack of the special-offer carousel: an offer holds no more items.
    static constexpr size_t MaxPackItems = 4;
    ShopSpecialOfferConfig() = default;
    // Fills every offer's ItemTypes from the objects table (empty text for an unknown id).
    ShopSpecialOfferConfig(std::vector<ShopSpecialOfferItemModel> models, const ObjectsConfig* objectsConfig);

    const std::vector<ShopSpecialOfferItemModel>& ShopSpecialOfferItemModels() const { return _shopSpecialOfferItemModels; }
    const ShopSpecialOfferItemModel* OfferById(int id) const;
    std::vector<const ShopSpecialOfferItemModel*> OffersByIds(const std::vector<int>& offersIds) const;

private:
    std::vector<ShopSpecialOfferItemModel> _shopSpecialOfferItemModels;
};

}  // namespace game
