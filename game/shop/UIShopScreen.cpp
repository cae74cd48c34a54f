#include "game/shop/UIShopScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/AppEventsController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/GameStrings.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/ShopButtonWithCountUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIEnergyOffers.h"
#include "game/shop/UIShopExchangeButton.h"

namespace game {

namespace {

// Layout, in the canvas's 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{980, 1560};
constexpr engine::Vector2 kHeaderSize{980, 170};
constexpr engine::Vector2 kCloseSize{120, 120};
constexpr engine::Vector2 kListSize{920, 1330};
constexpr engine::Vector2 kRowSize{900, 150};
constexpr engine::Vector2 kSectionSize{900, 80};
constexpr engine::Vector2 kIconSize{110, 110};
constexpr engine::Vector2 kBuyButtonSize{260, 110};
constexpr engine::Vector2 kProfitSize{150, 60};
constexpr float kPanelHiddenY = -2200;
constexpr int kTitleTextSize = 64, kRowTextSize = 52, kSectionTextSize = 44, kPriceTextSize = 44;
const engine::Color kTitleColor(1, 1, 1, 1);
const engine::Color kRowColor(0.35f, 0.22f, 0.12f, 1);
const engine::Color kSectionColor(0.55f, 0.35f, 0.2f, 1);

void Post(EAppEvent e) { AppEventsController::LogAction(e); }

engine::RectTransform* Row(const std::string& name, engine::GameObject* list) {
    auto* row = engine::RectTransform::Create(name, list);
    row->set_sizeDelta(kRowSize);
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    element->set_preferredHeight(kRowSize.y);
    element->set_preferredWidth(kRowSize.x);
    auto* back = row->gameObject()->AddComponent<engine::Image>();
    back->sprite = "panel_inner";
    back->raycastTarget = false;
    return row;
}

void Section(const std::string& term, engine::GameObject* list) {
    auto* row = engine::RectTransform::Create("Section_" + term, list);
    row->set_sizeDelta(kSectionSize);
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    element->set_preferredHeight(kSectionSize.y);
    element->set_preferredWidth(kSectionSize.x);
    ScreenBuild::Label(row->gameObject(), LocalizationManager::GetLocalization(term), kSectionTextSize, kSectionColor);
}

engine::Text* RowText(engine::GameObject* row, engine::Vector2 pos, engine::Vector2 size, const std::string& text) {
    auto* box = ScreenBuild::Box("Count", row, {0, 0.5f}, pos, size);
    auto* label = ScreenBuild::Label(box->gameObject(), text, kRowTextSize, kRowColor);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

engine::Button* BuyButton(const std::string& name, engine::GameObject* row, engine::Text*& priceText) {
    auto* button = ScreenBuild::MakeButton(name, row, {1, 0.5f}, {-kBuyButtonSize.x * 0.5f - 20, 0}, kBuyButtonSize,
                                           "button_green", "", kPriceTextSize);
    priceText = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return button;
}

ShopButtonWithCountUI* ProductRow(EInAppPurchaseItem id, engine::GameObject* list, const char* icon) {
    const std::string name = engine::EnumToString(id);
    auto* row = Row("Product_" + name, list);
    ScreenBuild::Picture("Icon", row->gameObject(), {0, 0.5f}, {90, 0}, kIconSize, icon);
    auto* count = RowText(row->gameObject(), {330, 0}, {260, 110}, "");
    auto* profitBox = ScreenBuild::Picture("Profit", row->gameObject(), {0.5f, 0.5f}, {60, 0}, kProfitSize,
                                           "button_orange");
    auto* profit = ScreenBuild::Label(profitBox->gameObject(), "", 36, engine::Color::white());
    engine::Text* price = nullptr;
    auto* button = BuyButton(name, row->gameObject(), price);
    auto* product = row->gameObject()->AddComponent<ShopButtonWithCountUI>();
    product->_itemId = id;
    product->_button = button;
    product->_priceValueText = price;
    product->_countText = count;
    product->_profitText = profit;
    profitBox->gameObject()->SetActive(false);
    return product;
}

UIShopExchangeButton* ExchangeRow(const std::string& name, engine::GameObject* list, const char* priceIcon,
                                  const char* rewardIcon) {
    auto* row = Row("Exchange_" + name, list);
    ScreenBuild::Picture("RewardIcon", row->gameObject(), {0, 0.5f}, {90, 0}, kIconSize, rewardIcon);
    auto* reward = RowText(row->gameObject(), {330, 0}, {260, 110}, "");
    engine::Text* price = nullptr;
    auto* button = BuyButton(name, row->gameObject(), price);
    price->alignment = engine::TextAnchor::MiddleCenter;
    ScreenBuild::Picture("PriceIcon", button->gameObject(), {0, 0.5f}, {50, 0}, {70, 70}, priceIcon);
    auto* exchange = row->gameObject()->AddComponent<UIShopExchangeButton>();
    exchange->_button = button;
    exchange->_priceCountText = price;
    exchange->_rewardCountText = reward;
    exchange->_buttonTransformForAnim = button->transform();
    return exchange;
}

}  // namespace

void UIShopScreen::Show(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                        bool force) {
    engine::Log::Info("UIShopScreen -> Show -> item = '{0}' shopReason = '{1}' commonReason = '{2}'",
                      engine::EnumToString(item), engine::EnumToString(shopReason), engine::EnumToString(commonReason));
    Statics().OnShowRequested.Invoke(item, shopReason, commonReason, animated, force);
    UIShopScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIShopScreen -> Show -> the shop popup is not placed here");
        return;
    }
    screen->ShowShop(item, shopReason, commonReason, animated, force);
}

void UIShopScreen::ShowShop(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                            bool force) {
    if (IsResourcesWrapper()) {
        UIShopScreen* target = Load();
        if (!target || target == this || target->IsResourcesWrapper()) {
            engine::Log::Error("UIShopScreen -> Show -> the shop popup did not load");
            return;
        }
        target->ShowShop(item, shopReason, commonReason, animated, force);
        return;
    }
    _purchaseDone = false;
    Statics().openReason = engine::EnumToString(shopReason);
    InAppPurchasesManager::SetInAppReason(Statics().openReason);
    IResourcesPopupScreen::Show(animated, force);
    if (auto* scroll = _scrollbar.get()) {
        scroll->set_verticalNormalizedPosition(1);
        if (item == EInventoryItem::COINS) scroll->set_verticalNormalizedPosition(0);
    }
    if (auto* offers = _uiEnergyOffers.get()) offers->Init();
}

void UIShopScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper() || _started) return;
    _started = true;
    UpdateShopItems(true);
    DeactivateBlockImage();
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get()) b->OnSuccess.Add(this, &UIShopScreen::OnExchangeSuccess);
    if (auto* offers = _uiEnergyOffers.get()) offers->OnSuccess.Add(this, &UIShopScreen::OnExchangeSuccess);
}

void UIShopScreen::UpdateShopItems(bool init) {
    ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
    for (auto& ref : _shopButtons) {
        ShopButtonUI* button = ref.get();
        if (!button) continue;
        if (init) button->onClick.AddListener(this, [this](EInAppPurchaseItem id) { OnBuyClick(id); });
        button->SetShopInfo(catalogue ? catalogue->GetStoreItemByItemId(button->ItemId()).get() : nullptr);
    }
}

void UIShopScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    UnsubscribeStoreEvents();
    SubscribeStoreEvents();
    SetShopItemsActive(false);
    ReportShow(EScreenId::Shop, OpenReason());
    Post(EAppEvent::StoreEnable);
    AnalyticsController::TrackShopAction(ShopType, OpenActionName, OpenReason(), EAnalyticsFlags::AppMetrica);
    _adsWatched = false;
    SetShopInfo();
    ShopPopups::Shown(this);
}

void UIShopScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    SetShopItemsActive(false);
}

void UIShopScreen::OnAfterHide() {
    if (!IsResourcesWrapper() && _showEvent) {
        AnalyticsController::TrackPopup(EScreenId::Shop, OpenReason(), _purchaseDone, EAnalyticsFlags::AppMetrica);
        ReportHide(EScreenId::Shop);
        Post(EAppEvent::StoreDisable);
        AnalyticsController::TrackShopAction(ShopType, CloseActionName, OpenReason(), EAnalyticsFlags::AppMetrica);
        UnsubscribeStoreEvents();
    }
    ShopPopups::Hidden(this);
    IResourcesPopupScreen::OnAfterHide();
}

void UIShopScreen::OnCloseClick() {
    if (ScreenState() != EScreenState::OPEN) return;
    IResourcesPopupScreen::OnCloseClick();
}

void UIShopScreen::OnDestroyed() {
    ShopPopups::Hidden(this);
    IResourcesPopupScreen::OnDestroyed();
    UnsubscribeStoreEvents();
}

void UIShopScreen::SubscribeStoreEvents() {
    auto* store = InAppPurchasesManager::Instance();
    if (!store) return;
    store->onInitialized.Add(this, [this] { SetShopInfo(); });
    store->onPurchaseSucceed.Add(this, &UIShopScreen::OnPurchaseSuccess);
    store->onPurchaseFailed.Add(this, &UIShopScreen::OnPurchaseFailed);
}

void UIShopScreen::UnsubscribeStoreEvents() {
    if (!engine::Runtime::HasCurrent() || !InAppPurchasesManager::HasInstance()) return;
    auto* store = InAppPurchasesManager::Instance();
    if (!store) return;
    store->onInitialized.Remove(this);
    store->onPurchaseSucceed.Remove(this, &UIShopScreen::OnPurchaseSuccess);
    store->onPurchaseFailed.Remove(this, &UIShopScreen::OnPurchaseFailed);
}

void UIShopScreen::OnBuyClick(EInAppPurchaseItem item) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_buy_gold);
    ActivateBlockImage();
    auto* store = InAppPurchasesManager::Instance();
    if (!store || !store->MakePurchase(InAppDataRequest(item, EScreenId::Shop))) {
        DeactivateBlockImage();
        ShowErrorMessage(EMessageType::PurchaseError);
    }
}

void UIShopScreen::OnPurchaseSuccess(const InAppResponse&) {
    // The grant is the store's start-up subscribers'.
    _purchaseDone = true;
    DeactivateBlockImage();
}

void UIShopScreen::OnPurchaseFailed(const BaseShopItem*, platform::PurchaseFailureReason reason) {
    if (!IsBlocked()) return;
    DeactivateBlockImage();
    if (reason != platform::PurchaseFailureReason::UserCancelled) ShowErrorMessage(EMessageType::PurchaseError);
}

void UIShopScreen::ShowErrorMessage(EMessageType type) {
    UIMessagesScreen::ShowMessage(GameStrings::GetLocalizedMessageText(type), true, {});
}

void UIShopScreen::ActivateBlockImage() {
    if (auto* block = _blockImage.get()) block->SetActive(true);
}

void UIShopScreen::DeactivateBlockImage() {
    if (auto* block = _blockImage.get()) block->SetActive(false);
}

bool UIShopScreen::IsBlocked() const {
    const auto* block = _blockImage.get();
    return block && block->activeSelf();
}

engine::GameObject* UIShopScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    for (auto& ref : _shopButtons)
        if (auto* b = ref.get())
            if (engine::EnumToString(b->ItemId()) == what && b->_button) return b->_button->gameObject();
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get())
            if (b->_button && b->_button->gameObject()->name() == what) return b->_button->gameObject();
    return nullptr;
}

void UIShopScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["blocked"] = IsBlocked();
    entry["reason"] = OpenReason();
}

engine::GameObject* UIShopScreen::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UIShopScreen", parent)->gameObject();
    root->SetActive(false);
    auto* fade = ScreenBuild::Stretch("Fade", root)->gameObject()->AddComponent<engine::Image>();
    fade->color = engine::Color(0, 0, 0, 0);
    auto* panel = ScreenBuild::Box("Panel", root, {0.5f, 0.5f}, {0, -40}, kPanelSize);
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderSize.y * 0.5f}, kHeaderSize, "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("ShopTitle"), kTitleTextSize, kTitleColor);
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 10, -kCloseSize.y * 0.5f - 25},
                                          kCloseSize, "button_close", "", 10);

    auto* viewport = ScreenBuild::Box("Viewport", p, {0.5f, 1}, {0, -kHeaderSize.y - kListSize.y * 0.5f - 10}, kListSize);
    viewport->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Content", viewport->gameObject());
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->set_pivot({0.5f, 1});
    auto* list = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 14;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->childForceExpandWidth = false;
    list->childForceExpandHeight = false;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;

    auto* screen = root->AddComponent<UIShopScreen>();
    engine::GameObject* c = content->gameObject();
    Section("SHOP_section_gems", c);
    for (auto id : {EInAppPurchaseItem::gem1, EInAppPurchaseItem::gem2, EInAppPurchaseItem::gem3, EInAppPurchaseItem::gem4,
                    EInAppPurchaseItem::gem5, EInAppPurchaseItem::gem6})
        screen->_shopButtons.emplace_back(ProductRow(id, c, "icon_gem"));
    Section("SHOP_section_exchange", c);
    for (auto id : {EExchangeItemId::gem2coin1, EExchangeItemId::gem2coin2, EExchangeItemId::gem2coin3}) {
        auto* exchange = ExchangeRow(engine::EnumToString(id), c, "icon_gem", "icon_coin");
        exchange->_exchangeItemId = id;
        exchange->_rewardsReason = ERewardsReason::shop_coins_by_gems;
        screen->_exchangeButtons.emplace_back(exchange);
    }
    Section("SHOP_section_energy", c);
    auto* offers = c->AddComponent<UIEnergyOffers>();
    auto* coinEnergy = ExchangeRow("coins2energy1", c, "icon_coin", "icon_energy");
    coinEnergy->_rewardsReason = ERewardsReason::shop_energy_by_coins;
    auto* gemEnergy = ExchangeRow("gem2energy1", c, "icon_gem", "icon_energy");
    gemEnergy->_rewardsReason = ERewardsReason::shop_energy_by_gem;
    offers->_exchangeCoinButtons = coinEnergy;
    offers->_exchangeGemButtons = gemEnergy;
    screen->_exchangeButtons.emplace_back(coinEnergy);
    screen->_exchangeButtons.emplace_back(gemEnergy);
    Section("SHOP_section_coins", c);
    for (auto id : {EInAppPurchaseItem::gold_1, EInAppPurchaseItem::gold_2, EInAppPurchaseItem::gold_3,
                    EInAppPurchaseItem::gold_4, EInAppPurchaseItem::gold_5, EInAppPurchaseItem::gold_6})
        screen->_shopButtons.emplace_back(ProductRow(id, c, "icon_coin"));

    // Covers the popup while a purchase waits for the store.
    auto* block = ScreenBuild::Stretch("BlockImage", p);
    block->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.35f);

    auto* tweener = root->AddComponent<ScreenTweener>();
    tweener->_rectTransform = panel;
    tweener->_pointsShow = {{0, {0, kPanelHiddenY}, engine::Ease::Linear, {0.7f, 0.7f, 1}},
                            {0.3f, {0, 30}, engine::Ease::OutQuad, {1.02f, 1.02f, 1}},
                            {0.1f, {0, 0}, engine::Ease::InOutSine, {1, 1, 1}}};
    tweener->_pointsHide = {{0, {0, 0}}, {0.3f, {0, kPanelHiddenY}, engine::Ease::InQuad, {0.7f, 0.7f, 1}}};
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_blockImage = block->gameObject();
    screen->_uiEnergyOffers = offers;
    screen->_scrollbar = scroll;
    root->SetActive(true);
    return root;
}

}  // namespace game
