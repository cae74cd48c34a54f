#pragma once
// The special-offer carousel of the objects shop: the offers the shop offer state activated, one
// page at a time, turned every five seconds (paused while a purchase waits for the store). Buying
// hands the product and the offer's id to the shop; the fulfilment grants the contents by that id,
// and the carousel flies the pack's objects to the reward queue and shows the next offers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shop/EInAppPurchaseItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ShopDataController;
struct InAppResponse;
struct ShopSpecialOfferItemModel;
class UISpecialOfferItemsPack;
class UITimer2Parts;

class UISpecialOffersPanel : public engine::Component {
public:
    static constexpr float OfferShowTime = 5.0f;
    using BuyCallback = std::function<void(EInAppPurchaseItem, const std::string&)>;

    void Init(ShopDataController* shop, BuyCallback buyCallback);
    void UpdateOffers();
    void OnUpdate(float deltaTime);
    // A purchase succeeded: when it was the offer bought here, its objects fly to the reward queue
    // and the offers are shown anew.
    void CheckPurchaseSuccess(const InAppResponse& response);
    void OnSelectionChanged(engine::GameObject* selected);
    void OnScrolling() { _offerShowCurrentTime = 0; }
    void SwipeToNextOffer();

    int ActiveOfferIndex() const { return _activeOfferIndex; }
    const std::vector<const ShopSpecialOfferItemModel*>& SpecialOffers() const { return _specialOffers; }
    const ShopSpecialOfferItemModel* CurrentOffer() const;

    static UISpecialOffersPanel* Build(engine::GameObject* parent, engine::Vector2 size);

    engine::Ref<engine::Text> _speciallOfferTitle;
    engine::Ref<UITimer2Parts> _updateOffersTimer;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Text> _offerPriceText;
    engine::Ref<engine::Transform> _offersParent;
    engine::Vector2 _packSize{860, 220};

private:
    void OnBuyClick();
    void UpdateCurrentOffer();
    void ShowIndex();

    engine::DateTime _updateTime;
    int _activeOfferIndex = 0;
    std::vector<engine::Ref<UISpecialOfferItemsPack>> _offersPool;
    std::vector<engine::Ref<UISpecialOfferItemsPack>> _activeOffers;
    std::vector<const ShopSpecialOfferItemModel*> _specialOffers;
    ShopDataController* _shopDataController = nullptr;
    float _offerShowCurrentTime = 0;
    std::string _currentOfferId;
    BuyCallback _buyCalback;
    bool _bound = false;
    bool _refreshPending = false;
};

}  // namespace game
