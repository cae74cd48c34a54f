#pragma once
// The regular shop popup: real-money gem and coin packs, currency exchanges and the energy offers
// (with their watched-ad energy) in one scrolled list. Others open it with a reason when the player taps a currency counter or
// lacks coins or gems; the reason goes to analytics and becomes the purchase reason.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/rewards/EInventoryItem.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/EShopReason.h"
#include "game/shop/ShopPopupScreen.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

struct InAppResponse;
class ShopButtonUI;
class UIEnergyOffers;
class UIShopAdsRewardButton;
class UIShopExchangeButton;

class UIShopScreen : public ShopPopupScreen<UIShopScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIShopScreen", "ShopScreen", 140};
    static constexpr const char* ShopType = "regular_shop";
    static constexpr const char* CloseActionName = "close";
    static constexpr const char* OpenActionName = "open";

    // (item, shopReason, commonReason, animated, force): every request, also before the popup exists.
    static engine::Event<EInventoryItem, EShopReason, EShopReason, bool, bool>& OnShowRequested() {
        return Statics().OnShowRequested;
    }
    // Opens the popup placed in the game scene; `item` COINS scrolls to the coin packs.
    static void Show(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated, bool force);
    static std::string OpenReason() { return Statics().openReason; }
    using IResourcesPopupScreen::Show;

    virtual void ShowShop(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                          bool force);
    virtual void UpdateShopItems(bool init) { ShowProducts(_shopButtons, init); }
    virtual void SetShopItemsActive(bool /*active*/) {}
    virtual void OnBuyClick(EInAppPurchaseItem item) { BuyProduct(item); }
    void OnPurchaseSuccess(const InAppResponse& response) override;
    void SetShopInfo() override { UpdateShopItems(false); }

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override { AfterShopHide(_purchaseDone, _adsWatched); }
    void OnCloseClick() override { CloseWhenOpen(); }
    void DrawDevGUIContent() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    std::string ShopPopupName() const override { return "regular"; }
    engine::GameObject* FindShopButton(const std::string& what) override;

    bool PurchaseDone() const { return _purchaseDone; }
    // An ad button granted its reward: one energy ad of today's allowance, and the popup closes.
    void OnAdsWatched();

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

    // Set by the builder.
    std::vector<engine::Ref<ShopButtonUI>> _shopButtons;
    std::vector<engine::Ref<UIShopExchangeButton>> _exchangeButtons;
    std::vector<engine::Ref<UIShopAdsRewardButton>> _adsButtons;
    engine::Ref<UIEnergyOffers> _uiEnergyOffers;
    engine::Ref<engine::ScrollRect> _scrollbar;

private:
    struct StaticState {
        engine::Event<EInventoryItem, EShopReason, EShopReason, bool, bool> OnShowRequested;
        std::string openReason;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    void OnExchangeSuccess() { _purchaseDone = true; }

    bool _purchaseDone = false;
    bool _adsWatched = false;
    bool _started = false;
};

}  // namespace game
