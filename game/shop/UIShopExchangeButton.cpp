/*
 * Trades one inventory item for another through the player's wallet. The price and reward come
 * from the catalogue when the button is enabled, or from an Init call, and a count of -1 means not
 * set. A click compares the balance, takes the price, grants the reward and then raises the
 * success event with a punch animation. A balance that is too small leads to the not-enough event
 * instead, and from there to the shop if the button allows it.
 */
#include "game/shop/UIShopExchangeButton.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/screens/UITopBarManager.h"
#include "game/shop/EShopReason.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/UIShopScreen.h"

namespace game {

void UIShopExchangeButton::OnStarted() {
    // Only the listener is guarded against repeated calls; the texts and the scale are refreshed
    // each time.
    if (!_bound) {
        if (auto* b = _button.get()) b->onClick.AddListener(this, [this] { OnClick(); });
        _bound = true;
    }
    // An unset count of -1 leaves the placed text alone, while a price of 0 is written as 0.
    if (_priceCount != -1)
        if (auto* t = _priceCountText.get()) t->text = std::to_string(_priceCount);
    if (_rewardCount != -1)
        if (auto* t = _rewardCountText.get()) t->text = std::to_string(_rewardCount);
    if (auto* anim = _buttonTransformForAnim.get()) anim->set_localScale({1, 1, 1});
}

void UIShopExchangeButton::OnEnabled() {
    // With NONE the values given to Init stay in force. With a real id each enabling reads the
    // catalogue again and replaces them.
    if (_exchangeItemId == EExchangeItemId::NONE) return;
    ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
    const ExchangeItem* e = catalogue ? catalogue->GetExchangeItem(_exchangeItemId) : nullptr;
    // Only the first entry of each list is used, so all four lists need one. If any is empty, the
    // current price and reward stay unchanged.
    if (!e || e->PriceTypes().empty() || e->PriceCounts().empty() || e->RewardTypes().empty() ||
        e->RewardCounts().empty())
        return;
    Init(e->PriceTypes()[0], e->PriceCounts()[0], e->RewardTypes()[0], e->RewardCounts()[0]);
}

void UIShopExchangeButton::Init(EInventoryItem priceItem, int priceCount) {
    _priceItem = priceItem;
    _priceCount = priceCount;
    if (auto* t = _priceCountText.get()) t->text = std::to_string(priceCount);
}

void UIShopExchangeButton::Init(EInventoryItem priceItem, int priceCount, EInventoryItem rewardItem, int rewardCount) {
    Init(priceItem, priceCount);
    _rewardItem = rewardItem;
    _rewardCount = rewardCount;
    if (auto* t = _rewardCountText.get()) t->text = std::to_string(rewardCount);
}

bool UIShopExchangeButton::TakePrice(const std::string& itemId) {
    // The price is negated for the wallet below, so a price of -5 would become a change of +5 and
    // pay the player.
    if (_priceCount < 0) {
        engine::Log::Error("UIShopExchangeButton -> OnClick -> price {0} {1} refused", engine::EnumToString(_priceItem),
                           _priceCount);
        return false;
    }
    // Returns before the switch, so a free exchange succeeds even with an item that could not pay.
    if (_priceCount == 0) return true;
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) return false;
    // The wallet's own answer is passed on, so a refusal there also stops the reward. A price of
    // 50 coins is sent as a change of -50; the item id goes along only for coins and gems.
    switch (_priceItem) {
        case EInventoryItem::COINS: return wallet->ChangeCoinsCount(-_priceCount, true, false, _rewardsReason, itemId);
        case EInventoryItem::GEM: return wallet->ChangeGemsCount(-_priceCount, true, false, _rewardsReason, itemId);
        case EInventoryItem::ENERGY: return wallet->ChangeEnergyCount(-_priceCount, true, false, _rewardsReason);
        case EInventoryItem::EXP: return wallet->ChangeExpCount(-_priceCount, true, false, _rewardsReason);
        default:
            engine::Log::Error("UIShopExchangeButton -> OnClick -> '{0}' cannot pay", engine::EnumToString(_priceItem));
            return false;
    }
}

void UIShopExchangeButton::OnClick() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) return;
    // An unset price ends here too, with a log entry but without the not-enough event or the shop.
    if (_priceCount < 0) {
        engine::Log::Error("UIShopExchangeButton -> OnClick -> price {0} {1} refused", engine::EnumToString(_priceItem),
                           _priceCount);
        return;
    }
    // An exact balance is enough: with a price of 50, a count of 50 goes on and 49 turns to
    // OnNotEnoughPrice.
    if (_priceCount > 0 && wallet->GetCount(_priceItem) < _priceCount) {
        OnNotEnoughPrice();
        return;
    }
    std::string itemId;
    // The id joins the reward's lowercase name and its count, so 100 of an item named ENERGY give
    // energy_100. Other prices leave it empty.
    if (_priceItem == EInventoryItem::COINS || _priceItem == EInventoryItem::GEM) {
        itemId = engine::EnumToString(_rewardItem);
        // The unsigned char parameter matters because tolower is undefined for negative values
        // other than EOF.
        std::transform(itemId.begin(), itemId.end(), itemId.begin(), [](unsigned char c) { return std::tolower(c); });
        itemId += "_" + std::to_string(_rewardCount);
    }
    // The reward only follows a price the wallet really took.
    if (!TakePrice(itemId)) return;
    wallet->ChangeItem(_rewardItem, _rewardCount, true, _rewardsReason, itemId);
    if (_flyReward)
        if (auto* bar = UITopBarManager::Instance())
            if (auto* from = _flyStartRect.get()) bar->FlyInventoryItem(_rewardItem, _flyRewardLevel, from->position(), true);
    CallOnSuccess();
}

void UIShopExchangeButton::OnNotEnoughPrice() {
    // The event comes before the flag is read, so a listener can still turn the shop off for this
    // click.
    CallOnNotEnoughtPrice();
    if (!_openShopOnNotEhoughPrice) return;
    const EShopReason reason = _priceItem == EInventoryItem::COINS ? EShopReason::low_soft
                               : _priceItem == EInventoryItem::GEM ? EShopReason::low_hard
                                                                   : EShopReason::exchange;
    UIShopScreen::Show(_priceItem, reason, reason, true, false);
}

void UIShopExchangeButton::CallOnSuccess() {
    // Listeners are told even when there is no transform to animate.
    OnSuccess.Invoke();
    auto* anim = _buttonTransformForAnim.get();
    if (!anim) return;
    // A quick second purchase may find the button in mid-punch; the reset makes each punch start
    // from scale 1.
    anim->set_localScale({1, 1, 1});
    const TweenVariablesConfig* config = TweenVariablesConfig::Instance();
    // Without a config the punch still plays, with the fallback values given here.
    const float value = config ? config->BuyButtonPunchScaleValue : 1.2f;
    const float time = config ? config->BuyButtonPunchScaleTime : 0.5f;
    const int vibrato = config ? config->BuyButtonPunchScaleVibrato : 10;
    const float elastic = config ? config->BuyButtonPunchScaleElastic : 1.f;
    engine::Tweens::PunchScale(anim, {value, value, value}, time, vibrato, elastic);
}

}  // namespace game
