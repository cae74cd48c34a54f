#pragma once
// The starter pack: a discounted one-time pack with its contents, the old price crossed out and the
// time left. The energy popup offers it once a day after 300 energy spent, the location top bar
// while it runs, and the developer panel.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/IShopPopup.h"
#include "platform/store/PurchaseFailureReason.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BaseShopItem;
class InappItem;
struct InAppResponse;
class ShopButtonWithItemsUI;
class UITimer2Parts;

class UIStarterPackScreen : public IResourcesPopupScreen<UIStarterPackScreen>, public IShopPopup {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIStarterPackScreen", "StarterPackScreen", 142};
    static constexpr int EnergyUsedCondition = 300;

    // (animated, force): every request, also before the popup exists.
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void ShowPopup(bool animated, bool force);
    // The crossed-out price of `price` at `discount` percent, "{prefix}{old:F2}{postfix}"; empty when
    // there is none (a discount of 0 or less, or of 100 or more, or a price without a number).
    static std::string OldPriceText(const BaseShopItem& item);

    virtual void OnBuyClick(EInAppPurchaseItem item);
    virtual void ActivateBlockImage();
    virtual void DeactivateBlockImage();
    virtual void OnPurchaseSuccess(const InAppResponse& response);
    virtual void OnPurchaseFailed(const BaseShopItem* item, platform::PurchaseFailureReason reason);
    virtual void SetOldPrice(const BaseShopItem* item);
    virtual void SubscribeStoreEvents();
    virtual void UnsubscribeStoreEvents();

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnDestroyed() override;
    void Update() override;
    void DrawDevGUIContent() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    std::string ShopPopupName() const override { return "starter"; }
    bool IsBlocked() const override;
    engine::GameObject* FindShopButton(const std::string& what) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

    // Set by the builder.
    EInAppPurchaseItem _eInAppPurchaseItem = EInAppPurchaseItem::starter_pack;
    engine::Ref<ShopButtonWithItemsUI> _shopButton;
    engine::Ref<UITimer2Parts> _uiTimer2Parts;
    engine::Ref<engine::GameObject> _blockImage;
    engine::Ref<engine::Text> _oldPriceText;

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    std::shared_ptr<InappItem> _shopItem;
};

}  // namespace game
