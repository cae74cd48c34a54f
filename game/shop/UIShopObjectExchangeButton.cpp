/*
 * Sells a configured field object and reports what the player does with the offer. SetRewardObject
 * chooses the object, and the price comes from the base class. OnClick checks the row, price and
 * balance, takes the price, queues the object and ends in CallOnSuccess, which reports the
 * purchase, records the object as opened and notifies listeners before the base class finishes.
 * Subclasses hook in by overriding OnClick, CallOnSuccess and GetUseCount.
 */
#include "game/shop/UIShopObjectExchangeButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfigModel.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ShopActionAnalyticsData.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/shop/UIObjectsShopScreen.h"

namespace game {

void UIShopObjectExchangeButton::OnCreated() {
    // OnCreated is public and also runs from Awake; the flag keeps a second call from adding a
    // second listener.
    if (_infoBound) return;
    _infoBound = true;
    if (auto* b = _infoButton.get()) b->onClick.AddListener(this, [this] { OnInfoClicked(); });
}

// Looks the row up afresh on every call instead of keeping the pointer, so the answer follows the
// configuration in use at that time.
const ObjectItemModel* UIShopObjectExchangeButton::ObjectRow() const {
    const GameConfigModel* config = GameDataController::GameConfigModel();
    return config && !_objId.empty() ? config->ObjectsConfig().GetObjectItemById(_objId) : nullptr;
}

void UIShopObjectExchangeButton::SetRewardObject(const std::string& id) {
    _objId = id;
    const ObjectItemModel* row = ObjectRow();
    // An unknown object gets an empty sprite and a disabled image, so the previous object's
    // picture does not linger.
    if (auto* image = _objectImage.get()) {
        SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
        image->sprite = row && sprites ? sprites->GetObjectSprite(row->IconPath()) : std::string();
        image->set_enabled(row != nullptr);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(image->transform())) rt->set_anchoredPosition({0, 0});
    }
    if (!row) {
        if (ApplicationController::DevUser())
            engine::Log::Error("UIShopObjectExchangeButton -> SetRewardObject -> no such item in config '{0}'", id);
        else
            engine::Log::Warning("UIShopObjectExchangeButton -> SetRewardObject -> '{0}' is not sold here", id);
    }
    // The reward queue would drop an object it does not know after the price was taken.
    if (auto* b = _button.get()) b->set_interactable(row != nullptr);
}

void UIShopObjectExchangeButton::ShowPriceIcon() {
    // Any currency other than GEM gets the coin icon.
    if (auto* icon = _priceIconImage.get()) icon->sprite = _priceItem == EInventoryItem::GEM ? _priceGemIcon : _priceCoinIcon;
}

void UIShopObjectExchangeButton::OnInfoClicked() {
    if (_objId.empty()) return;
    CallOnWatched();
    UIObjectsChainScreen::Open(_objId);
    Report("view");
}

void UIShopObjectExchangeButton::Report(const char* action) const {
    // A price of 0 is reported as FREE, whatever currency the offer is set to.
    const EInventoryItem currency = _priceCount == 0 ? EInventoryItem::FREE : _priceItem;
    AnalyticsController::TrackShopAction(ShopActionAnalyticsData(UIObjectsShopScreen::ShopType, action,
                                                                 UIObjectsShopScreen::OpenReason(), _objId, _section,
                                                                 currency, _priceCount, GetUseCount()),
                                         EAnalyticsFlags::AppMetrica);
}

void UIShopObjectExchangeButton::OnClick() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    RewardQueueDataController* queue = GameDataController::RewardQueueDataController();
    const ObjectItemModel* row = ObjectRow();
    if (!wallet || !queue) return;
    if (!row) {
        engine::Log::Error("UIShopObjectExchangeButton -> OnClick -> '{0}' is unknown, not sold", _objId);
        return;
    }
    // A negative price would slip past the balance check below, which looks only at prices above
    // 0, and go on to TakePrice.
    if (_priceCount < 0) {
        engine::Log::Error("UIShopObjectExchangeButton -> OnClick -> price {0} {1} refused",
                           engine::EnumToString(_priceItem), _priceCount);
        return;
    }
    // A price of 0 skips the balance check but still goes through TakePrice.
    if (_priceCount > 0 && wallet->GetCount(_priceItem) < _priceCount) {
        OnNotEnoughPrice();
        return;
    }
    // The object only follows a price the wallet really took.
    if (!TakePrice(_objId)) return;
    queue->AddRewardObject(row, true, _rewardsReason);
    if (row->IsGen) AnalyticsController::TrackLootboxAction(EObjectAction::buy, *row, EAnalyticsFlags::AppMetrica);
    CallOnSuccess();
}

void UIShopObjectExchangeButton::CallOnSuccess() {
    // Reported before anything else here, while GetUseCount still gives the number of this
    // purchase.
    Report("buy");
    if (GameFieldDataController* field = GameDataController::GameFieldDataController()) field->SetMaxOpenedObject(_objId);
    // Without a price icon the picture starts its flight from the button itself.
    OnObjectGet.Invoke(_objId, _priceIconImage ? _priceIconImage->transform() : transform());
    UIShopExchangeButton::CallOnSuccess();
}

}  // namespace game
