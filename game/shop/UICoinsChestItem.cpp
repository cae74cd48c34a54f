/*
 * Shows one coin-priced chest in the shop and plays its opening. Initialize must come first: it
 * stores the model, builds the reward from it and fills the price, title and chest view.
 * CheckAvailable then compares a coin balance with the stored price, and OpenChest hands the
 * stored reward to the chest opening screen. Payment isn't taken here.
 */
#include "game/shop/UICoinsChestItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"

namespace game {

void UICoinsChestItem::OnCreated() {
    // Guards against a second creation call, which would add the click listeners again and handle
    // one click twice.
    if (_bound) return;
    _bound = true;
    if (auto* b = _button.get()) b->onClick.AddListener(this, [this] { OnButtonClick(); });
    if (auto* b = _infoButton.get()) b->onClick.AddListener(this, [this] { OnInfoButtonClick(); });
}

std::map<std::string, std::string> UICoinsChestItem::GetInfoData(EChestStyle) { return {}; }

void UICoinsChestItem::OnInfoButtonClick() {
    // No chest has information yet, so the dialogue runner is not asked.
    if (GetInfoData(_chestItem.Style).empty()) return;
    AnalyticsController::TrackButtonClick(EScreenId::Shop, EButtonId::Info, EAnalyticsFlags::AppMetrica);
}

void UICoinsChestItem::Initialize(const std::string& id, const CoinsChestModel& entry) {
    _chestItem = entry;
    // One shared reward serves both the closed chest on the card and the opening screen, so both
    // present the same contents.
    _rewardItem = std::make_shared<RewardModel>(id, id, entry.Style, entry.Rewards);
    SetPrice(entry);
    SetTitle(entry);
    SetRewards(_rewardItem);
}

void UICoinsChestItem::CheckAvailable(int coins) {
    // A balance equal to the price is enough: with a price of 100, 100 coins enable the button and
    // 99 don't.
    if (auto* b = _button.get()) b->set_interactable(coins >= _chestItem.Price);
}

void UICoinsChestItem::SetPrice(const CoinsChestModel& entry) {
    for (auto& ref : _coinsPriceTexts)
        if (auto* t = ref.get()) t->text = std::to_string(entry.Price);
}

void UICoinsChestItem::SetTitle(const CoinsChestModel& entry) {
    // The key is built from the style's enum name, so renaming an enum value also needs a matching
    // localization key.
    if (auto* t = _titleChestText.get())
        t->text = LocalizationManager::GetLocalization("ShopChests_Chest_" + engine::EnumToString(entry.Style));
}

void UICoinsChestItem::SetRewards(std::shared_ptr<RewardModel> bundle) {
    if (auto* chest = _chestController.get()) chest->Initialize(EChestState::CLOSE, std::move(bundle), false);
}

void UICoinsChestItem::SetStateAnimator(bool state) {
    _state = state;
    if (auto* chest = _chestController.get()) chest->SetChestState(state ? EChestState::IDLE : EChestState::CLOSE);
}

void UICoinsChestItem::OpenChest(Action openCallback, Action finishCallback) {
    // Without a prior Initialize, or without an opening screen, the call ends quietly and neither
    // callback runs.
    if (!_rewardItem) return;
    UIChestOpenScreen* screen = UIChestOpenScreen::Instance();
    if (!screen) return;
    // Copied so that the callback can report the id without reaching back into this item, which
    // may be gone or hold another chest by then.
    const std::string uid = _rewardItem->UID();
    screen->OnChestOpen([uid, openCallback] {
        AnalyticsController::TrackChestOpening(EScreenId::Shop, uid, EAnalyticsFlags::AppMetrica);
        if (openCallback) openCallback();
    });
    screen->OnOpenFinish([finishCallback] {
        if (finishCallback) finishCallback();
    });
    // Both callbacks and an empty hide handler are set before Show, so they are in place when the
    // opening starts.
    screen->SetHideHandler([] {});
    screen->Show(_rewardItem, ERewardsReason::APP_SHOP_ITEM, true, false);
}

}  // namespace game
