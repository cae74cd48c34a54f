/*
 * Runs the shop popup that sells field objects: special offers, a sale, boxes, offers of the day
 * and an energy ad. Show finds the placed screen and ShowShop opens it, passing through a loaded
 * copy when the placed one is only a resources wrapper. Containers made in OnCreated tie the
 * button lists to the offer data; OnBeforeShow refreshes them and Update keeps them running while
 * the screen is open. Purchases, exchanges and ads report back through events that set the result
 * flags. BuildTemplate creates the objects and fills the lists on which all of this depends.
 */
#include "game/shop/UIObjectsShopScreen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/config/RemoteConfigValues.h"
#include "game/config/ShopOfferItemModel.h"
#include "game/config/GameConfigModel.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/UIRewardQueueController.h"
#include "game/locations/NarrativeController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UITutorFinger.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/PromDayItemsContainer.h"
#include "game/shop/SaleItemsContainer.h"
#include "game/shop/ShopBoxesContainer.h"
#include "game/shop/ShopButtonUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "game/shop/UIShopLayout.h"
#include "game/shop/UIShopObjectExchangeIncPriceButton.h"
#include "game/shop/UIShopSaleExchangeButton.h"
#include "game/shop/UIShopScreen.h"
#include "game/shop/UIOffersPanel.h"

namespace game {

namespace {

// Three cards and their two gaps take 3 * 270 + 2 * 30 = 870, which fits the list's width of 920.
// A wider card or a fourth one in a row would not fit.
constexpr engine::Vector2 kPanelSize{980, 1640};
constexpr engine::Vector2 kListSize{920, 1440};
constexpr engine::Vector2 kCardSize{270, 330};
constexpr float kCardGap = 30;
const engine::Color kTextColor(0.35f, 0.22f, 0.12f, 1);

// Lets FindShopButton test a name in one expression; a null button simply does not match.
engine::Button* FindByName(const std::string& what, engine::Button* b) {
    return b && b->gameObject()->name() == what ? b : nullptr;
}

// One object offer: its picture, a uses-left line and the buy button with the price and its icon.
template <class Button>
Button* Card(const std::string& name, engine::GameObject* row, float x, const char* usesTerm) {
    // The card and its buy button share the name. FindShopButton compares against the buy button's
    // object, so that one must keep the offer's name.
    auto* card = ScreenBuild::Box(name, row, {0.5f, 0.5f}, {x, 0}, kCardSize);
    card->gameObject()->AddComponent<engine::Image>()->sprite = "panel_inner";
    // The picture sits at its holder's centre (the button resets its position there).
    auto* holder = ScreenBuild::Box("PictureHolder", card->gameObject(), {0.5f, 1}, {0, -95}, {160, 160});
    auto* picture = ScreenBuild::Box("Picture", holder->gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    auto* image = picture->gameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    auto* usesBox = ScreenBuild::Box("Uses", card->gameObject(), {0.5f, 0.5f}, {0, -45}, {250, 50});
    auto* usesText = ScreenBuild::Label(usesBox->gameObject(), "", 32, kTextColor);
    auto* usesParams = usesBox->gameObject()->AddComponent<LocalizationParamsManager>();
    usesParams->key = usesTerm;
    usesParams->target = engine::Ref<engine::Text>(usesText);
    auto* buy = ScreenBuild::MakeButton(name, card->gameObject(), {0.5f, 0}, {0, 65}, {240, 100}, "button_green", "",
                                        UIShopLayout::kPriceTextSize);
    auto* priceGroup = ScreenBuild::Box("Price", buy->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100});
    // MakeButton has already created the label. It is moved into the price group so that amount
    // and icon can be hidden together when the "Free" label takes their place.
    auto* price = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
    price->transform()->SetParent(priceGroup, false);
    auto* icon = ScreenBuild::Picture("PriceIcon", priceGroup->gameObject(), {0, 0.5f}, {45, 0}, {60, 60}, "icon_coin");
    icon->raycastTarget = false;
    auto* free = ScreenBuild::Box("Free", buy->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 100});
    ScreenBuild::Label(free->gameObject(), LocalizationManager::GetLocalization("SHOP_free"), 40,
                       engine::Color::white());
    // The price is the starting look; showing both at once would draw them over each other.
    free->gameObject()->SetActive(false);
    auto* b = card->gameObject()->AddComponent<Button>();
    b->_button = buy;
    b->_priceCountText = price;
    b->_objectImage = image;
    b->_priceIconImage = icon;
    b->_buttonTransformForAnim = buy->transform();
    b->_buttonImage = buy->gameObject()->template GetComponent<engine::Image>();
    // The two button classes name their uses-left field differently. Only the second kind is given
    // the free label and the price group, so on a sale card the free label stays hidden.
    if constexpr (std::is_same_v<Button, UIShopSaleExchangeButton>) {
        b->_usedCountParams = usesParams;
    } else {
        b->_leftParam = usesParams;
        b->_freeText = free->gameObject();
        b->_priceGroup = priceGroup->gameObject();
    }
    return b;
}

engine::RectTransform* CardRow(const std::string& name, engine::GameObject* list) {
    // 20 more than the card's height, so a row is 350 high.
    auto* row = UIShopLayout::Row(name, list, kCardSize.y + 20);
    return row;
}

// A part of the list that can be hidden whole: its own column of rows.
engine::RectTransform* Panel(const std::string& name, engine::GameObject* list) {
    auto* panel = engine::RectTransform::Create(name, list);
    panel->gameObject()->AddComponent<engine::LayoutElement>();
    auto* v = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    v->childAlignment = engine::TextAnchor::UpperCenter;
    // Rows keep their own size instead of being stretched to fill the column.
    v->childForceExpandWidth = false;
    v->childForceExpandHeight = false;
    v->spacing = 14;
    // The panel is as high as its rows need, which lets the outer list place whatever follows it.
    panel->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return panel;
}

// Centre of card i in a row of cards centred on 0. For three cards the width is 870, so the first
// sits at -435 + 135 = -300 and the others at 0 and 300. Two cards land at -150 and 150, and a
// single one at 0.
float CardX(int i, int count) {
    const float width = count * kCardSize.x + (count - 1) * kCardGap;
    return -width * 0.5f + kCardSize.x * 0.5f + i * (kCardSize.x + kCardGap);
}

// The reward queue's position is the end point for a bought object's picture. Without a manager or
// queue the flight goes to the origin instead of failing.
engine::Vector3 FlyTarget() {
    auto* manager = UIGameManager::Instance();
    auto* queue = manager ? manager->RewardQueueController() : nullptr;
    return queue ? queue->transform()->position() : engine::Vector3{0, 0, 0};
}

}  // namespace

UIObjectsShopScreen::UIObjectsShopScreen() = default;
UIObjectsShopScreen::~UIObjectsShopScreen() = default;

UISpecialOffersPanel* UIObjectsShopScreen::SpecialOffersPanel() const { return _specialOffersPanel.get(); }

void UIObjectsShopScreen::Show(EShopReason shopReason, EShopReason commonReason, bool animated, bool force) {
    // During the shop step the shop opens for the tutorial.
    const EShopReason reported = InShopTutorial() ? EShopReason::tutorial : shopReason;
    engine::Log::Info("UIObjectsShopScreen -> Show -> shopReason = '{0}' commonReason = '{1}'",
                      engine::EnumToString(reported), engine::EnumToString(commonReason));
    // Listeners hear of the request even when no screen is placed here and nothing opens. They get
    // the tutorial reason during the shop step, while ShowShop receives the original one and makes
    // the same substitution itself.
    Statics().OnShowRequested.Invoke(reported, commonReason, animated, force);
    UIObjectsShopScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIObjectsShopScreen -> Show -> the objects shop is not placed here");
        return;
    }
    screen->ShowShop(shopReason, commonReason, animated, force);
}

bool UIObjectsShopScreen::InShopTutorial() { return TutorialController::ParallelStep() == ETutorialStep::ShopTutorial; }

void UIObjectsShopScreen::OnCreated() {
    IResourcesPopupScreen::OnCreated();
    // A wrapper only forwards to the loaded screen, so it gets no containers.
    if (IsResourcesWrapper()) return;
    // The containers stay bound to the offer state of the mode that is current now.
    ShopDataController* shop = GameDataController::ShopDataController();
    // The containers are given the button lists and countdown texts as they are now, so
    // BuildTemplate must have filled those before this runs.
    _saleItemsContainer = std::make_unique<SaleItemsContainer>(_salesButtons, shop, _saleUpdateTimeText);
    _shopBoxesContainer = std::make_unique<ShopBoxesContainer>(_boxesButtons, shop);
    _promDayItemsContainer = std::make_unique<PromDayItemsContainer>(_promDayButtons, shop, _promUpdateTimeText);
    // Buying from the offers panel goes through this screen's own OnBuyClick rather than a
    // separate purchase path.
    if (auto* panel = _specialOffersPanel.get())
        panel->Init(shop, [this](EInAppPurchaseItem item, const std::string& offer) { OnBuyClick(item, offer); });
    if (auto* fly = _flyObjectImage.get()) {
        _flyObjectTransform = fly->transform();
        fly->gameObject()->SetActive(false);
    }
}

void UIObjectsShopScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    _drawDevUI = true;
    // Subscribing twice would make each purchase report twice, hence the _started guard.
    if (IsResourcesWrapper() || _started) return;
    _started = true;
    UpdateShopItems(true);
    DeactivateBlockImage();
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get()) {
            // Exchange buttons report two things: the success, which marks a purchase as done, and
            // the object received, which starts the flying picture.
            b->OnSuccess.Add(this, &UIObjectsShopScreen::OnExchangeSuccess);
            b->OnObjectGet.Add(this, &UIObjectsShopScreen::OnObjectGet);
        }
    for (auto* list : {&_boxesButtons, &_promDayButtons})
        for (auto& ref : *list)
            if (auto* b = ref.get()) b->OnSuccess.Add(this, &UIObjectsShopScreen::OnExchangeSuccess);
    if (auto* b = _updateSaleItemsButton.get()) b->onClick.AddListener(this, [this] { TryUpdateSaleItems(); });
    for (auto& ref : _adsButtons)
        if (auto* ad = ref.get()) ad->OnAdsWatched.AddListener(this, [this] { OnAdsWatched(); });
}

void UIObjectsShopScreen::ShowShop(EShopReason shopReason, EShopReason commonReason, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        UIObjectsShopScreen* target = Load();
        // A target that is missing, is this screen or is again a wrapper would make the call below
        // fail or repeat without end, so it stops with an error.
        if (!target || target == this || target->IsResourcesWrapper()) {
            engine::Log::Error("UIObjectsShopScreen -> Show -> the objects shop did not load");
            return;
        }
        target->ShowShop(shopReason, commonReason, animated, force);
        return;
    }
    // The flag describes a single showing, so the result of the last one is dropped first.
    _purchaseDone = false;
    const bool tutorial = InShopTutorial();
    // The reason is stored and handed to the purchases manager before the screen opens, so that a
    // purchase made from it already carries this reason.
    Statics().openReason = engine::EnumToString(tutorial ? EShopReason::tutorial : shopReason);
    InAppPurchasesManager::SetInAppReason(Statics().openReason);
    // 1 is the top of the list and 0 the bottom.
    if (auto* scroll = _scrollbar.get()) scroll->set_verticalNormalizedPosition(1);
    UIShopAdsRewardButton::SetRowsActive(_adsButtons, UIAddEnergyScreen::CanUseEnergyAds());
    IResourcesPopupScreen::Show(animated, force);
    // The tutorial finger sits in the row of day offers near the end of the list, so the tutorial
    // starts scrolled down. This comes after the base Show and overrides the top position set
    // above.
    if (auto* scroll = _scrollbar.get(); scroll && tutorial) scroll->set_verticalNormalizedPosition(0);
    // The refresh price is written at every opening; TryUpdateSaleItems reads it again when it
    // charges.
    if (auto* price = _updateSaleItemsPriceText.get()) price->text = std::to_string(SaleItemsContainer::UpdatePrice());
    // Removes at once a finger left from an earlier showing; only the tutorial brings it back.
    HideFinger(true);
    if (tutorial)
        if (auto* finger = _tapFreeFinger.get()) finger->Show(true, EFingerGesture::Click, 0, true);
}

// Brings the contents up to date before the screen is seen, so it does not open with the last
// showing's offers.
void UIObjectsShopScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    BeforeShopShow();
    // Replaces the amount 0 from BuildTemplate with the configured energy.
    for (auto& ref : _adsButtons)
        if (auto* ad = ref.get()) ad->InitWithReward(EInventoryItem::ENERGY, RemoteConfigValues::energy_rw_count());
    _adsWatched = false;
    if (_saleItemsContainer) _saleItemsContainer->UpdateCells();
    if (auto* panel = _specialOffersPanel.get()) panel->UpdateOffers();
    // Boxes, day offers and the sale refresh exist only in the default mode. In other modes their
    // panels are hidden and their cells left alone, while the sale and the special offers are
    // still updated. Update makes the same distinction.
    const bool defaultMode = GameDataController::GameMode() == EGameMode::Default;
    if (auto* p = _boxesPanel.get()) p->SetActive(defaultMode);
    if (auto* p = _promdayPanel.get()) p->SetActive(defaultMode);
    if (auto* b = _updateSaleItemsButton.get()) b->gameObject()->SetActive(defaultMode);
    if (defaultMode) {
        if (_shopBoxesContainer) _shopBoxesContainer->UpdateCells();
        if (_promDayItemsContainer) _promDayItemsContainer->UpdateCells();
    }
    SetShopInfo();
    // The shop has its own finger, so the one that led the player to it is switched off.
    if (InShopTutorial())
        if (auto* manager = UIGameManager::Instance()) manager->SetActiveShopTutorialFinger(false);
    ShopPopups::Shown(this);
}

// Ends the shop step of the tutorial once the screen is fully open. It has to come this late
// because ShowShop and OnBeforeShow both ask InShopTutorial to choose the reason, the scroll
// position and the fingers.
void UIObjectsShopScreen::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    if (IsResourcesWrapper() || !InShopTutorial()) return;
    if (NarrativeController::HasInstance())
        if (auto* runner = NarrativeController::Instance()) runner->ShowNarrativeTutorialShop2();
    if (auto* tutorial = TutorialController::Instance()) tutorial->FinishShopTutor();
    if (auto* manager = UIGameManager::Instance()) manager->SetActiveShopTutorialFinger(false);
}

void UIObjectsShopScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    SetShopItemsActive(false);
}

void UIObjectsShopScreen::DrawDevGUIContent() {
    IResourcesPopupScreen::DrawDevGUIContent();
    UIShopLayout::DrawDevContent(*this);
}

void UIObjectsShopScreen::OnDestroyed() {
    ShopPopupScreen::OnDestroyed();
    // The boxes container is told to Dispose while it still exists; the other two are simply
    // released.
    if (_shopBoxesContainer) _shopBoxesContainer->Dispose();
    _saleItemsContainer.reset();
    _shopBoxesContainer.reset();
    _promDayItemsContainer.reset();
}

void UIObjectsShopScreen::Update() {
    IResourcesPopupScreen::Update();
    // A closed screen or a wrapper does no work per frame.
    if (IsResourcesWrapper() || ScreenState() == EScreenState::CLOSE) return;
    if (_saleItemsContainer) _saleItemsContainer->Update();
    if (auto* panel = _specialOffersPanel.get()) panel->OnUpdate(engine::Time::deltaTime());
    if (GameDataController::GameMode() != EGameMode::Default) return;
    if (_shopBoxesContainer) _shopBoxesContainer->Update();
    if (_promDayItemsContainer) _promDayItemsContainer->Update();
}

// A store purchase. The offers panel sees the response first, then the showing is marked as
// successful. Unlike an exchange for coins or gems, it also takes the blocking image down again.
void UIObjectsShopScreen::OnPurchaseSuccess(const InAppResponse& response) {
    if (auto* panel = _specialOffersPanel.get()) panel->CheckPurchaseSuccess(response);
    _purchaseDone = true;
    HideFinger(false);
    DeactivateBlockImage();
}

void UIObjectsShopScreen::OnExchangeSuccess() {
    _purchaseDone = true;
    HideFinger(false);
}

// Both flags are set before Hide, so that code running while the screen closes already finds them.
// A watched ad closes the shop, whereas a purchase or an exchange leaves it open.
void UIObjectsShopScreen::OnAdsWatched() {
    HideFinger(false);
    _adsWatched = true;
    _purchaseDone = true;
    UIAddEnergyScreen::IncAdsEnergy();
    Hide(true, false);
}

void UIObjectsShopScreen::HideFinger(bool immediately) {
    if (auto* finger = _tapFreeFinger.get()) finger->HideFinger(immediately);
}

// Pays gems for a new sale. With a price of 10 and 9 gems the gem shop opens and nothing is
// charged or changed; with 10 gems the payment goes ahead. The stock is replaced only after that,
// so a failed charge keeps the current offers.
void UIObjectsShopScreen::TryUpdateSaleItems() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    ShopDataController* shop = GameDataController::ShopDataController();
    if (!wallet || !shop) return;
    const int price = SaleItemsContainer::UpdatePrice();
    if (wallet->GemsCount() < price) {
        UIShopScreen::Show(EInventoryItem::GEM, EShopReason::low_hard, EShopReason::refresh_sale_items, true, false);
        return;
    }
    // A price of 0 skips the wallet, making the refresh free.
    if (price > 0 &&
        !wallet->ChangeGemsCount(-price, true, true, ERewardsReason::shop_sale_update, "shop_update_sale"))
        return;
    // One payment renews both the sale and the special offers, so both displays have to be redrawn
    // afterwards.
    shop->GenerateSaleItems();
    shop->GenerateSpecialOffers();
    if (_saleItemsContainer) _saleItemsContainer->UpdateCells();
    if (auto* panel = _specialOffersPanel.get()) panel->UpdateOffers();
}

// Flies a picture of the received object from its button to the reward queue while it fades out. A
// single image is shared by all purchases, so a new flight cuts the running one short.
void UIObjectsShopScreen::OnObjectGet(const std::string& objectId, engine::Transform* from) {
    auto* image = _flyObjectImage.get();
    auto* fly = _flyObjectTransform.get();
    if (!image || !fly || !from) return;
    // Both tweens below name this transform as their target, so one call stops both. Otherwise the
    // old fade and move would fight the new ones over the same image.
    engine::Tweens::Kill(fly);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(objectId) : nullptr;
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    // An unknown object or a missing sprite table gives an empty sprite name rather than ending
    // the flight.
    image->sprite = row && sprites ? sprites->GetObjectSprite(row->IconPath()) : std::string();
    fly->set_position(from->position());
    image->gameObject()->SetActive(true);
    // The previous fade left the image transparent, fully or in part.
    image->color.a = 1;
    const TweenVariablesConfig* tv = TweenVariablesConfig::Instance();
    const float time = tv ? tv->ShopObjectFlyTime : 0.4f;
    // The tweens hold references and check them at each step, so a screen destroyed in mid-flight
    // does not leave them writing to a dead image.
    engine::Ref<engine::Image> target(image);
    engine::Tweens::To<float>([target] { return target ? target->color.a : 0.f; },
                              [target](float a) { if (auto* i = target.get()) i->color.a = a; }, 0.f, time)
        .SetEase(tv ? tv->ShopObjectFadeInEase : engine::Ease::InOutSine)
        .SetTarget(fly);
    engine::Ref<engine::Transform> moved(fly);
    // The move lasts as long as the fade, 0.4 when there is no tween config, so the picture
    // disappears just as it arrives.
    engine::Tweens::To<engine::Vector3>([moved] { return moved ? moved->position() : engine::Vector3{}; },
                                        [moved](engine::Vector3 p) { if (auto* t = moved.get()) t->set_position(p); },
                                        FlyTarget(), time)
        .SetEase(tv ? tv->ShopObjectFlyEase : engine::Ease::InOutSine)
        .SetTarget(fly);
}

// Finds a button by a short text name. The fixed words come first, then the shop buttons by item
// id, then the object offers. The first match wins: an object both on sale and among the day
// offers yields its sale button. Null means that nothing matches or that the button is not set.
engine::GameObject* UIObjectsShopScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    if (what == "refresh") return _updateSaleItemsButton ? _updateSaleItemsButton->gameObject() : nullptr;
    if (what == "offer") {
        auto* panel = _specialOffersPanel.get();
        return panel && panel->_buyButton ? panel->_buyButton->gameObject() : nullptr;
    }
    if (what == "ad") return UIShopAdsRewardButton::FirstShownWatchButton(_adsButtons);
    for (auto& ref : _shopButtons)
        if (auto* b = ref.get())
            if (engine::EnumToString(b->ItemId()) == what && b->_button) return b->_button->gameObject();
    // Object offers by their object id, or by the button's own name (sale0..sale5, box0, prom0, prom1).
    auto match = [&](UIShopObjectExchangeButton* b) -> engine::GameObject* {
        if (!b || !b->_button) return nullptr;
        // The object id depends on the current offer, while the name belongs to the slot: "sale5"
        // is always the last sale card, whatever it sells.
        if (b->ObjId() == what || FindByName(what, b->_button.get())) return b->_button->gameObject();
        return nullptr;
    };
    for (auto& ref : _salesButtons)
        if (auto* go = match(ref.get())) return go;
    for (auto* list : {&_boxesButtons, &_promDayButtons})
        for (auto& ref : *list)
            if (auto* go = match(ref.get())) return go;
    for (auto& ref : _exchangeButtons)
        if (auto* go = match(ref.get())) return go;
    return nullptr;
}

// Adds the shop's state to the screen dump: for each object button its object, price, currency and
// whether it can be pressed.
void UIObjectsShopScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["blocked"] = IsBlocked();
    entry["reason"] = OpenReason();
    auto prices = [](const auto& list) {
        nlohmann::json out = nlohmann::json::array();
        // Empty references are skipped, so a position in the array equals the slot number only
        // when all slots are filled.
        for (const auto& ref : list)
            if (auto* b = ref.get()) out.push_back({{"obj", b->ObjId()}, {"price", b->PriceCount()},
                                                    {"kind", engine::EnumToString(b->PriceItem())},
                                                    {"interactable", b->_button && b->_button->IsInteractable()}});
        return out;
    };
    entry["sale"] = prices(_salesButtons);
    entry["boxes"] = prices(_boxesButtons);
    entry["prom"] = prices(_promDayButtons);
    if (auto* panel = _specialOffersPanel.get()) {
        const auto* offer = panel->CurrentOffer();
        // The offer is an empty string when there is none or the panel is hidden, yet the count
        // below still includes all offers the panel holds.
        entry["offer"] = offer && panel->gameObject()->activeSelf() ? offer->OfferId : std::string();
        entry["offers"] = panel->SpecialOffers().size();
    }
}

// Creates the screen's objects from top to bottom, since the list shows the rows in the order they
// are added. References go into the fields as the parts are made or together at the end, and the
// root is switched on last.
engine::GameObject* UIObjectsShopScreen::BuildTemplate(engine::GameObject* parent) {
    const UIShopLayout::Frame frame =
        UIShopLayout::MakeFrame("UIObjectsShopScreen", parent, kPanelSize, "SHOP_objects_title");
    const UIShopLayout::List list = UIShopLayout::MakeList(frame, kListSize);
    auto* screen = frame.root->AddComponent<UIObjectsShopScreen>();
    engine::GameObject* c = list.content;

    auto* offersRow = UIShopLayout::Row("SpecialOffersRow", c, 420);
    auto* offers = UISpecialOffersPanel::Build(offersRow->gameObject(), {900, 420});
    screen->_specialOffersPanel = offers;

    UIShopLayout::Section("SHOP_sale_title", c);
    auto* saleHead = UIShopLayout::Row("SaleHeader", c, 110);
    auto* countdownBox = ScreenBuild::Box("SaleCountdown", saleHead->gameObject(), {0, 0.5f}, {270, 0}, {500, 90});
    auto* countdown = ScreenBuild::Label(countdownBox->gameObject(), "", 32, kTextColor);
    auto* saleTime = countdownBox->gameObject()->AddComponent<LocalizationParamsManager>();
    saleTime->key = "SHOP_sale_update_text";
    saleTime->target = engine::Ref<engine::Text>(countdown);
    auto* refresh = ScreenBuild::MakeButton("refresh", saleHead->gameObject(), {1, 0.5f}, {-150, 0}, {260, 90},
                                            "button_orange", "", UIShopLayout::kPriceTextSize);
    // The button's own label serves as the price text, which ShowShop fills in.
    auto* refreshPrice = refresh->gameObject()->GetComponentInChildren<engine::Text>(true);
    ScreenBuild::Picture("PriceIcon", refresh->gameObject(), {0, 0.5f}, {45, 0}, {60, 60}, "icon_gem")->raycastTarget =
        false;
    for (int r = 0; r < 2; ++r) {
        auto* row = CardRow("SaleRow" + std::to_string(r), c);
        for (int i = 0; i < 3; ++i) {
            // Two rows of three give sale0 to sale5: the last card of the second row is 1 * 3 + 2
            // = 5. FindShopButton relies on these names, and the order of the list follows them.
            auto* b = Card<UIShopSaleExchangeButton>("sale" + std::to_string(r * 3 + i), row->gameObject(), CardX(i, 3),
                                                     "SHOP_left_text");
            b->_rewardsReason = ERewardsReason::shop_sale_item;
            b->_section = "sale";
            screen->_salesButtons.emplace_back(b);
        }
    }

    // Title and card share one panel, so OnBeforeShow can hide the whole section with a single
    // call.
    auto* boxes = Panel("BoxesPanel", c);
    UIShopLayout::Section("SHOP_boxes_title", boxes->gameObject());
    auto* boxRow = CardRow("BoxRow", boxes->gameObject());
    auto* box = Card<UIShopObjectExchangeIncPriceButton>("box0", boxRow->gameObject(), CardX(0, 1), "SHOP_left_text");
    box->_basePrice = 100;
    box->_increasePriceValue = 50;
    box->_rewardsReason = ERewardsReason::APP_SHOP_ITEM;
    box->_section = "boxes";
    screen->_boxesButtons.emplace_back(box);

    auto* prom = Panel("PromDayPanel", c);
    UIShopLayout::Section("SHOP_prom_title", prom->gameObject());
    auto* promHead = UIShopLayout::Row("PromHeader", prom->gameObject(), 80);
    auto* promCountdown = ScreenBuild::Label(promHead->gameObject(), "", 36, kTextColor);
    auto* promTime = promHead->gameObject()->AddComponent<LocalizationParamsManager>();
    promTime->key = "SHOP_prom_update_text";
    promTime->target = engine::Ref<engine::Text>(promCountdown);
    auto* promRow = CardRow("PromRow", prom->gameObject());
    // Read in pairs: prom0 gets a base of 0 and a step of 100, prom1 a base and a step of 50. Both
    // arrays need an entry for each pass of the loop.
    const int promBase[] = {0, 50}, promStep[] = {100, 50};
    for (int i = 0; i < 2; ++i) {
        auto* b = Card<UIShopObjectExchangeIncPriceButton>("prom" + std::to_string(i), promRow->gameObject(),
                                                           CardX(i, 2), "SHOP_left_text");
        b->_basePrice = promBase[i];
        b->_increasePriceValue = promStep[i];
        b->_rewardsReason = ERewardsReason::APP_SHOP_ITEM;
        b->_section = "prom";
        screen->_promDayButtons.emplace_back(b);
    }
    // Energy for a watched ad, as in the other shop popups.
    auto* ads = UIShopLayout::Row("AdsSlot", c);
    ScreenBuild::Picture("Icon", ads->gameObject(), {0, 0.5f}, {90, 0}, {110, 110}, "icon_energy");
    auto* adButton = UIShopAdsRewardButton::Build(ads->gameObject(), EAdsPlacement::rw_shop_energy, EInventoryItem::ENERGY,
                                                  0, ERewardsReason::SHOP_ADS_ENERGY);

    // A child of the day-offer row, so it scrolls with the cards and is hidden along with their
    // panel.
    auto* finger = UITutorFinger::Build(promRow->gameObject());
    // Placed on the root instead of in the list, so it can cross the whole screen without
    // scrolling along. It ignores touches, or it would block the buttons it passes over.
    auto* fly = ScreenBuild::Picture("FlyObject", frame.root, {0.5f, 0.5f}, {0, 0}, {150, 150}, "");
    fly->raycastTarget = false;

    UIShopLayout::Attach(screen, frame);
    screen->_blockImage = UIShopLayout::BlockImage(frame);
    screen->_scrollbar = list.scroll;
    screen->_adsButtons = {engine::Ref<UIShopAdsRewardButton>(adButton)};
    screen->_updateSaleItemsButton = refresh;
    screen->_updateSaleItemsPriceText = refreshPrice;
    screen->_saleUpdateTimeText = saleTime;
    screen->_boxesPanel = boxes->gameObject();
    screen->_promdayPanel = prom->gameObject();
    screen->_promUpdateTimeText = promTime;
    screen->_tapFreeFinger = finger;
    screen->_flyObjectImage = fly;
    // Comes after all references are set, because OnCreated builds the containers from these lists
    // and texts.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace game
