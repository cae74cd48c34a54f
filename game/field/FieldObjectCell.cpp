/*
 * Runs the timers and the capacity of one field object. OnUpdate is the main path: it steps the
 * active reload, then the passive refill, then lets an auto generator spend its items, and last
 * ages a bubble. Activate asks the OnTryGeneratedObject subscribers to place an item and, once one
 * is placed, calls ReduceCap, which starts the next reload, waits for food or takes the object off
 * the field. Leaving the field goes through RemoveFromField, which tells the store first and then
 * drops the subscribers.
 */
#include "game/field/FieldObjectCell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/ERemoteConfigKey.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DebugProperties.h"
#include "game/field/FieldController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {
struct CellStatics {
    engine::Event<FieldObjectCell*> OnEmptyGenerator;
};
}  // namespace

engine::Event<FieldObjectCell*>& FieldObjectCell::OnEmptyGenerator() {
    return engine::Runtime::Current().Singletons().Get<CellStatics>().OnEmptyGenerator;
}

// The two kinds keep different clocks: an auto generator's PassiveCapReloadingTime counts up from
// just above zero, the others' ReloadingLeftTime counts down to zero or below.
bool FieldObjectCell::IsGenUnderReloading() const {
    return CurrentCap == 0 &&
           ((AutoGen() && PassiveCapReloadingTime > 0.f) || (!AutoGen() && ReloadingLeftTime > 0.f));
}

bool FieldObjectCell::CanSpeedUp() const {
    return ActiveAndAvailbale() && IsGen() && CurrentCap == 0 && !CanBeObtained() && IsGenUnderReloading() &&
           SpeedupGemPrice() > 0;
}

// The price is 1 until first_speed_up_sale_done is set. After that it is the row's price or, with
// dynamic_speedup_price on, the share of the reload still to run, rounded up: price 10,
// RecoveryTime 60 and 15 left give ceil(2.5) = 3.
int FieldObjectCell::SpeedUpPrice() const {
    if (!PrefsManager::GetBool(EPrefsKey::first_speed_up_sale_done, false)) return 1;
    const int price = SpeedupGemPrice();
    if (!RemoteConfigController::GetValue<bool>(ERemoteConfigKey::dynamic_speedup_price, false)) return price;
    // A row without a reload time has nothing to scale by: the full price.
    if (AutoGen()) {
        const float all = Recovery1Time();
        if (!(all > 0.f)) return price;
        // This clock counts up, so the part left is the difference: 20 in all, 5 passed and price
        // 8 give 15 * 8 / 20 = 6.
        return static_cast<int>(std::ceil((all - PassiveCapReloadingTime) * static_cast<float>(price) / all));
    }
    const float all = static_cast<float>(RecoveryTime());
    if (!(all > 0.f)) return price;
    return static_cast<int>(std::ceil(ReloadingLeftTime * static_cast<float>(price) / all));
}

bool FieldObjectCell::CanSpeedUpWithAds() const {
    return CanSpeedUp() &&
           SpeedUpPrice() <= RemoteConfigController::GetValue<int>(ERemoteConfigKey::max_gems_canbe_replaced_by_ads, 0);
}

// An emptied generator cannot be sold until it has an item again.
bool FieldObjectCell::CanSell() const {
    return ActiveAndAvailbale() && !CanBeObtained() && !_isBubble && (!IsGen() || HaveItemInCap());
}

bool FieldObjectCell::CanGetFromBubbleWithAds() const {
    const auto k = InventoryItem();
    return CanGetFromBubble() &&
           (GemPrice() <= RemoteConfigController::GetValue<int>(ERemoteConfigKey::max_gems_canbe_replaced_by_ads, 0) ||
            k == EInventoryItem::COINS || k == EInventoryItem::GEM);
}

void FieldObjectCell::ChangePostition(int column, int row, bool sendEvent) {
    BaseObjectCellData::ChangePostition(column, row, sendEvent);
    if (sendEvent) OnPositionChanged(column, row, this);
}

// A running reload is finished before the base gets the new row, so SpeedUp still works with the
// old row's capacity. An AutoGen row then starts empty with a fresh reload.
void FieldObjectCell::ChangeByMerge(const ObjectItemModel* row) {
    if (IsGen() && IsGenUnderReloading()) SpeedUp();
    ObjectItemData::ChangeByMerge(row);
    if (row && row->AutoGen) {
        CurrentCap = 0;
        StartActiveReloading();
    }
    _initialInactiveCell = false;
    Active = true;
    OnUpdateView();
    OnMerge();
}

// True means that an item was placed and paid for. Starting a booster returns false, and OnUpdate
// ends its generating loop on the first false.
bool FieldObjectCell::Activate() {
    if (!Available || !Active) return false;
    if (IsGen() && HaveItemInCap() && !_isBubble) {
        GenerateObjectData data{this, GenerateObject(_fieldDataController ? _fieldDataController->ObjectsConfigOrNull()
                                                                            : nullptr),
                                ActiveDrop()};
        // A row with nothing to draw places nothing.
        if (data.GeneratedObject.empty()) return false;
        // Stays false when nobody is subscribed or no slot was found, and then no capacity is
        // spent.
        bool placed = false;
        OnTryGeneratedObject(data, placed);
        if (!placed) return false;
        // Has to come before ReduceCap, which compares this count with MaxCapSize to decide
        // whether the object is used up.
        if (AutoGen() && DestroyOnEmpty()) ++GeneratedCount;
        ReduceCap(1);
        OnGenerate();
        return true;
    }
    // A booster that already runs is left alone, so a second tap does not restart its time.
    if (IsBoosterAccelerator() && !ActiveBooster()) {
        StartActiveReloading();
        return false;
    }
    return false;
}

void FieldObjectCell::SetActive(bool active) {
    if (active) _initialInactiveCell = false;
    Active = active;
    OnUpdateView();
}

bool FieldObjectCell::SetAvailable() {
    if (Available) return false;
    Available = true;
    OnUpdateView();
    return true;
}

void FieldObjectCell::SetMark(bool active) {
    _markStatus = active;
    OnSetMark(active);
}

// _bubbleTime runs down in OnUpdate while _bubbleAllTime keeps the full life.
void FieldObjectCell::SetBubbleState(float minutes, EInventoryItem kind) {
    _isBubble = true;
    PauseBubble = false;
    _bubbleTime = minutes;
    _bubbleAllTime = minutes;
    BubbleInventoryItem = kind;
    OnBubble(true);
    OnReloadingStart();
}

// The unlock is tracked only while the object is still a bubble, so a repeated call is not counted
// twice. The negative time keeps CanGetFromBubble and the bubble step of OnUpdate off.
void FieldObjectCell::RemoveBubble() {
    if (_isBubble) AnalyticsController::TrackDropItem(BubbleInventoryItem, "unlock", EAnalyticsFlags::AppMetrica);
    _isBubble = false;
    PauseBubble = false;
    _bubbleTime = -1.f;
    OnBubble(false);
}

// The upper bound is the larger of both sizes: with MaxCapSize 0, CapSize 5 and 5 items, one use
// leaves 4.
void FieldObjectCell::ReduceCap(int count) {
    if (CurrentCap == 0) engine::Log::Error("FieldObjectCell -> ReduceCap -> CurrentCap is 0. Wrong Action");
    // The passive refill stands still at full capacity, so the first use starts its clock from
    // zero.
    if (CurrentCap == MaxCapSize()) PassiveCapReloadingTime = 0.f;
    // The refill bound is no bound of a use: a row without one (most generators, boxes and chests)
    // would otherwise empty at its first use.
    CurrentCap = std::clamp(CurrentCap - count, 0, std::max({MaxCapSize(), CapSize(), 0}));
    OnCurrentCapChanged();
    if (!DestroyOnEmpty()) {
        if (CurrentCap == 0) {
            // A feedable object does not reload by itself here; it stays empty until
            // TryFeedByObject has filled its needs.
            const bool feedable = ItemModel() && ItemModel()->CanBeFeeded();
            if (IsGen() && !feedable)
                StartActiveReloading();
            else if (feedable)
                OnUpdateView();
            OnEmptyGenerator()(this);
            if (DebugProperties::UnlimGenerators().Value()) ReloadingLeftTime = 0.001f;
            if (feedable) {
                // The next round asks for another feed group. The draws stop at 100, so an object
                // whose draw keeps giving the same group does not loop forever.
                for (auto& s : FeedStates()) s = 0;
                int group = ChooseFeedGroupIndex();
                for (int draws = 1; group == _feedGroupIndex && draws < 100; ++draws) group = ChooseFeedGroupIndex();
                _feedGroupIndex = group;
            }
        }
        return;
    }
    // An auto generator runs empty after each round, so its end is judged by the total it has
    // made; the others are spent at zero capacity.
    const bool spent = AutoGen() ? GeneratedCount >= MaxCapSize() : CurrentCap == 0;
    if (spent) RemoveFromField();
}

// The auto clock starts at a tiny positive value because IsGenUnderReloading takes zero as not
// reloading.
void FieldObjectCell::StartActiveReloading() {
    if (FieldController::EnableLogs()) engine::Log::Info("StartReloading {0}", ToString());
    if (AutoGen())
        PassiveCapReloadingTime = 0.0001f;
    else
        ReloadingLeftTime = static_cast<float>(RecoveryTime());
    OnReloadingStart();
    OnUpdateView();
}

// An auto generator gains one item, up to CapSize, while the others are filled at once: from 0
// with CapSize 3 they get 1 and 3.
void FieldObjectCell::SpeedUp() {
    if (AutoGen()) {
        CurrentCap = std::clamp(CurrentCap + 1, 0, std::max(CapSize(), 0));
        PassiveCapReloadingTime = 0.f;
    } else {
        ReloadingLeftTime = -1.f;
        CurrentCap = CapSize();
    }
    OnCurrentCapChanged();
    OnActiveReloadingFinish(this);
    if (IsGen()) AppEventsController::LogAction(EAppEvent::SpeedUpGen);
}

// One call feeds one unit to the first matching entry that is still short. With the same id needed
// 1 and 2 times in two entries, the first call fills entry 0, the next two fill entry 1 and a
// fourth returns false.
bool FieldObjectCell::TryFeedByObject(const std::string& objectId) {
    const auto& objects = FeedObjects();
    if (objects.empty()) return false;
    const auto& need = FeedObjectsCount();
    auto& states = FeedStates();  // padded to the group's length
    bool fed = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] != objectId) continue;
        const int required = i < need.size() ? need[i] : 0;
        if (states[i] >= required) continue;
        ++states[i];
        fed = true;
        OnFeeded(this);
        break;
    }
    if (!fed) return false;
    if (FullyFeeded()) {
        // With a recovery time the capacity comes when OnUpdate ends the reload; without one it is
        // filled right away.
        if (RecoveryTime() != 0) {
            StartActiveReloading();
        } else {
            CurrentCap = CapSize();
            OnCurrentCapChanged();
            OnUpdateView();
        }
    }
    return true;
}

// OnRelease is raised before the lists are cleared, otherwise its subscribers would never hear of
// it.
void FieldObjectCell::Release() {
    OnRelease();
    OnPositionChanged.Clear();
    OnSwap.Clear();
    OnRelease.Clear();
    OnMerge.Clear();
    OnAppear.Clear();
    OnUpdateView.Clear();
    OnCurrentCapChanged.Clear();
    OnReloadingStart.Clear();
    OnActiveReloadingFinish.Clear();
    OnFeeded.Clear();
    OnReloadingUpdate.Clear();
    OnSetMark.Clear();
    OnTryGeneratedObject.Clear();
}

void FieldObjectCell::RemoveFromField() {
    auto keep = weak_from_this().lock();  // the slot may hold the last owner
    if (_fieldDataController) _fieldDataController->RemoveObjectFromField(this);
    Release();
}

// `keep` holds the object through the whole step, since several branches can remove it from the
// store that owns it.
void FieldObjectCell::OnUpdate(float minutes, bool accelerated) {
    if (!ItemModel()) return;  // an object without its row is out of play
    auto keep = weak_from_this().lock();
    _accelerated = accelerated;
    const float k = (accelerated && !IsChest()) ? 2.f : 1.f;
    float step = k * minutes;

    if (ReloadingLeftTime > 0.f) {
        ReloadingLeftTime -= step;
        OnReloadingUpdate();
        if (ReloadingLeftTime <= 0.f) {
            // For a booster this countdown is its working life, so its end removes it.
            if (IsBoosterAccelerator()) {
                RemoveFromField();
                return;
            }
            CurrentCap = CapSize();
            OnCurrentCapChanged();
            OnActiveReloadingFinish(this);
            OnUpdateView();
            // The time past the end of the reload goes on into the passive refill: 2 left and a
            // step of 5 carry over 3.
            step = std::fabs(ReloadingLeftTime);
            if (FieldController::EnableLogs())
                engine::Log::Info("FinishReloading {0}. delta '{1}'  deltaAfter'{2}' accelerated-{3}", ToString(),
                                  minutes, step, accelerated);
        }
    }

    const int maxCap = MaxCapSize();
    // The lower limit on Recovery1Time also keeps the division below away from zero.
    if (ReloadingLeftTime <= 0.f && CurrentCap < maxCap && Recovery1Time() > 0.00001f) {
        OnReloadingUpdate();
        PassiveCapReloadingTime += step;
        const float r1 = Recovery1Time();
        if (PassiveCapReloadingTime > r1) {
            // One division, however long the absence.
            const double whole = std::floor(static_cast<double>(PassiveCapReloadingTime) / r1);
            // With 10 per item, 35 gathered and 1 of 3 items, floor gives 3 but only 2 fit. The
            // clock drops to 15 and is then zeroed because the capacity is full.
            const int n = static_cast<int>(std::min<double>(maxCap - CurrentCap, whole));
            if (!(AutoGen() && HaveItemInCap())) CurrentCap += n;
            if (AutoGen() && CurrentCap > 1 && _fieldDataController)
                CurrentCap = std::min(CurrentCap, 1 + _fieldDataController->CountEmptyNearestCell(_collumn, _row));
            PassiveCapReloadingTime -= static_cast<float>(n) * r1;
            if (AutoGen()) OnUpdateView();
            OnCurrentCapChanged();
            engine::Log::Info("Capp add 1 passive {0}", ToString());
        }
        if (CurrentCap == maxCap) {
            PassiveCapReloadingTime = 0.f;
            engine::Log::Info("CapSize is max {0}", ToString());
        }
    }

    if (AutoGen() && HaveItemInCap()) OnActiveReloadingFinish(this);

    if (AutoGen() && IsGen() && HaveItemInCap() && GameStateController::Instance()->InGame.Value()) {
        // The count is taken once because each Activate lowers CurrentCap.
        const int n = CurrentCap;
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (!Activate()) break;
            any = true;
        }
        OnUpdateView();
        if (any) PassiveCapReloadingTime = 0.f;
    }

    // Bubble life uses the plain minutes, so a booster does not shorten it.
    if (_isBubble && _bubbleTime > 0.f && !PauseBubble) {
        _bubbleTime -= minutes;
        OnReloadingUpdate();
        // A life of exactly 0 bursts too.
        if (_bubbleTime <= 0.f) {
            if (InventoryItem() == EInventoryItem::NONE && _fieldDataController) {
                std::shared_ptr<FieldObjectCell> coins;
                _fieldDataController->AddObjectOnField("coins03", coins, this, true);
            }
            OnActiveReloadingFinish(this);
            AnalyticsController::TrackDropItem(BubbleInventoryItem, "timeout", EAnalyticsFlags::AppMetrica);
            RemoveFromField();
        }
    }
}

}  // namespace game
