/*
 * Fills one chain row from the config and the player's progress, and grants the chain's reward.
 * Initialize stores the type and the reward id, refills the pooled cells and picks what the reward
 * side shows: claim button, gray button or check mark. OnClaimClicked works from those two stored
 * strings, so it needs an Initialize before it. It commits the grant first, and only then changes
 * the row, sends the reward to the queue's view and tells the listeners.
 */
#include "game/screens/UIChainsAlbumChainItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PoolManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/field/UIRewardQueueController.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIBaseObjectCellOnScreen.h"
#include "game/screens/UIChainObjectCell.h"
#include "game/screens/UIObjectsChainScreen.h"

namespace game {

namespace {

constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Vector2 kCellSize{150, 150};

// Leaves an object alone when it is already in the wanted state, so refilling a row makes no
// needless activation calls.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

UIChainsAlbumChainItem::UIChainsAlbumChainItem() = default;
// Defined here because the header only declares PoolManager, and unique_ptr needs the complete
// type to delete the pool.
UIChainsAlbumChainItem::~UIChainsAlbumChainItem() = default;

// Listeners of OnGotReward are not taken over, so whoever makes a copy must add its own.
UIChainsAlbumChainItem::UIChainsAlbumChainItem(const UIChainsAlbumChainItem& other) : ClonableComponent(other) {
    engine::CopyCloneRefs(*this, other);
}

void UIChainsAlbumChainItem::Awake() {
    if (auto* button = _claimButton.get()) button->onClick.AddListener(this, [this] { OnClaimClicked(); });
}

int UIChainsAlbumChainItem::CellsCount() const {
    return _chainObjectsPool ? static_cast<int>(_chainObjectsPool->UsedItems().size()) : 0;
}

// May be called again on the same row for another chain: the pool is made once, and everything
// else is set anew from the arguments.
void UIChainsAlbumChainItem::Initialize(const std::string& type, const std::string& reward, bool canReward,
                                        bool gotReward) {
    _reward = reward;
    _type = type;
    if (!_chainObjectsPool && _chainObjectTemplate)
        _chainObjectsPool = std::make_unique<PoolManager<UIChainObjectCell>>(
            _chainObjectTemplate.get(), _chainObjectsParent ? _chainObjectsParent.get() : nullptr);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const GameFieldDataController* field = GameDataController::GameFieldDataController();
    // One arm is a temporary, so the result is a temporary vector too; binding it to a const
    // reference keeps it alive until the method ends. Without a config it is empty, which leaves
    // the title as it was and makes no cells.
    const auto& chain = config ? config->ObjectsConfig().GetObjectGroup(type).ObjectItems()
                               : std::vector<const ObjectItemModel*>{};
    // The shipped content keeps the chains' titles outside the Objects group, as the chain popup reads them.
    if (auto* title = _objectTypeTitleLocalization.get(); title && !chain.empty())
        title->SetTerm(chain.front()->GroupLocTitle());
    const ObjectItemModel* rewardRow = config ? config->ObjectsConfig().GetObjectItemById(reward) : nullptr;
    if (auto* cell = _rewardObject.get(); cell && rewardRow) cell->Initialize(*rewardRow, nullptr);
    // Gives back the previous chain's cells before new ones are taken; otherwise both chains would
    // show and CellsCount would add them up.
    if (_chainObjectsPool) _chainObjectsPool->ClearUsedObjects(true, false);
    if (auto* b = _claimButton.get()) SetShown(b->gameObject(), canReward);
    SetShown(_inactiveButtonGO.get(), !canReward && !gotReward);
    SetShown(_checkGO.get(), gotReward);
    // Hidden also when the reward id is unknown to the config, since the cell was then not filled
    // above and could show an earlier chain's reward.
    if (auto* cell = _rewardObject.get()) SetShown(cell->gameObject(), !gotReward && rewardRow);
    // Highest level reached in this chain; 0 without game state draws the steps from level 1 on as
    // undiscovered. With 3 reached, the steps of levels 1 to 3 are opened and level 4 is not.
    const int found = field ? field->GetMaxOpenedObject(type) : 0;
    const int count = static_cast<int>(chain.size());
    for (int k = 1; k <= count; ++k) {
        const ObjectItemModel* step = chain[static_cast<size_t>(k - 1)];
        UIChainObjectCell* cell = _chainObjectsPool ? _chainObjectsPool->GetObject(true) : nullptr;
        if (!step || !cell) continue;
        // The grid places its children in sibling order, so a reused cell must move to the end to
        // follow the step before it.
        cell->transform()->SetAsLastSibling();
        cell->Initialize(*step, nullptr, found >= step->ChainLevel, false, UIObjectsChainScreen::ShowsArrow(k, count));
        // Done after Initialize, so the label ends hidden whatever the base fill did with it.
        if (auto* countText = cell->_count.get()) countText->gameObject()->SetActive(false);
    }
}

// Does not test whether the chain is complete: the caller decides that through canReward, which
// shows the button. Runs in two stages, the stored grant inside the transaction and then the
// visible changes.
bool UIChainsAlbumChainItem::OnClaimClicked() {
    GameDataController* root = GameDataController::Instance();
    GameFieldDataController* field = root ? root->InstanceGameFieldDataController() : nullptr;
    RewardQueueDataController* queue = root ? root->InstanceRewardQueueDataController() : nullptr;
    if (!field || !queue) {
        engine::Log::Error("UIChainsAlbumChainItem -> OnClaimClicked -> no game state for '{0}'", _type);
        return false;
    }
    // Asks the saved state and not the button, so a second call for the same chain grants nothing.
    if (field->GotRewardForChain(_type)) return false;
    {
        // The reward (credited or queued in the mode's document) and the claimed chain commit together:
        // after a kill the chain is claimed once or not at all.
        PrefsTransactionScope grant;
        queue->AddRewardObject(_reward, true, ERewardsReason::chain_of_collection);
        field->ClaimedRewardForChains().insert(_type);
        GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(root), GameDataController::GameMode());
    }
    if (auto* b = _claimButton.get()) SetShown(b->gameObject(), false);
    SetShown(_checkGO.get(), true);
    SentRewardsToQueue();
    if (auto* cell = _rewardObject.get()) SetShown(cell->gameObject(), false);
    // Raised after the grant is stored and the row redrawn, so listeners already see the chain as
    // claimed.
    OnGotReward.Invoke(_type);
    AnalyticsController::TrackGalleryEvent("get", _type, EAnalyticsFlags::AppMetrica);
    return true;
}

// Visual part of the grant only, with the amount already recorded by OnClaimClicked; with no queue
// view or no reward cell it does nothing and the reward is kept. The start point is the icon's
// position, or the cell's own when there is no icon.
void UIChainsAlbumChainItem::SentRewardsToQueue() {
    auto* queue = engine::FindObjectOfType<UIRewardQueueController>();
    auto* cell = _rewardObject.get();
    if (!queue || !cell) return;
    engine::RectTransform* icon = cell->ObjectRectTransform();
    queue->SentRewardToQueue(_reward, icon ? icon->position() : cell->transform()->position());
}

UIChainsAlbumChainItem* UIChainsAlbumChainItem::BuildTemplate(engine::GameObject* parent, engine::Vector2 size) {
    auto* look = ScreenBuild::Picture("ChainItem", parent, {0.5f, 1}, {0, -size.y * 0.5f}, size, "panel_inner");
    engine::GameObject* root = look->gameObject();
    auto* titleBox = ScreenBuild::Box("Title", root, {0.5f, 1}, {-100, -40}, {600, 60});
    auto* title = LocalizedLabel::Attach(ScreenBuild::Label(titleBox->gameObject(), "", 38, kTextColor), "");
    // Sized for two rows of four: 4 * 150 + 3 * 20 = 660 of the 680 width, and 2 * 150 + 20 = 320
    // of the 340 height.
    auto* objects = ScreenBuild::Box("Objects", root, {0, 1}, {20 + 340, -100 - 170}, {680, 340});
    auto* grid = objects->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = {20, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* cellTemplate = UIChainObjectCell::Build(objects->gameObject(), kCellSize);
    // The template lives among the grid's own children, so it has to stay hidden or it would show
    // as an extra step.
    cellTemplate->gameObject()->SetActive(false);

    auto* rewardSide = ScreenBuild::Box("RewardSide", root, {1, 0.5f}, {-110, 0}, {200, 320});
    auto* reward = UIBaseObjectCellOnScreen::Build(rewardSide->gameObject(), kCellSize);
    reward->transform()->set_localPosition({0, 60, 0});
    auto* claim = ScreenBuild::MakeButton("ClaimButton", rewardSide->gameObject(), {0.5f, 0}, {0, 50}, {190, 90},
                                          "button_green", "", 36);
    LocalizedLabel::Attach(claim->gameObject()->GetComponentInChildren<engine::Text>(true), "ChestOpen_Claim");
    // Shares place and size with the claim button; Initialize shows at most one of the two.
    auto* inactive = ScreenBuild::MakeButton("InactiveButton", rewardSide->gameObject(), {0.5f, 0}, {0, 50}, {190, 90},
                                             "button_gray", "", 36);
    inactive->set_interactable(false);
    LocalizedLabel::Attach(inactive->gameObject()->GetComponentInChildren<engine::Text>(true), "ChestOpen_Claim");
    auto* check = ScreenBuild::Picture("Check", rewardSide->gameObject(), {0.5f, 0.5f}, {0, 20}, {120, 120}, "check");
    check->raycastTarget = false;

    auto* item = root->AddComponent<UIChainsAlbumChainItem>();
    item->_claimButton = claim;
    item->_objectTypeTitleLocalization = title;
    item->_chainObjectsParent = objects;
    item->_chainObjectTemplate = cellTemplate;
    item->_inactiveButtonGO = inactive->gameObject();
    item->_rewardObject = reward;
    item->_checkGO = check->gameObject();
    root->SetActive(false);
    return item;
}

}  // namespace game
