/*
 * Fills a row of chest items from a catalogue and sells them for coins. Showing the page fills the
 * items from the model, then compares each price with the wallet. A click on an item comes back
 * here through its event, where the price is charged, the chest is opened and the availability of
 * all items is worked out again. The _opening flag, shared by the click and visibility handlers,
 * lets one chest open at a time.
 */
#include "game/shop/UICoinsChestsContainer.h"

#include <string_view>

#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/shop/UICoinsChestItem.h"

namespace game {

void UICoinsChestsContainer::OnStarted() {
    if (_bound) return;
    _bound = true;
    for (auto& ref : _chestItems)
        if (auto* item = ref.get()) item->onClick.Add(this, &UICoinsChestsContainer::OnButtonClick);
}

// _loaded is set before any reading, so a later unforced call only reports whether the model holds
// chests.
bool UICoinsChestsContainer::UpdateChestsModel(bool force) {
    if (_loaded && !force) return !_chestsModel.Chests.empty();
    _loaded = true;
    // Nothing to read: the shipped catalogue is an empty text.
    if (std::string_view(ChestsJson).empty()) return false;
    return !_chestsModel.Chests.empty();
}

void UICoinsChestsContainer::Initialize() {
    if (!UpdateChestsModel(false)) return;
    size_t i = 0;
    // Items and entries are paired by position until either runs out: with 3 items and 5 entries,
    // the last 2 entries get no item. An empty item slot still uses up its entry.
    for (auto& [id, entry] : _chestsModel.Chests) {
        if (i >= _chestItems.size()) break;
        entry.Id = id;
        if (auto* item = _chestItems[i].get()) item->Initialize(id, entry);
        ++i;
    }
}

void UICoinsChestsContainer::CheckAvailable() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    const int coins = wallet ? wallet->CoinsCount() : 0;
    for (auto& ref : _chestItems)
        if (auto* item = ref.get()) item->CheckAvailable(coins);
}

void UICoinsChestsContainer::OnButtonClick(UICoinsChestItem* item) {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (_opening || !item || !wallet || item->ChestItem().Price < 0) return;
    // A price equal to the balance is affordable; a missing wallet or negative price has already
    // ended the click.
    if (wallet->CoinsCount() < item->ChestItem().Price) return;
    {
        // The price and the chest's grant (the chest popup grants on show) keep together.
        PrefsTransactionScope scope;
        // A refused charge leaves here before Commit, with no chest opened.
        if (!wallet->ChangeCoinsCount(-item->ChestItem().Price, true, false, ERewardsReason::APP_SHOP_ITEM, "")) return;
        // Set before OpenChest, so a finish callback that runs inside that call still ends with
        // the flag cleared.
        _opening = true;
        item->OpenChest({}, [this] { _opening = false; });
        scope.Commit();
    }
    CheckAvailable();
}

void UICoinsChestsContainer::OnSetPageActiveHandler(bool active) {
    if (active) Initialize();
}

void UICoinsChestsContainer::OnSetPageVisibleHandler(bool visible) {
    if (!visible) return;
    // A chest whose finish callback has not run must not block clicks on the next showing.
    _opening = false;
    if (_chestsModel.Chests.empty()) Initialize();
    CheckAvailable();
}

void UICoinsChestsContainer::SetStateAnimator(bool state) {
    UIShopItemsContainer::SetStateAnimator(state);
    for (auto& ref : _chestItems)
        if (auto* item = ref.get()) item->SetStateAnimator(state);
}

}  // namespace game
