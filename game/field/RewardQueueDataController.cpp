/*
 * Holds a mode's pending object rewards as a queue of ids and moves them onto the field. Rewards
 * enter through the add methods, which either credit the inventory through RewardsController or
 * append a row id; TryPutRewardOnField later takes the front id and places it. Initialize must run
 * first, because id lookups need the configuration and placing needs the field controller. Changes
 * made by adding or placing raise OnRewardQueueChanged after the queue has been altered, so
 * subscribers read its new state.
 */
#include "game/field/RewardQueueDataController.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/config/GameConfigModel.h"
#include "game/field/RewardQueueSaveModel.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/RewardsController.h"

namespace game {

namespace {
// A repeat count beyond this is a broken caller or document, not a reward: it is clamped rather
// than allowed to fill memory with queued ids.
constexpr int MaxRepeatCount = 1000;

// Only the upper bound is enforced: 1500 becomes 1000 with an error logged, while zero or a
// negative count passes through and the callers' loops then add nothing.
int ClampRepeat(int count, const char* method) {
    if (count <= MaxRepeatCount) return count;
    engine::Log::Error("RewardQueueDataController -> {0} -> repeat count '{1}' clamped to '{2}'", method, count,
                       MaxRepeatCount);
    return MaxRepeatCount;
}

// The kinds that AddRewardObjects puts in the queue as objects; a row of another kind is credited
// there at once.
bool IsQueuedKind(EInventoryItem kind) {
    return kind == EInventoryItem::NONE || kind == EInventoryItem::CHEST || kind == EInventoryItem::BOX ||
           kind == EInventoryItem::BOOSTER_ACCEL;
}
}  // namespace

// Replaces the queue rather than adding to it, and raises no change event. A null model and one
// whose list is absent both leave the queue empty. The two pointers are kept, not owned, so they
// must outlive their use here.
void RewardQueueDataController::Initialize(const RewardQueueSaveModel* saveModel, GameFieldDataController* store,
                                           const GameConfigModel* gameConfigModel) {
    _gameFieldDataController = store;
    _objectRewardsQueue.clear();
    if (saveModel && saveModel->ObjectsIds)
        for (const auto& id : *saveModel->ObjectsIds) _objectRewardsQueue.push_back(id);
    _gameConfigModel = gameConfigModel;
}

// Null stands for an empty id, a missing configuration or an id the lookup does not find; callers
// need not tell these apart.
const ObjectItemModel* RewardQueueDataController::FindRow(const std::string& id) const {
    if (id.empty() || !_gameConfigModel) return nullptr;
    return _gameConfigModel->ObjectsConfig().GetObjectItemById(id);
}

void RewardQueueDataController::AddRewardObject(const std::string& rewardId, bool canObtainImmediate,
                                                ERewardsReason reason) {
    if (rewardId.empty()) return;
    AddRewardObject(FindRow(rewardId), canObtainImmediate, reason);
}

// The other AddRewardObject overloads end here. A row is credited only if the caller allows it and
// the row can be obtained; otherwise its id is queued, even for a currency row. A null row is
// ignored without a log entry.
void RewardQueueDataController::AddRewardObject(const ObjectItemModel* model, bool canObtainImmediate,
                                                ERewardsReason reason) {
    if (!model) return;
    if (canObtainImmediate && model->CanBeObtained()) {
        int count = model->Count;
        RewardsController::AddReward(model->InventoryItem, count, true, reason, "");
        return;
    }
    // An empty id could never be resolved again by FindRow, so it must not enter the queue.
    if (model->Id.empty()) {
        engine::Log::Error("RewardQueueDataController -> AddRewardObject -> row without id not queued");
        return;
    }
    _objectRewardsQueue.push_back(model->Id);
    OnRewardQueueChanged();
}

// Repeats the whole reward, so a row's own Count applies each time: with Count 50 and count 3,
// immediate crediting gives three credits of 50. When queued, it appends three ids and raises
// three change events.
void RewardQueueDataController::AddRewardObject(const std::string& rewardId, int count, bool canObtainImmediate,
                                                ERewardsReason reason) {
    count = ClampRepeat(count, "AddRewardObject");
    for (int i = 0; i < count; ++i) AddRewardObject(rewardId, canObtainImmediate, reason);
}

void RewardQueueDataController::AddRewardObject(const ObjectItemModel* model, int count, bool canObtainImmediate,
                                                ERewardsReason reason) {
    count = ClampRepeat(count, "AddRewardObject");
    for (int i = 0; i < count; ++i) AddRewardObject(model, canObtainImmediate, reason);
}

// The row supplies only the kind; its own Count is ignored. With Count 50 and count 3 this credits
// 3, not 150.
void RewardQueueDataController::AddCurrencyCount(const ObjectItemModel* model, int count, ERewardsReason reason) {
    if (!model || !model->CanBeObtained()) return;
    RewardsController::AddReward(model->InventoryItem, count, true, reason, "");
}

// Unlike AddRewardObject, the row's kind alone decides between queue and credit, without asking
// CanBeObtained. Unknown ids are logged and skipped, so the rest of the list still goes through.
// One change event follows the whole batch, even when nothing was queued.
void RewardQueueDataController::AddRewardObjects(const std::vector<std::string>& rewardObjects) {
    for (const auto& id : rewardObjects) {
        if (id.empty()) continue;
        const ObjectItemModel* row = FindRow(id);
        if (!row) {
            engine::Log::Error("RewardQueueDataController -> AddRewardObjects -> No {0} in {1}", id,
                               _gameConfigModel ? _gameConfigModel->ObjectsConfig().ConfigName() : std::string());
            continue;
        }
        if (IsQueuedKind(row->InventoryItem)) {
            _objectRewardsQueue.push_back(row->Id);
        } else {
            int count = row->Count;
            RewardsController::AddReward(row->InventoryItem, count, true, ERewardsReason::GAME_NEW_LVL, "");
        }
    }
    OnRewardQueueChanged();
}

bool RewardQueueDataController::TryPutRewardOnField(CellPtr& cell) {
    cell = nullptr;
    if (_objectRewardsQueue.empty() || !_gameFieldDataController || _gameFieldDataController->IsFull()) return false;

    // A front id the configuration no longer knows would block the queue for good: it goes.
    bool dropped = false;
    // With x unknown in the queue x, a, b, this removes x and leaves a to be placed. The flag
    // makes sure the removal is announced even if the placing then fails.
    while (!_objectRewardsQueue.empty() && !FindRow(_objectRewardsQueue.front())) {
        engine::Log::Error("RewardQueueDataController -> TryPutRewardOnField -> unknown object '{0}' dropped",
                           _objectRewardsQueue.front());
        _objectRewardsQueue.pop_front();
        dropped = true;
    }
    if (_objectRewardsQueue.empty()) {
        if (dropped) OnRewardQueueChanged();
        return false;
    }

    // A copy, so the id stays valid even if the queue changes during the placing call.
    const std::string id = _objectRewardsQueue.front();
    // The reward is still at the front here, so a failed placing loses nothing and can be tried
    // again. The cell is reset to keep the promise of null on failure.
    if (!_gameFieldDataController->AddObjectOnField(id, cell, nullptr, false) || !cell) {
        cell = nullptr;
        if (dropped) OnRewardQueueChanged();
        return false;
    }
    // Must precede the tracking calls below, which read the obtain type back from the cell.
    cell->SetObtainType(EObtainType::reward);
    if (cell->IsGen())
        AnalyticsController::TrackLootboxAction(EObjectAction::placing, cell->Id, cell->CurrentCap,
                                                cell->ReloadingLeftTime, cell->ObtainType(), cell->Accelerated(),
                                                EAnalyticsFlags::AppMetrica);
    else if (cell->IsBoosterAccelerator())
        AnalyticsController::TrackBoosterAction(EObjectAction::placing, cell->Id,
                                                _gameFieldDataController->CountBoosterAcceleratorGens(*cell),
                                                cell->ReloadingLeftTime, cell->ActiveBooster(), cell->ObtainType(),
                                                EAnalyticsFlags::AppMetrica);
    _objectRewardsQueue.pop_front();
    _gameFieldDataController->SetMaxOpenedObject(cell->ItemModel());
    // A single event covers both the placed reward and ids dropped above.
    OnRewardQueueChanged();
    return true;
}

}  // namespace game
