#pragma once
// A popup that offers 25 coins for a rewarded video. Nothing in the game opens it; the shop popups
// may ask CanShow when they close without a watched ad.
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/shop/EAdsShownResult.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIRewardedAdsOfferScreen : public IResourcesPopupScreen<UIRewardedAdsOfferScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIRewardedAdsOfferScreen", "RewardedAdsOfferScreen", 142};
    static constexpr int CoinsLimit = 50;

    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Text> _valueText;

    // Local dates in the prefs, the earliest date when unset.
    static engine::DateTime LastShowTime();
    static void SetLastShowTime(const engine::DateTime& value);
    static engine::DateTime LastAdsShowTime();
    static void SetLastAdsShowTime(const engine::DateTime& value);
    static engine::DateTime LastPurchaseTime();
    static int coins_for_shop_ads();

    // Fewer than 50 coins and a rewarded ad ready.
    static bool CanShow();
    static bool HasAds();
    static bool ShowAds(std::function<void(EAdsShownResult)> callback);
    // A shop popup closed without a watched ad: whether the offer could follow is asked and logged;
    // nothing opens it.
    static bool CheckOnShopClosed(const char* shopType);

    void OnOkButtonClick();
    void OnComplete(EAdsShownResult result);

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterHide() override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    bool _showEvent = false;
};

}  // namespace game
