/*
 * Shows a popup for a single product with its contents, a computed old price and a countdown, and
 * follows its purchase through to closing. ShowPopup announces the request and calls Show on the
 * placed instance; OnBeforeShow then looks up the product, fills the button and the price, and
 * subscribes to the store's events. A buy raises the block image, and a refused start, a failure
 * or a success lowers it. The subscriptions last beyond hiding, until the next show renews them or
 * OnDestroyed drops them. BuildTemplate creates the objects and wires them to the screen.
 */
#include "game/shop/UIStarterPackScreen.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/dev/GUIExtensions.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UITimer2Parts.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/InappItem.h"
#include "game/shop/ShopButtonInventoryItemUI.h"
#include "game/shop/ShopButtonWithItemsUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIShopLayout.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{980, 1180};
const engine::Color kTextColor(0.35f, 0.22f, 0.12f, 1);
const engine::Color kOldPriceColor(0.55f, 0.5f, 0.45f, 1);

}  // namespace

void UIStarterPackScreen::ShowPopup(bool animated, bool force) {
    engine::Log::Info("UIStarterPackScreen -> Show");
    Statics().OnShowRequested.Invoke(animated, force);
    UIStarterPackScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIStarterPackScreen -> Show -> the starter-pack popup is not placed here");
        return;
    }
    screen->Show(animated, force);
}

std::string UIStarterPackScreen::OldPriceText(const BaseShopItem& item) {
    const int d = item.Discount();
    // A discount of 100 or more has no price it came from.
    if (d <= 0 || d >= 100) return {};
    std::string number, prefix, postfix;
    // Only the prefix, the postfix and the success result are used here; the amount itself comes
    // from GetPriceNumber.
    if (!item.TryGetPriceString(number, prefix, postfix)) return {};
    // The current price is what remains after the discount, so it is divided by the remaining
    // share: 4.99 at 50 percent gives 4.99 / 0.5 = 9.98.
    const double old = item.GetPriceNumber() / (1.0 - d / 100.0);
    // Written as a negated comparison so that NaN is rejected too; old <= 0 would let it through.
    if (!(old > 0)) return {};
    char buffer[64];
    // Two decimals are always written, so 500 at 50 percent reads 1000.00 even if the store's own
    // price text has none. The size argument cuts an overlong number instead of overrunning the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", old);
    return prefix + buffer + postfix;
}

void UIStarterPackScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    _drawDevUI = true;
}

void UIStarterPackScreen::DrawDevGUIContent() {
    IResourcesPopupScreen::DrawDevGUIContent();
    ShopDataController* shop = GameDataController::ShopDataController();
    GameFieldDataController* field = GameDataController::GameFieldDataController();
    GUIExtensions::SetEnabled(shop != nullptr);
    if (GUIExtensions::Button("Reset show time") && shop) shop->LastShowStarterPack = engine::DateTime::MinValue();
    if (GUIExtensions::Button("Reset All") && shop) {
        shop->StarterPackActivationDate = engine::DateTime::MinValue();
        shop->LastShowStarterPack = engine::DateTime::MinValue();
        shop->StarterPackBought = false;
    }
    GUIExtensions::SameRow();
    GUIExtensions::SetEnabled(field && field->EnergyUsed() < EnergyUsedCondition);
    // Passes the full condition and not the remainder: at 120 used it still asks for 300, not 180.
    if (GUIExtensions::Button("Fill energy") && field) field->IncEnergyUsed(EnergyUsedCondition);
    // The enabled state carries over to whatever is drawn next, so it is restored before the show
    // and hide controls.
    GUIExtensions::SetEnabled(true);
    UIShopLayout::DrawDevShowHide(*this);
    const auto yes = [](bool v) { return std::string(v ? "True" : "False"); };
    GUIExtensions::Label("EnergyUsed: " + std::to_string(field ? field->EnergyUsed() : 0));
    if (shop) {
        GUIExtensions::Label("Activated: " + yes(shop->StarterPackActivated()));
        GUIExtensions::Label("Running: " + yes(shop->StarterPackIsRunning()));
        GUIExtensions::Label("Bought: " + yes(shop->StarterPackBought));
        GUIExtensions::Label("LastShow: " + shop->LastShowStarterPack.ToString());
        GUIExtensions::Label("ActivationData: " + shop->StarterPackActivationDate.ToString());
    }
    GUIExtensions::SetEnabled(true);
}

void UIStarterPackScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
    // Looked up afresh on each show. The shared pointer is kept in a member because the button
    // receives a raw pointer to the product, which must stay alive while the popup uses it. With
    // no catalogue or product it is null, and the old price is then hidden.
    _shopItem = catalogue ? catalogue->GetStoreItemByItemId(_eInAppPurchaseItem) : nullptr;
    auto* button = _shopButton.get();
    if (button) button->SetShopInfo(_shopItem.get());
    SetOldPrice(_shopItem.get());
    ReportShow(EScreenId::StarterPack, "");
    // Stamped on every show of the real popup, whoever opened it, so a developer's opening counts
    // as the last show as well.
    if (ShopDataController* shop = GameDataController::ShopDataController())
        shop->LastShowStarterPack = engine::Runtime::Current().Clock().NowLocal();
    if (button) {
        // The popup can be shown many times, so the old listener goes first; otherwise one tap
        // would start a purchase for each show so far.
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [this](EInAppPurchaseItem id) { OnBuyClick(id); });
    }
    // Clears a block left over from an earlier showing, which would otherwise greet the player
    // with a locked popup.
    DeactivateBlockImage();
    // Hiding does not unsubscribe, so the handlers from the previous show may still be attached;
    // dropping them first avoids handling one purchase twice.
    UnsubscribeStoreEvents();
    SubscribeStoreEvents();
    ShopPopups::Shown(this);
}

void UIStarterPackScreen::Update() {
    IResourcesPopupScreen::Update();
    if (IsResourcesWrapper()) return;
    ShopDataController* shop = GameDataController::ShopDataController();
    // The remaining time is read from the shop data on each update, so the popup keeps no
    // countdown of its own that could drift.
    if (auto* timer = _uiTimer2Parts.get(); timer && shop) timer->UpdateTimer(shop->StarterPackLeftTime(), false);
}

void UIStarterPackScreen::OnBuyClick(EInAppPurchaseItem item) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_buy_gold);
    // Raised before the purchase starts, because a result event that arrives during MakePurchase
    // must find the block up to lower it. Raising it afterwards could leave the popup locked.
    ActivateBlockImage();
    auto* store = InAppPurchasesManager::Instance();
    // No store or a refused start brings no result to wait for, so the block is lowered here.
    // After an accepted start it stays up until one of the store events arrives.
    if (!store || !store->MakePurchase(InAppDataRequest(item, EScreenId::Shop))) DeactivateBlockImage();
}

void UIStarterPackScreen::OnPurchaseSuccess(const InAppResponse& response) {
    // Done before the product is checked, since the event reports any successful purchase and the
    // popup must not stay locked after another product's.
    DeactivateBlockImage();
    if (!response.ShopItem || response.ShopItem->ItemId() != EInAppPurchaseItem::starter_pack) return;
    // The fulfilment marked it bought in the same transaction as its grant; this is the popup's copy.
    if (ShopDataController* shop = GameDataController::ShopDataController()) shop->StarterPackBought = true;
    OnCloseClick();
}

// Neither the product nor the reason is checked: any failed purchase unlocks the popup, which
// stays open for another try.
void UIStarterPackScreen::OnPurchaseFailed(const BaseShopItem*, platform::PurchaseFailureReason) {
    if (IsBlocked()) DeactivateBlockImage();
}

void UIStarterPackScreen::SetOldPrice(const BaseShopItem* item) {
    auto* label = _oldPriceText.get();
    if (!label) return;
    const std::string text = item ? OldPriceText(*item) : std::string();
    label->text = text;
    // An empty text also disables the label, and WriteDumpEntry relies on that state.
    label->set_enabled(!text.empty());
}

void UIStarterPackScreen::SubscribeStoreEvents() {
    auto* store = InAppPurchasesManager::Instance();
    if (!store) return;
    store->onPurchaseSucceed.Add(this, &UIStarterPackScreen::OnPurchaseSuccess);
    store->onPurchaseFailed.Add(this, &UIStarterPackScreen::OnPurchaseFailed);
}

void UIStarterPackScreen::UnsubscribeStoreEvents() {
    // Also reached from OnDestroyed, which can run while the game shuts down, so the runtime is
    // checked before the store is asked for.
    if (!engine::Runtime::HasCurrent() || !InAppPurchasesManager::HasInstance()) return;
    auto* store = InAppPurchasesManager::Instance();
    if (!store) return;
    store->onPurchaseSucceed.Remove(this, &UIStarterPackScreen::OnPurchaseSuccess);
    store->onPurchaseFailed.Remove(this, &UIStarterPackScreen::OnPurchaseFailed);
}

void UIStarterPackScreen::OnBeforeHide() {
    // Reported before the base handler runs, and only while _showEvent is set, so a popup without
    // a reported show sends no hide.
    if (!IsResourcesWrapper() && _showEvent) ReportHide(EScreenId::StarterPack);
    IResourcesPopupScreen::OnBeforeHide();
}

void UIStarterPackScreen::OnAfterHide() {
    ShopPopups::Hidden(this);
    IResourcesPopupScreen::OnAfterHide();
}

void UIStarterPackScreen::OnDestroyed() {
    // Repeats the call made in OnAfterHide, because a popup destroyed while open may never get
    // there. Hidden must therefore accept the same popup twice.
    ShopPopups::Hidden(this);
    IResourcesPopupScreen::OnDestroyed();
    UnsubscribeStoreEvents();
}

void UIStarterPackScreen::ActivateBlockImage() {
    if (auto* block = _blockImage.get()) block->SetActive(true);
}

void UIStarterPackScreen::DeactivateBlockImage() {
    if (auto* block = _blockImage.get()) block->SetActive(false);
}

// The image's own active state is the only record of the block, so there is no flag to keep in
// step. Without an image the popup never counts as blocked.
bool UIStarterPackScreen::IsBlocked() const {
    const auto* block = _blockImage.get();
    return block && block->activeSelf();
}

engine::GameObject* UIStarterPackScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    auto* button = _shopButton.get();
    // Both names lead to the one buy button, the second being a general name that does not depend
    // on the product.
    if (button && button->_button && (what == "starter_pack" || what == "offer")) return button->_button->gameObject();
    return nullptr;
}

void UIStarterPackScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["blocked"] = IsBlocked();
    auto* label = _oldPriceText.get();
    // Reports the text only while the label is enabled, so the dump matches what is on screen.
    entry["oldPrice"] = label && label->enabled() ? label->text : std::string();
}

engine::GameObject* UIStarterPackScreen::BuildTemplate(engine::GameObject* parent) {
    const UIShopLayout::Frame frame =
        UIShopLayout::MakeFrame("UIStarterPackScreen", parent, kPanelSize, "SHOP_starter_pack_title");
    auto* screen = frame.root->AddComponent<UIStarterPackScreen>();
    engine::GameObject* p = frame.panel;

    auto* pack = ScreenBuild::Box("Pack", p, {0.5f, 1}, {0, -frame.headerHeight - 300}, {900, 520});
    pack->gameObject()->AddComponent<engine::Image>()->sprite = "panel_inner";
    auto* button = pack->gameObject()->AddComponent<ShopButtonWithItemsUI>();
    // Must name the same product as the screen's _eInAppPurchaseItem, which OnBeforeShow looks up;
    // OnPurchaseSuccess also closes the popup for this id alone.
    button->_itemId = EInAppPurchaseItem::starter_pack;
    const struct {
        EInventoryItem kind;
        const char* icon;
    } lines[] = {{EInventoryItem::COINS, "icon_coin"}, {EInventoryItem::GEM, "icon_gem"}, {EInventoryItem::ENERGY, "icon_energy"}};
    // The three rows are centred at 170, 0 and -170. At 140 high they leave gaps of 30 and span
    // 480 of the box's 520, so a fourth row needs a taller box or a smaller step.
    float y = 170;
    for (const auto& l : lines) {
        auto* line = ScreenBuild::Box(std::string("Line_") + engine::EnumToString(l.kind), pack->gameObject(), {0.5f, 0.5f},
                                      {0, y}, {600, 140});
        ScreenBuild::Picture("Icon", line->gameObject(), {0, 0.5f}, {70, 0}, UIShopLayout::kIconSize, l.icon);
        auto* count = UIShopLayout::RowText(line->gameObject(), {330, 0}, {360, 110}, "", 64);
        auto* item = line->gameObject()->AddComponent<ShopButtonInventoryItemUI>();
        item->_countText = count;
        // Keyed by inventory kind, so that the button can find the count text belonging to each
        // item of the pack.
        button->_inventoryItems[l.kind] = item;
        y -= 170;
    }

    auto* oldBox = ScreenBuild::Box("OldPrice", p, {0.5f, 0}, {-200, 250}, {360, 80});
    auto* oldPrice = ScreenBuild::Label(oldBox->gameObject(), "", 48, kOldPriceColor);
    // The strike is decoration laid over the price, so it is kept from catching taps.
    ScreenBuild::Picture("Strike", oldBox->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 6}, "", kOldPriceColor)
        ->raycastTarget = false;
    engine::Text* price = nullptr;
    auto* buy = ScreenBuild::MakeButton("starter_pack", p, {0.5f, 0}, {200, 250}, UIShopLayout::kBuyButtonSize,
                                        "button_green", "", UIShopLayout::kPriceTextSize);
    // MakeButton creates the label itself, so it is fetched from the button's children and handed
    // over as the price text.
    price = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
    button->_button = buy;
    button->_priceValueText = price;

    auto* timerBox = ScreenBuild::Box("Timer", p, {0.5f, 0}, {0, 110}, {700, 70});
    auto* timerText = ScreenBuild::Label(timerBox->gameObject(), "", 44, kTextColor);
    auto* timerLocalize = timerBox->gameObject()->AddComponent<LocalizationParamsManager>();
    timerLocalize->target = engine::Ref<engine::Text>(timerText);
    auto* timer = timerBox->gameObject()->AddComponent<UITimer2Parts>();
    // Both timer fields share one manager with one target text, so whichever of them the timer
    // uses, the time appears in the same label.
    timer->_timerLocalize = engine::Ref<LocalizationParamsManager>(timerLocalize);
    timer->_timerText = engine::Ref<LocalizationParamsManager>(timerLocalize);

    UIShopLayout::Attach(screen, frame);
    screen->_shopButton = button;
    screen->_uiTimer2Parts = timer;
    screen->_oldPriceText = oldPrice;
    screen->_blockImage = UIShopLayout::BlockImage(frame);
    // Activated last, once the button, timer, price label and block image are set, since showing
    // and updating the popup read them.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace game
