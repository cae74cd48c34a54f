#pragma once
// The objects shop of the field screen: six sale objects with a paid early refresh, a box and two
// promotions with rising prices, the special-offer carousel of real-money object packs, fixed-price
// objects and product buttons. In the default mode only; elsewhere the sale and the carousel stay.
// It also plays the shop tutorial's last step.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/EShopReason.h"
#include "game/shop/ShopPopupScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct InAppResponse;
class LocalizationParamsManager;
class PromDayItemsContainer;
class SaleItemsContainer;
class ShopBoxesContainer;
class ShopButtonUI;
class UIShopAdsRewardButton;
class UIShopObjectExchangeButton;
class UIShopObjectExchangeIncPriceButton;
class UIShopSaleExchangeButton;
class UISpecialOffersPanel;
class UITutorFinger;

class UIObjectsShopScreen : public ShopPopupScreen<UIObjectsShopScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIObjectsShopScreen", "ObjectsShopScreen", 139};
    static constexpr const char* ShopType = "object_shop";
    static constexpr const char* CloseActionName = "close";
    static constexpr const char* OpenActionName = "open";

    // (shopReason, commonReason, animated, force): every request, also before the popup exists.
    static engine::Event<EShopReason, EShopReason, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(EShopReason shopReason, EShopReason commonReason, bool animated, bool force);
    static std::string OpenReason() { return Statics().openReason; }
    using IResourcesPopupScreen::Show;

    UIObjectsShopScreen();
    ~UIObjectsShopScreen() override;

    virtual void ShowShop(EShopReason shopReason, EShopReason commonReason, bool animated, bool force);
    virtual void UpdateShopItems(bool init) { ShowProducts(_shopButtons, init); }
    virtual void SetShopItemsActive(bool /*active*/) {}
    virtual void OnBuyClick(EInAppPurchaseItem item) { OnBuyClick(item, ""); }
    virtual void OnBuyClick(EInAppPurchaseItem item, const std::string& offer) { BuyProduct(item, offer); }
    void OnPurchaseSuccess(const InAppResponse& response) override;
    void SetShopInfo() override { UpdateShopItems(false); }
    // The paid early refresh of the sale and the offers.
    void TryUpdateSaleItems();
    // The ads' reward button calls it once its ad was watched.
    void OnAdsWatched();

    void OnCreated() override;
    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override { AfterShopHide(_purchaseDone, _adsWatched); }
    void OnDestroyed() override;
    void OnCloseClick() override { CloseWhenOpen(); }
    void DrawDevGUIContent() override;
    void Update() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    std::string ShopPopupName() const override { return "objects"; }
    engine::GameObject* FindShopButton(const std::string& what) override;

    bool PurchaseDone() const { return _purchaseDone; }
    UISpecialOffersPanel* SpecialOffersPanel() const;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

    // Set by the builder.
    std::vector<engine::Ref<ShopButtonUI>> _shopButtons;
    std::vector<engine::Ref<UIShopAdsRewardButton>> _adsButtons;
    engine::Ref<engine::ScrollRect> _scrollbar;
    std::vector<engine::Ref<UIShopObjectExchangeButton>> _exchangeButtons;
    std::vector<engine::Ref<UIShopSaleExchangeButton>> _salesButtons;
    engine::Ref<engine::Button> _updateSaleItemsButton;
    engine::Ref<engine::Text> _updateSaleItemsPriceText;
    engine::Ref<LocalizationParamsManager> _saleUpdateTimeText;
    engine::Ref<engine::GameObject> _boxesPanel;
    std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> _boxesButtons;
    engine::Ref<engine::GameObject> _promdayPanel;
    std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> _promDayButtons;
    engine::Ref<LocalizationParamsManager> _promUpdateTimeText;
    engine::Ref<UITutorFinger> _tapFreeFinger;
    engine::Ref<UISpecialOffersPanel> _specialOffersPanel;
    engine::Ref<engine::Image> _flyObjectImage;

private:
    struct StaticState {
        engine::Event<EShopReason, EShopReason, bool, bool> OnShowRequested;
        std::string openReason;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    void OnExchangeSuccess();
    void OnObjectGet(const std::string& objectId, engine::Transform* from);
    void HideFinger(bool immediately);
    static bool InShopTutorial();

    std::unique_ptr<SaleItemsContainer> _saleItemsContainer;
    std::unique_ptr<ShopBoxesContainer> _shopBoxesContainer;
    std::unique_ptr<PromDayItemsContainer> _promDayItemsContainer;
    engine::Ref<engine::Transform> _flyObjectTransform;
    bool _purchaseDone = false;
    bool _adsWatched = false;
    bool _started = false;
};

}  // namespace game
