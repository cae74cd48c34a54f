/*
 * Carries out the player's actions on one game field: drops, merges, feeding, taps, selling, gem
 * purchases and moves to the backpack. It also ticks the field's objects and lets running boosters
 * speed up the generators around them. Cells belong to the data store through shared pointers, so
 * methods that may remove a cell hold a pointer of their own until their listeners have run.
 * Subscriptions start in the constructor and end with Reset. The store's LastActiveDate ties
 * ticking to the catch-up after a pause or launch.
 */
#include "game/field/FieldController.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectMergeState.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/EGameMode.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/RewardsController.h"
#include "game/rewards/TutorialController.h"

namespace game {

namespace {

PlayerDataController* Wallet() { return ApplicationController::PlayerDataController_(); }

// A gem price of nothing (or below) is free: content may set it, and the wallet refuses a change
// of 0, so a free action never asks the wallet.
bool CanPayGems(int price) {
    if (price <= 0) return true;
    // Without a wallet a positive price cannot be paid, so the action is refused instead of being
    // given away.
    PlayerDataController* wallet = Wallet();
    return wallet && wallet->GemsCount() >= price;
}

// Returns true when the price is free or the wallet accepted the change. Callers apply the bought
// effect after that, so a refused payment leaves the object as it was.
bool PayGems(int price, ERewardsReason reason, const std::string& itemId) {
    if (price <= 0) return true;
    PlayerDataController* wallet = Wallet();
    return wallet && wallet->ChangeGemsCount(-price, true, true, reason, itemId);
}

ObjectMergeState MergeStateOf(const FieldObjectCell& cell) {
    return ObjectMergeState{cell.ItemModel(), cell.IsBubble(), cell.Available, cell.Active, cell.ReloadingLeftTime};
}

// A negative reload time is reported as 0, here and in TrackBooster.
void TrackLootbox(EObjectAction action, const FieldObjectCell& cell) {
    AnalyticsController::TrackLootboxAction(action, cell.Id, cell.CurrentCap, std::max(cell.ReloadingLeftTime, 0.f),
                                            cell.ObtainType(), cell.Accelerated(), EAnalyticsFlags::AppMetrica);
}

void TrackBooster(EObjectAction action, const FieldObjectCell& cell, int neighbors) {
    AnalyticsController::TrackBoosterAction(action, cell.Id, neighbors, std::max(cell.ReloadingLeftTime, 0.f),
                                            cell.ActiveBooster(), cell.ObtainType(), EAnalyticsFlags::AppMetrica);
}

}  // namespace

FieldController::FieldController(game::GameFieldDataController* gameFieldDataController,
                                 BackpackDataController* backpackDataController, const GameConfigModel* gameConfigModel)
    : _bubbleGeneratorController(std::make_unique<game::BubbleGeneratorController>()) {
    _activeBoosterCells.reserve(5);
    _boostedGenerators.reserve(20);
    // Sized for a field full of running boosters, so OnUpdate need not grow it.
    _tickHold.reserve(Capacity);
    _gameFieldDataController = gameFieldDataController;
    _backpackDataController = backpackDataController;
    _gameConfigModel = gameConfigModel;
    // The stores are assigned before this because the catch-up reads LastActiveDate from the field
    // store. The update handler is added first, so the field already listens if the catch-up
    // raises updates.
    Subscribe();
    CallOnNewLaunch();
    _bubbleGeneratorController->Init();
    // CallOnNewLaunch returns early for a field whose mode is not current, so the clock base is
    // set here as well.
    _activeBase = TimeController::GetCurrentTime();
    _tickedMinutes = 0;
    if (_gameFieldDataController) _gameFieldDataController->LastActiveDate = _activeBase;
}

FieldController::~FieldController() {
    if (engine::Runtime::HasCurrent()) {
        // A screen that forgot Reset must not leave a handler on freed memory.
        if (_subscribed) Reset();
        engine::Log::Info("FieldController finilized");
    }
}

// Each handler is removed before it is added, so a repeated call does not make the field tick
// twice per update.
void FieldController::Subscribe() {
    TimeController::OnUpdate().Remove(this, &FieldController::OnUpdate);
    TimeController::OnUpdate().Add(this, &FieldController::OnUpdate);
    TimeController::OnFromPause().Remove(this, &FieldController::CallOnNewLaunch);
    TimeController::OnFromPause().Add(this, &FieldController::CallOnNewLaunch);
    _subscribed = true;
}

void FieldController::Reset() {
    TimeController::OnUpdate().Remove(this, &FieldController::OnUpdate);
    TimeController::OnFromPause().Remove(this, &FieldController::CallOnNewLaunch);
    // Stops the merge counting too. Subscribe alone does not bring it back, because the
    // constructor is what calls Init.
    _bubbleGeneratorController->Reset();
    _subscribed = false;
}

// The result points into a vector that OnUpdate grows and prunes, so do not keep it across either
// step.
FieldController::BoosterNeighbours* FieldController::FindBoosted(const FieldObjectCell* booster) {
    for (auto& b : _boostedGenerators)
        if (b.Booster == booster) return &b;
    return nullptr;
}

// Null means the booster has no entry, which is not the same as an empty list. Do not keep the
// pointer past the next OnUpdate, which may move or erase entries.
const std::vector<FieldObjectCell*>* FieldController::BoostedGenerators(const FieldObjectCell* booster) const {
    for (const auto& b : _boostedGenerators)
        if (b.Booster == booster) return &b.Generators;
    return nullptr;
}

// ---- drops and merges ----

void FieldController::TryPutObjectInCell(std::pair<int, int> position, FieldObjectCell* dragged,
                                         FieldObjectCell*& mergedCell) {
    // Set when the dragged object was merged or fed into the target, and null after a move, a swap
    // or a return. When it is set, the dragged object has already left the field.
    mergedCell = nullptr;
    if (!dragged || !_gameFieldDataController) return;
    auto keepDragged = dragged->weak_from_this().lock();
    const int fromColumn = dragged->Collumn();
    const int fromRow = dragged->Row();
    // Only an object lying on this field can be dropped; a swap would push the target off it.
    if (_gameFieldDataController->GetObject(fromColumn, fromRow).get() != dragged) {
        engine::Log::Error("FieldController -> TryPutObjectInCell -> '{0}' is not on the field", dragged->ToString());
        return;
    }
    // A drop outside the field would take the object off it: send it back instead.
    if (!game::GameFieldDataController::CheckRowCol(position.second, position.first)) {
        dragged->ChangePostition(fromColumn, fromRow, true);
        return;
    }
    std::shared_ptr<FieldObjectCell> target;
    for (const auto& c : _gameFieldDataController->ObjectCells())
        if (c && c->SamePosition(position.first, position.second)) {
            target = c;
            break;
        }
    // A drop on the object's own slot becomes a plain move to the same place, so it cannot merge
    // or swap with itself.
    if (target.get() == dragged) target.reset();

    if (target) {
        // Merging is tried before feeding, so a pair that allows both merges. In both cases the
        // target survives and the dragged object is consumed.
        if (TryMergeObject(dragged, target.get()) || TryFeedGen(dragged, target.get())) {
            mergedCell = target.get();
            return;
        }
        // A locked or unavailable target can take part in a merge if the rules allow it, but it
        // must not be moved, so the dragged object goes back.
        if (!target->Active || !target->Available) {
            dragged->ChangePostition(fromColumn, fromRow, true);
            return;
        }
        // The target's slot is read before anything moves. Dragging from (1, 2) onto (4, 2) puts
        // the dragged object at (4, 2) and the target at (1, 2), and SwapFromTo receives the
        // target's old slot, then its new one.
        const int toColumn = target->Collumn();
        const int toRow = target->Row();
        dragged->ChangePostition(toColumn, toRow, true);
        target->ChangePostition(fromColumn, fromRow, true);
        target->SwapFromTo(toColumn, toRow, fromColumn, fromRow);
        return;
    }
    dragged->ChangePostition(position.first, position.second, true);
}

// The target is turned into the next level in place and the dragged object is removed. All
// refusals come before the first change, so a false result leaves both objects untouched and the
// caller can still try feeding or swapping.
bool FieldController::TryMergeObject(FieldObjectCell* dragged, FieldObjectCell* target) {
    if (!dragged || !target || dragged == target || !_gameConfigModel || !_gameFieldDataController) return false;
    const ObjectsConfig& objects = _gameConfigModel->ObjectsConfig();
    const ObjectMergeState targetState = MergeStateOf(*target);
    const ObjectMergeState draggedState = MergeStateOf(*dragged);
    if (!objects.CanBeMerged(targetState, &draggedState)) return false;
    if (objects.IsMaxLevel(*target->ItemModel())) return false;
    const ObjectItemModel* next = nullptr;
    if (!objects.GetNextLevelObject(*target->ItemModel(), next) || !next) return false;

    auto keepTarget = target->weak_from_this().lock();
    target->ChangeByMerge(next);
    if (target->IsGen()) TrackLootbox(EObjectAction::placing, *target);
    if (target->IsBoosterAccelerator())
        TrackBooster(EObjectAction::placing, *target, _gameFieldDataController->CountBoosterAcceleratorGens(*target));
    _gameFieldDataController->SetMaxOpenedObject(target->ItemModel());
    _gameFieldDataController->SetAvailableCellsNearMerged(*target);
    // Removing the dragged object before TryCreateObjectAfterMerge frees its slot, so a merge on a
    // full field still has room for one drop.
    RemoveObject(dragged);
    NotifyObjectsStateChanged(target);
    AppEventsController::LogAction(EAppEvent::MergeObjects);
    TryCreateObjectAfterMerge(target);
    OnMergeOrUnlockObject().Invoke(target);
    return true;
}

bool FieldController::TryFeedGen(FieldObjectCell* dragged, FieldObjectCell* target) {
    if (!dragged || !target || dragged == target) return false;
    // TryFeedByObject comes last because it may change the target. The dragged object is removed
    // once it has been accepted.
    if (!target->CanBeFeeded() || !target->TryFeedByObject(dragged->Id)) return false;
    auto keepTarget = target->weak_from_this().lock();
    TrackLootbox(EObjectAction::fill, *target);
    RemoveObject(dragged);
    OnMergeOrUnlockObject().Invoke(target);
    return true;
}

void FieldController::TryCreateObjectAfterMerge(FieldObjectCell* mergedCell) {
    if (!mergedCell || !_gameFieldDataController) return;
    auto* store = _gameFieldDataController;
    PlayerDataController* wallet = Wallet();
    // Without a wallet the level counts as 0, so drops with a level threshold above 0 do not
    // appear.
    const int level = wallet ? wallet->CurrentLevel() : 0;
    const EInventoryItem kind = mergedCell->InventoryItem();

    // Experience needs a result of chain level 5 or more, so a level 4 result gives none whatever
    // the player's level.
    if (kind != EInventoryItem::EXP && !store->IsFull() && mergedCell->ChainLevel() >= 5 &&
        level >= RemoteConfigValues::exp_after_merge_level()) {
        AnalyticsController::TrackDropItem(EInventoryItem::EXP, "drop", EAnalyticsFlags::AppMetrica);
        game::GameFieldDataController::CellPtr placed;
        if (store->AddObjectOnField("exp01", placed, nullptr, false) && placed)
            OnCreateObjectFromSource().Invoke(placed.get(), mergedCell);
    }

    // The field is checked for room again because the experience drop may have taken the last
    // slot. Merged experience and energy objects and chests leave no bubble.
    if (kind != EInventoryItem::EXP && kind != EInventoryItem::ENERGY && !mergedCell->IsChest() && !store->IsFull() &&
        _bubbleGeneratorController->CanGenerateBubble() && level >= RemoteConfigValues::bubble_level()) {
        const auto [id, bubbleKind] = _bubbleGeneratorController->GenerateObjectId(mergedCell->Id);
        if (id.empty()) {
            engine::Log::Error("FieldController -> TryCreateObjectAfterMerge -> empty bubble id for '{0}'",
                               mergedCell->Id);
            return;
        }
        game::GameFieldDataController::CellPtr placed;
        if (store->AddObjectOnField(id, placed, nullptr, false) && placed) {
            // The bubble state is set before the event, so listeners already see a bubble and not
            // a plain object.
            placed->SetBubbleState(1.f, bubbleKind);
            OnCreateObjectFromSource().Invoke(placed.get(), mergedCell);
        }
    }
}

// ---- taps ----

void FieldController::TryActivateFieldObject(FieldObjectCell* cell) {
    if (!cell || !_gameFieldDataController) return;
    auto keep = cell->weak_from_this().lock();
    PlayerDataController* wallet = Wallet();
    const int price = cell->EnergyForActivating();
    const int energy = wallet ? wallet->EnergyCount() : 0;
    // Generators that are not in a bubble and do not run by themselves are the ones a tap can
    // start for energy.
    const bool manualGen = cell->IsGen() && !cell->IsBubble() && !cell->AutoGen();

    // A shortage does not end the method: the generator start below fails its own energy test, and
    // the booster and collecting steps are still tried.
    if (manualGen && energy < price)
        OnResourceShort.Invoke(ResourceShortage{EInventoryItem::ENERGY, EShopReason::no_energy_on_object});

    // Activate stands last in the condition because it changes the cell. With a price of 2 and an
    // energy of 1 it is not called, and energy is charged and counted only after it succeeds.
    if (energy >= price && TutorialController::CanUseGen() && manualGen && cell->Activate()) {
        _gameFieldDataController->IncEnergyUsed(price);
        if (wallet) wallet->ChangeEnergyCount(-price, true, true, ERewardsReason::NONE);
        TrackLootbox(EObjectAction::open, *cell);
    }

    if (cell->IsBoosterAccelerator() && !cell->ActiveBooster()) {
        cell->Activate();
        // Success is read from the cell's state, so a booster that did not start is not tracked.
        if (cell->ActiveBooster())
            TrackBooster(EObjectAction::activate, *cell, _gameFieldDataController->CountBoosterAcceleratorGens(*cell));
    }

    if (cell->CanBeObtained()) {
        // The reward and the event need the cell's data, so both come before it is removed and
        // released.
        GrantReward(cell);
        OnObtainObject().Invoke(cell);
        RemoveObject(cell);
    }
}

bool FieldController::PutObjectInBackPack(FieldObjectCell* cell) {
    // Room is checked first because the object leaves the field before it is added to the
    // backpack.
    if (!cell || !_gameFieldDataController || !BackpackCanAdd()) return false;
    auto keep = cell->weak_from_this().lock();
    // The backpack shares ownership, so a cell that no shared pointer owns cannot be stored there.
    if (!keep) return false;
    _gameFieldDataController->RemoveObjectFromFieldByBackPack(cell);
    // The position is cleared without asking for an event, as the object is no longer on the
    // field.
    cell->ChangePostition(-1, -1, false);
    cell->Release();
    BackpackAdd(keep);
    return true;
}

void FieldController::RemoveObject(FieldObjectCell* cell) {
    if (!cell) return;
    auto keep = cell->weak_from_this().lock();  // the slot may hold the last owner
    if (_gameFieldDataController) _gameFieldDataController->RemoveObjectFromField(cell);
    cell->Release();
}

// Returns the first match in the store's order, whatever its state, so the result may be locked or
// in a bubble.
FieldObjectCell* FieldController::FindCell(const std::string& id) const {
    if (!_gameFieldDataController) return nullptr;
    for (const auto& c : _gameFieldDataController->ObjectCells())
        if (c && c->Id == id) return c.get();
    return nullptr;
}

// ---- gems, coins and advertisements ----

void FieldController::TrySetActiveObjectByGems(FieldObjectCell* cell) {
    if (!cell || !_gameFieldDataController) return;
    const int price = cell->GemPrice();
    // Tested apart from the payment so that a shortage can be announced; a payment the wallet
    // refuses ends the method without an event.
    if (!CanPayGems(price)) {
        OnResourceShort.Invoke(ResourceShortage{EInventoryItem::GEM, EShopReason::low_hard, EShopReason::activate_object});
        return;
    }
    if (!PayGems(price, ERewardsReason::OBJECT_UNLOCK, cell->Id)) return;
    auto keep = cell->weak_from_this().lock();
    cell->SetActive(true);  // clears the initial-lock mark too
    // Runs after SetActive so that the check sees the object already unlocked. The neighbours are
    // then opened up as after a merge.
    CheckInitialCells();
    _gameFieldDataController->SetAvailableCellsNearMerged(*cell);
    OnMergeOrUnlockObject().Invoke(cell);
}

bool FieldController::TrySellObject(FieldObjectCell* cell) {
    if (!cell || !_gameFieldDataController) return false;
    auto keep = cell->weak_from_this().lock();
    if (!keep) return false;
    if (PlayerDataController* wallet = Wallet())
        wallet->ChangeCoinsCount(cell->CoinPrice(), true, true, ERewardsReason::OBJECT_SELL, cell->Id);
    RemoveObject(cell);
    // One sold object is remembered. After selling A and then B, only B can be returned, and the
    // controller gives up its hold on A.
    _soldObject = keep;
    return true;
}

bool FieldController::ReturnSoldObject(FieldObjectCell*& cell) {
    cell = nullptr;
    if (!_soldObject || !_gameFieldDataController) return false;
    // The slot comes from the sold object itself, so its position must not be changed between the
    // sale and the return.
    const auto [column, row] = _soldObject->Position();
    // A second undo would take the object's own slot from itself.
    if (_gameFieldDataController->GetObject(column, row) == _soldObject) {
        engine::Log::Warning("FieldController -> ReturnSoldObject -> '{0}' is already back", _soldObject->Id);
        return false;
    }
    PlayerDataController* wallet = Wallet();
    const int price = _soldObject->CoinPrice();
    // The coins were spent meanwhile: no free object.
    if (wallet && wallet->CoinsCount() < price) {
        engine::Log::Warning("FieldController -> ReturnSoldObject -> not enough coins '{0}' for '{1}'",
                             wallet->CoinsCount(), price);
        return false;
    }
    _gameFieldDataController->ReturnSoldObjet(_soldObject);
    if (wallet) wallet->ChangeCoinsCount(-price, true, true, ERewardsReason::OBJECT_REVERT_SELL, _soldObject->Id);
    // The sold object is not forgotten after its return, which is why the check for its own slot
    // above is needed. The caller gets a plain pointer without ownership.
    cell = _soldObject.get();
    return true;
}

void FieldController::TrySpeedUpByGems(FieldObjectCell* cell) {
    if (!cell || !cell->IsGenUnderReloading()) return;
    const int price = cell->SpeedUpPrice();
    if (!CanPayGems(price)) {
        OnResourceShort.Invoke(
            ResourceShortage{EInventoryItem::GEM, EShopReason::no_energy_on_object, EShopReason::none, cell});
        return;
    }
    if (!PayGems(price, ERewardsReason::OBJECT_SPEED_UP, cell->Id)) return;
    cell->SpeedUp();
    if (cell->IsGen()) TrackLootbox(EObjectAction::speed_up, *cell);
    // Set after a gem speed-up, including one with a price of 0. The advertisement path does not
    // set it.
    PrefsManager::SetBool(EPrefsKey::first_speed_up_sale_done, true, false, true);
}

void FieldController::TrySpeedUpByAds(FieldObjectCell* cell) {
    if (!cell || !cell->CanSpeedUpWithAds()) return;
    cell->SpeedUp();
    if (cell->IsGen()) TrackLootbox(EObjectAction::speed_up, *cell);
}

void FieldController::TryRemoveBubbleWithGems(FieldObjectCell* cell) {
    if (!cell || !cell->CanGetFromBubble()) return;
    const int price = cell->GemPrice();
    if (!CanPayGems(price)) {
        OnResourceShort.Invoke(ResourceShortage{EInventoryItem::GEM, EShopReason::low_hard, EShopReason::remove_bubble});
        return;
    }
    if (!PayGems(price, ERewardsReason::OBJECT_REMOVE_BUBBLE, cell->Id)) return;
    RemoveBubble(cell);
}

void FieldController::TryRemoveBubbleByAds(FieldObjectCell* cell) { RemoveBubble(cell); }

// Shared end of the gem and advertisement paths. The bubble check is repeated here because the
// advertisement path comes in without one.
void FieldController::RemoveBubble(FieldObjectCell* cell) {
    if (!cell || !cell->CanGetFromBubble()) return;
    cell->RemoveBubble();
    // The object counts towards the highest opened one now that it is out of the bubble.
    if (_gameFieldDataController) _gameFieldDataController->SetMaxOpenedObject(cell->ItemModel());
    OnMergeOrUnlockObject().Invoke(cell);
}

// ---- time ----

// A field whose mode was left (a mode switch still fading out) neither ticks nor catches up.
bool FieldController::PlaysCurrentMode() const {
    // Without a game data instance there is no current mode to compare with, so the field counts
    // as current.
    return !GameDataController::HasInstance() || GameDataController::IsCurrentStore(_gameFieldDataController);
}

void FieldController::CallOnNewLaunch() {
    if (!PlaysCurrentMode()) return;
    // The maximum date stands for "never active". A missing store is treated the same way.
    const engine::DateTime lastActiveDate =
        _gameFieldDataController ? _gameFieldDataController->LastActiveDate : engine::DateTime::MaxValue();
    const engine::DateTime now = TimeController::GetCurrentTime();
    const bool devUser = ApplicationController::DevUser();
    // The stored minimize time matters only to a field that was never active (and to the log).
    const engine::DateTime minimizeDate =
        (devUser || lastActiveDate == engine::DateTime::MaxValue())
            ? PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MaxValue())
            : engine::DateTime::MaxValue();
    if (devUser)
        engine::Log::Info("FieldController -> CallOnNewLaunch -> minimizeDate({0}) lastActiveDate({1}) now-{2} gameMode-{3}",
                          minimizeDate.ToString(), lastActiveDate.ToString(), now.ToString(), CurrentGameModeName());
    engine::DateTime start = lastActiveDate;
    // The start falls back step by step: the field's own last active time, then the stored
    // minimize time, then one day ago. A field last active at 10:00 and opened at 12:00 starts
    // from 10:00 even if a minimize time is stored.
    if (start == engine::DateTime::MaxValue()) start = minimizeDate;
    if (start == engine::DateTime::MaxValue()) start = now.AddDays(-1);
    TimeController::CallOnNewLaunch(start);
    // The field has had its absence; a later return from pause counts from here.
    _activeBase = now;
    // Reset after the catch-up, because updates raised during it would add to these minutes and
    // move LastActiveDate through OnUpdate.
    _tickedMinutes = 0;
    if (_gameFieldDataController) _gameFieldDataController->LastActiveDate = now;
}

// Works in two passes. The first gathers the running boosters and matches their entries to them;
// the second ticks the cells, with generators accelerated when a booster is near. Boosters are
// gathered before any cell ticks, so one that ends in this update still speeds up its neighbours
// whatever the slot order.
void FieldController::OnUpdate(float minutes) {
    if (!_gameFieldDataController || !PlaysCurrentMode()) return;
    const auto& cells = _gameFieldDataController->ObjectCells();

    _activeBoosterCells.clear();
    _tickHold.clear();
    for (const auto& c : cells) {
        if (!c || !c->ActiveBooster()) continue;
        _activeBoosterCells.push_back(c.get());
        _tickHold.push_back(c);  // a booster that ends in this pass is still compared against
        // An entry lasts from one update to the next while its booster runs, so its list remembers
        // which neighbours were already reported.
        if (!FindBoosted(c.get())) {
            _boostedGenerators.emplace_back();
            _boostedGenerators.back().Booster = c.get();
            _boostedGenerators.back().Generators.reserve(9);
        }
    }
    if (_activeBoosterCells.empty()) {
        _boostedGenerators.clear();
    } else {
        // Entries of boosters that stopped or left are dropped before the second pass reads
        // through their pointers. Here the pointers are only compared.
        std::erase_if(_boostedGenerators, [this](const BoosterNeighbours& b) {
            return std::find(_activeBoosterCells.begin(), _activeBoosterCells.end(), b.Booster) ==
                   _activeBoosterCells.end();
        });
    }

    int generators = 0;
    for (int i = 0; i < Capacity; ++i) {
        // A shared copy keeps the cell alive through its own update, even if that update takes it
        // off the field.
        std::shared_ptr<FieldObjectCell> cell = cells[static_cast<size_t>(i)];
        if (!cell) continue;
        bool accelerated = false;
        if (cell->IsGen()) {
            // Remembered so that the clean-up after the loop can tell which generators are still
            // on the field.
            _tickedGenerators[static_cast<size_t>(generators++)] = cell.get();
            // After the pruning above, the entries are exactly the running boosters.
            for (BoosterNeighbours& entry : _boostedGenerators) {
                FieldObjectCell* booster = entry.Booster;
                auto& list = entry.Generators;
                // The 3 x 3 block, inline: this runs for every generator and booster pair each frame.
                const bool inBlock =
                    std::abs(booster->Row() - cell->Row()) <= 1 && std::abs(booster->Collumn() - cell->Collumn()) <= 1;
                // A generator outside the block matters only if it may have to leave the list, so
                // an empty list needs no search.
                if (!inBlock && list.empty()) continue;
                auto it = std::find(list.begin(), list.end(), cell.get());
                if (inBlock) {
                    accelerated = true;
                    // A neighbour is reported when it enters the block, not on each update. For a
                    // booster at (3, 3), a generator at (4, 4) is inside and one at (5, 3) is
                    // outside; leaving erases it, so coming back is reported again.
                    if (it == list.end()) {
                        list.push_back(cell.get());
                        TrackBooster(EObjectAction::new_neighbor, *booster,
                                     _gameFieldDataController->CountBoosterAcceleratorGens(*booster));
                    }
                } else if (it != list.end()) {
                    list.erase(it);
                }
            }
        }
        // Acceleration is a yes or no, so two boosters beside one generator pass the same flag as
        // one.
        cell->OnUpdate(minutes, accelerated);
    }

    // Generators that left the field are no one's neighbours any more.
    const auto seen = std::span(_tickedGenerators.data(), static_cast<size_t>(generators));
    // The loop above visits only cells on the field, so it cannot drop a generator that was
    // removed. The listed pointers may outlive their cells and are therefore compared by address,
    // not followed.
    for (auto& b : _boostedGenerators)
        if (!b.Generators.empty())
            std::erase_if(b.Generators,
                      [&seen](FieldObjectCell* g) { return std::find(seen.begin(), seen.end(), g) == seen.end(); });
    _tickHold.clear();
    // Active up to the wall time this field has ticked to (no clock read per frame).
    _tickedMinutes += minutes;
    // Counted from the base and the ticked sum: a base of 10:00:00 with updates of 0.5 and 0.25
    // minutes gives 10:00:45. The next catch-up starts from this date.
    _gameFieldDataController->LastActiveDate = _activeBase.AddMinutes(_tickedMinutes);
}

// ---- collaborators ----

void FieldController::NotifyObjectsStateChanged(FieldObjectCell* cell) {
    if (GameDataController::HasInstance()) GameDataController::Instance()->OnChangeObjectsState(cell);
}

void FieldController::CheckInitialCells() {
    if (GameDataController::HasInstance()) GameDataController::Instance()->CheckInitialCells();
}

std::string FieldController::CurrentGameModeName() const { return engine::EnumToString(GameDataController::GameMode()); }

bool FieldController::GrantReward(FieldObjectCell* cell) {
    int count = cell->Count();
    return RewardsController::AddReward(cell->InventoryItem(), count, true, ERewardsReason::COLLECT_OBJECT, cell->Id);
}

bool FieldController::BackpackCanAdd() const { return _backpackDataController && _backpackDataController->CanAddObject(); }

void FieldController::BackpackAdd(const std::shared_ptr<FieldObjectCell>& cell) {
    // The result of AddObject is not passed on, so ask BackpackCanAdd first, as
    // PutObjectInBackPack does.
    if (_backpackDataController) _backpackDataController->AddObject(cell);
}

}  // namespace game
