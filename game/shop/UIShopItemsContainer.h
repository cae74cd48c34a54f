#pragma once
// One page of a paged shop layout: its product buttons, their animators and the page's events.
// Its buy event is raised for every product click; no screen listens to it today.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/EShopPage.h"

namespace game {

class ScrollPaginatorPage;
class ShopButtonUI;
class ShopDataConfigs;

class UIShopItemsContainer : public engine::Component {
public:
    void Awake() override { OnCreated(); }
    virtual void OnCreated();
    virtual void UpdateShopInfo(const ShopDataConfigs& configs);
    virtual void CheckPageActive();
    virtual void SetActive(bool active);
    virtual void OnButtonBuyClick(EInAppPurchaseItem item) { onBuyButtonClick.Invoke(item); }
    // Empty by design: the plain page does nothing when its page changes.
    virtual void OntSetPageStateHandler(bool /*state*/) {}
    virtual void OnSetPageActiveHandler(bool /*active*/) {}
    virtual void OnSetPageVisibleHandler(bool /*visible*/) {}
    virtual void SetStateAnimator(bool state);
    virtual void ClearShopItems() { _shopItems.clear(); }
    virtual void UpdateShopItems();

    EShopPage PageId() const { return _pageId; }
    ScrollPaginatorPage* Page() const;
    bool IsPageActive = false;

    EShopPage _pageId = EShopPage::Default;
    std::vector<engine::Ref<ShopButtonUI>> _shopItems;
    engine::Ref<ScrollPaginatorPage> _scrollPaginatorPage;
    std::vector<engine::Ref<engine::Animator>> _animators;
    engine::Event<EInAppPurchaseItem> onBuyButtonClick;

private:
    bool _bound = false;
};

}  // namespace game
