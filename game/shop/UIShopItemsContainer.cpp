/*
 * Ties one shop page's product buttons to its paginator page, and passes product data and on/off
 * states down to them. OnCreated attaches the click and page listeners; a product click then goes
 * through the virtual OnButtonBuyClick, which a subclass can replace. Unset references are
 * skipped, so a page may lack buttons, animators or a paginator.
 */
#include "game/shop/UIShopItemsContainer.h"

#include "engine/core/GameObject.h"
#include "game/screens/ScrollPaginatorPage.h"
#include "game/shop/InappItem.h"
#include "game/shop/ShopButtonUI.h"
#include "game/shop/ShopDataConfigs.h"

namespace game {

ScrollPaginatorPage* UIShopItemsContainer::Page() const { return _scrollPaginatorPage.get(); }

void UIShopItemsContainer::OnCreated() {
    if (_bound) return;
    _bound = true;
    // Only the buttons listed at this moment get a listener, so _shopItems has to be filled before
    // the first call.
    for (auto& ref : _shopItems)
        if (auto* b = ref.get()) b->onClick.AddListener(this, [this](EInAppPurchaseItem id) { OnButtonBuyClick(id); });
    if (auto* page = _scrollPaginatorPage.get()) {
        page->onSetActive.AddListener(this, [this](bool v) { OnSetPageActiveHandler(v); });
        page->ontSetState.AddListener(this, [this](bool v) { OntSetPageStateHandler(v); });
        page->onSetVisible.AddListener(this, [this](bool v) { OnSetPageVisibleHandler(v); });
    }
}

void UIShopItemsContainer::UpdateShopInfo(const ShopDataConfigs& configs) {
    for (auto& ref : _shopItems)
        if (auto* b = ref.get()) b->SetShopInfo(configs.GetStoreItemByItemId(b->ItemId()).get());
}

// Tests nothing despite its name: it marks the page active and activates the paginator page if
// there is one.
void UIShopItemsContainer::CheckPageActive() {
    IsPageActive = true;
    if (auto* page = _scrollPaginatorPage.get()) page->SetActive(true);
}

void UIShopItemsContainer::SetActive(bool active) {
    for (auto& ref : _shopItems)
        if (auto* b = ref.get()) b->SetActive(active);
    SetStateAnimator(active);
}

void UIShopItemsContainer::SetStateAnimator(bool state) {
    for (auto& ref : _animators)
        if (auto* a = ref.get()) a->set_enabled(state);
}

void UIShopItemsContainer::UpdateShopItems() {
    _shopItems.clear();
    std::vector<ShopButtonUI*> found;
    gameObject()->GetComponentsInChildren<ShopButtonUI>(found, true);
    for (auto* b : found) _shopItems.emplace_back(b);
}

}  // namespace game
