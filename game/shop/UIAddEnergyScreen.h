#pragma once
// The energy popup: energy for coins, for gems and for a watched ad, with prices that can double
// with every purchase of the day and six energy ads a day. Its closing is the starter pack's
// trigger once 300 energy has been spent.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/shop/EShopReason.h"
#include "game/shop/IShopPopup.h"

namespace engine {
class GameObject;
}

namespace game {

class UIEnergyOffers;
class UIShopAdsRewardButton;

class UIAddEnergyScreen : public IResourcesPopupScreen<UIAddEnergyScreen>, public IShopPopup {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIAddEnergyScreen", "AddEnergyScreen", 141};
    static constexpr int MaxEnergyAdsPerDay = 6;

    // (reason, animated, force): every request, also before the popup exists.
    static engine::Event<EShopReason, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(EShopReason reason, bool animated, bool force);
    using IResourcesPopupScreen::Show;

    // The energy-ad allowance of today (the shop popups ask it too).
    static engine::DateTime LastDayUseEnergyAds();
    static int UseEnergyAdsCount();
    static bool CanUseEnergyAds();
    static void IncAdsEnergy();

    virtual void ShowEnergy(EShopReason reason, bool animated, bool force);
    // An ad button granted its energy (the ads' reward button calls it).
    void OnAdsWatched();

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterHide() override;
    void OnDestroyed() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    std::string ShopPopupName() const override { return "energy"; }
    bool IsBlocked() const override { return false; }
    engine::GameObject* FindShopButton(const std::string& what) override;

    bool PurchaseDone() const { return _purchaseDone; }
    const std::string& OpenReasonText() const { return _openReason; }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

    // Set by the builder.
    engine::Ref<UIEnergyOffers> _uiEnergyOffers;
    std::vector<engine::Ref<UIShopAdsRewardButton>> _adsButtons;

private:
    struct StaticState {
        engine::Event<EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    void OnExchangeSuccess() { _purchaseDone = true; }
    // After 300 energy spent, once a day until bought: the starter pack.
    void CheckStarterPack();

    std::string _openReason;
    bool _purchaseDone = false;
    bool _started = false;
};

}  // namespace game
