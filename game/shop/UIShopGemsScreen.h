#pragma once
// The gems popup: opens when the gems for a generator's speed-up are missing. One real-money gem
// pack, a watched ad that speeds the generator up, and a way into the full shop.
#include <nlohmann/json_fwd.hpp>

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
}  // namespace engine

namespace game {

class FieldObjectCell;
struct InAppResponse;
class ShopButtonUI;
class UIShopExchangeButton;

class UIShopGemsScreen : public ShopPopupScreen<UIShopGemsScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIShopGemsScreen", "ShopGemsScreen", 141};

    // (generator, reason, animated, force): every request, also before the popup exists.
    static engine::Event<FieldObjectCell*, EShopReason, bool, bool>& OnShowRequested() {
        return Statics().OnShowRequested;
    }
    static void Show(FieldObjectCell* generator, EShopReason reason, bool animated, bool force);
    using IResourcesPopupScreen::Show;

    virtual void ShowGems(FieldObjectCell* generator, EShopReason reason, bool animated, bool force);
    virtual void OnBuyClick(EInAppPurchaseItem item) { BuyProduct(item); }
    void OnPurchaseSuccess(const InAppResponse& response) override;
    // The ads' reward button calls it once its ad was watched.
    void OnAdsWatched();

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    std::string ShopPopupName() const override { return "gems"; }
    engine::GameObject* FindShopButton(const std::string& what) override;

    bool PurchaseDone() const { return _purchaseDone; }
    const std::string& OpenReasonText() const { return _openReason; }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

    // Set by the builder. The ads' reward buttons go into the ads slot.
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<ShopButtonUI> _inappButton;
    engine::Ref<engine::GameObject> _adsSlot;
    std::vector<engine::Ref<UIShopExchangeButton>> _exchangeButtons;

private:
    struct StaticState {
        engine::Event<FieldObjectCell*, EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    void SetShopInfo() override;
    void OnExchangeSuccess() { _purchaseDone = true; }
    void GoToShop();

    FieldObjectCell* _genObject = nullptr;
    std::string _openReason;
    bool _purchaseDone = false;
    bool _started = false;
};

}  // namespace game
