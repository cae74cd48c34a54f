/*
 * Shows the active special offers one page at a time, sells the one in view and sends its objects
 * flying after the purchase. Init must supply the shop state before UpdateOffers can show
 * anything; UpdateOffers then rebuilds the offer list and the pages, and OnUpdate drives the
 * countdown, the page turns and the due refreshes. The title, the price and the buy button all
 * follow the same current index. A buy click stores the offer id, and CheckPurchaseSuccess later
 * compares it with the response to recognise its own purchase.
 */
#include "game/shop/UIOffersPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ShopOfferItemModel.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/UIRewardQueueController.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UITimer2Parts.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/InAppResponse.h"
#include "game/shop/InappItem.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIOfferItemsPack.h"

namespace game {

namespace {
engine::DateTime Now() { return engine::Runtime::Current().Clock().NowLocal(); }
const engine::Color kTextColor(0.35f, 0.22f, 0.12f, 1);
}  // namespace

// May be called again: the shop and the callback are replaced, but the click listener is added
// just once, since a second one would start two purchases per click. The listener reads the
// callback at click time, so it uses the newest one.
void UISpecialOffersPanel::Init(ShopDataController* shop, BuyCallback buyCallback) {
    _shopDataController = shop;
    _buyCalback = std::move(buyCallback);
    if (_bound) return;
    _bound = true;
    if (auto* b = _buyButton.get()) b->onClick.AddListener(this, [this] { OnBuyClick(); });
}

// The range check makes an empty offer list yield null, even though the index then still holds its
// old value or 0.
const ShopSpecialOfferItemModel* UISpecialOffersPanel::CurrentOffer() const {
    return _activeOfferIndex >= 0 && _activeOfferIndex < static_cast<int>(_specialOffers.size())
               ? _specialOffers[_activeOfferIndex]
               : nullptr;
}

// Rebuilds the whole carousel and starts again at the first offer. The panel hides itself outside
// the default mode, without a shop or when no offers are found. Clearing the pending flag first
// means a refresh asked for by a purchase is done once and not on each frame.
void UISpecialOffersPanel::UpdateOffers() {
    _refreshPending = false;
    gameObject()->SetActive(true);
    if (GameDataController::GameMode() != EGameMode::Default || !_shopDataController) {
        gameObject()->SetActive(false);
        return;
    }
    _updateTime = _shopDataController->GetNextSaleUpdate();
    if (auto* timer = _updateOffersTimer.get()) {
        timer->SetActive(true);
        timer->UpdateTimer(_updateTime - Now(), true);
    }
    // The pool keeps its pages for reuse, and the active list refers to the ones in use now. All
    // pages are switched off here, so going from three offers to two leaves no third page visible.
    _activeOffers.clear();
    for (auto& ref : _offersPool)
        if (auto* pack = ref.get()) pack->SetActive(false);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const auto& ids = *_shopDataController->ActiveSpecialOffersIds();
    _specialOffers = config ? config->ShopSpecialOfferConfig().OffersByIds(std::vector<int>(ids.begin(), ids.end()))
                            : std::vector<const ShopSpecialOfferItemModel*>{};
    gameObject()->SetActive(!_specialOffers.empty());
    if (_specialOffers.empty()) return;
    _activeOfferIndex = 0;
    auto* parent = _offersParent.get();
    for (size_t i = 0; i < _specialOffers.size(); ++i) {
        // The pool grows only when there are more offers than before: with 2 pages and 3 offers,
        // one page is built at i = 2. Without a parent nothing can be built, and the next line
        // ends the loop at the pool's size.
        if (i >= _offersPool.size() && parent) _offersPool.emplace_back(UISpecialOfferItemsPack::Build(parent->gameObject(), _packSize));
        if (i >= _offersPool.size()) break;
        auto* pack = _offersPool[i].get();
        if (!pack) continue;
        pack->SetActive(true);
        pack->InitWithOffer(*_specialOffers[i]);
        _activeOffers.emplace_back(pack);
    }
    // The loop above left its pages switched on, so this call must follow it to leave just the
    // first one visible.
    ShowIndex();
    UpdateCurrentOffer();
}

void UISpecialOffersPanel::ShowIndex() {
    for (size_t i = 0; i < _activeOffers.size(); ++i)
        if (auto* pack = _activeOffers[i].get()) pack->SetActive(static_cast<int>(i) == _activeOfferIndex);
}

void UISpecialOffersPanel::UpdateCurrentOffer() {
    const ShopSpecialOfferItemModel* offer = CurrentOffer();
    if (_activeOffers.empty() || !offer) return;
    if (auto* title = _speciallOfferTitle.get()) title->text = LocalizationManager::GetLocalization(offer->Localization);
    if (ApplicationController::DevUser())
        engine::Log::Info("UISpecialOffersPanel -> UpdateCurrentOffer -> {0} {1}", offer->OfferId, offer->IAPType);
    if (auto* price = _offerPriceText.get()) {
        ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
        // The offer names its product as text. If that text is no known product, or the catalogue
        // lacks it, the price is left blank instead of keeping the previous offer's price.
        const auto item = engine::ParseEnum<EInAppPurchaseItem>(offer->IAPType);
        const auto product = catalogue && item ? catalogue->GetStoreItemByItemId(*item) : nullptr;
        price->text = product ? product->Price() : std::string();
    }
    // Any change of page restarts the count, so the new page gets its full five seconds.
    _offerShowCurrentTime = 0;
}

// The pending refresh comes before the visibility check because it must also run on a hidden
// panel, which it may bring back. Apart from that, a hidden panel does no work here and stays
// hidden until UpdateOffers is called.
void UISpecialOffersPanel::OnUpdate(float deltaTime) {
    if (_refreshPending) UpdateOffers();
    if (!gameObject()->activeSelf()) return;
    if (auto* timer = _updateOffersTimer.get()) timer->UpdateTimer(_updateTime - Now(), false);
    // The refresh waits until more than a second after the deadline: one due at 12:00:00 runs on
    // the first frame later than 12:00:01, if the panel is visible in the hierarchy.
    if (Now() - _updateTime > engine::TimeSpan::FromSeconds(1) && gameObject()->activeInHierarchy()) UpdateOffers();
    // Only the page time stands still during a purchase; the countdown and the refresh above go
    // on.
    if (!InAppPurchasesManager::WaitPurchase()) _offerShowCurrentTime += deltaTime;
    if (_offerShowCurrentTime > OfferShowTime && gameObject()->activeInHierarchy() && !_activeOffers.empty())
        SwipeToNextOffer();
}

void UISpecialOffersPanel::SwipeToNextOffer() {
    if (_activeOffers.empty()) return;
    // Wraps round: with 3 pages the index goes 0, 1, 2, 0. With a single page it stays 0, and only
    // the texts and the page time are renewed.
    _activeOfferIndex = (_activeOfferIndex + 1) % static_cast<int>(_activeOffers.size());
    ShowIndex();
    UpdateCurrentOffer();
}

// Takes the index from the page that owns the selected object. Null or an object that is no active
// page leaves the index as it was, and the current page is shown again.
void UISpecialOffersPanel::OnSelectionChanged(engine::GameObject* selected) {
    for (size_t i = 0; i < _activeOffers.size(); ++i)
        if (auto* pack = _activeOffers[i].get(); pack && pack->gameObject() == selected) _activeOfferIndex = static_cast<int>(i);
    engine::Log::Error("Offers -> on change selection '{0}' {1}", selected ? selected->name() : std::string("null"),
                       _activeOfferIndex);
    ShowIndex();
    UpdateCurrentOffer();
}

void UISpecialOffersPanel::OnBuyClick() {
    const ShopSpecialOfferItemModel* offer = CurrentOffer();
    if (!offer) return;
    const auto item = engine::ParseEnum<EInAppPurchaseItem>(offer->IAPType);
    if (!item) {
        engine::Log::Error("UISpecialOffersPanel -> OnBuyClick -> offer '{0}' names no product ('{1}')", offer->OfferId,
                           offer->IAPType);
        return;
    }
    // Stored before the callback runs, so that a success reported from inside that call already
    // finds the id to compare with.
    _currentOfferId = offer->OfferId;
    if (_buyCalback) _buyCalback(*item, offer->OfferId);
}

void UISpecialOffersPanel::CheckPurchaseSuccess(const InAppResponse& response) {
    // The contents are the fulfilment's, granted by the request's offer id; here they only fly.
    if (_currentOfferId.empty() || response.OfferID != _currentOfferId) return;
    const ShopSpecialOfferItemModel* offer = nullptr;
    for (const auto* o : _specialOffers)
        if (o && o->OfferId == _currentOfferId) offer = o;
    // Cleared once matched, so a second report for the same purchase sends no objects again.
    _currentOfferId.clear();
    if (!offer) return;
    const UISpecialOfferItemsPack* pack =
        _activeOfferIndex < static_cast<int>(_activeOffers.size()) ? _activeOffers[_activeOfferIndex].get() : nullptr;
    std::vector<engine::Vector3> positions;
    // One position for each item keeps both lists the same length for the queue. Items beyond the
    // page's cells start from the page itself, and without a page all start from the panel.
    for (size_t i = 0; i < offer->Items.size(); ++i)
        positions.push_back(pack ? pack->GetObjectTransform(i) : transform()->position());
    if (auto* manager = UIGameManager::Instance())
        if (auto* queue = manager->RewardQueueController()) queue->SentRewardsToQueue(offer->Items, positions);
    // The fulfilment completes the offer and draws the next ones after this report.
    _refreshPending = true;
}

UISpecialOffersPanel* UISpecialOffersPanel::Build(engine::GameObject* parent, engine::Vector2 size) {
    auto* root = ScreenBuild::Box("SpecialOffers", parent, {0.5f, 0.5f}, {0, 0}, size);
    root->gameObject()->AddComponent<engine::Image>()->sprite = "panel_inner";
    auto* panel = root->gameObject()->AddComponent<UISpecialOffersPanel>();
    auto* titleBox = ScreenBuild::Box("Title", root->gameObject(), {0.5f, 1}, {0, -40}, {size.x - 40, 70});
    panel->_speciallOfferTitle = ScreenBuild::Label(titleBox->gameObject(), "", 48, kTextColor);
    auto* offers = ScreenBuild::Box("Offers", root->gameObject(), {0.5f, 0.5f}, {0, 10}, {size.x - 40, 220});
    panel->_offersParent = offers;
    // Pages are built later, on demand, and take this size, so it has to equal that of the Offers
    // box above.
    panel->_packSize = {size.x - 40, 220};
    auto* timerBox = ScreenBuild::Box("Timer", root->gameObject(), {0, 0}, {200, 55}, {340, 60});
    auto* timerText = ScreenBuild::Label(timerBox->gameObject(), "", 38, kTextColor);
    auto* timerLocalize = timerBox->gameObject()->AddComponent<LocalizationParamsManager>();
    timerLocalize->target = engine::Ref<engine::Text>(timerText);
    auto* timer = timerBox->gameObject()->AddComponent<UITimer2Parts>();
    // Both timer fields share one localized text, so the countdown has a single label here.
    timer->_timerLocalize = engine::Ref<LocalizationParamsManager>(timerLocalize);
    timer->_timerText = engine::Ref<LocalizationParamsManager>(timerLocalize);
    panel->_updateOffersTimer = timer;
    auto* buy = ScreenBuild::MakeButton("offer", root->gameObject(), {1, 0}, {-170, 60}, {260, 90}, "button_green", "", 44);
    panel->_buyButton = buy;
    panel->_offerPriceText = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
    return panel;
}

}  // namespace game
