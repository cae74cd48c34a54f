/*
 * Fills and refreshes one game mode's shop from saved state, game configuration, quests and the
 * field. Initialize comes first: it takes over the saved lists and the three pointers, then Repair
 * resets what the configuration does not know. After that GetSaleItems refreshes the sale on read,
 * while the box and promotion counters wait for UpdateBoxesStates and UpdatePromStates. The three
 * refreshes share one scheme: ShouldRegenerate tests the stored stamp, the content is renewed, and
 * the stamp moves to one second after the latest refresh step.
 */
#include "game/shop/ShopDataController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameConfigModel.h"
#include "game/config/RemoteConfigValues.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/ApplicationController.h"
#include "game/field/GameDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/QuestDataController.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopItemsSaveModel.h"

namespace game {

namespace {

engine::DateTime Now() { return engine::Runtime::Current().Clock().NowLocal(); }

std::string Stamp(const engine::DateTime& d) { return d.ToString(); }

}  // namespace

ShopDataController::ShopDataController()
    : _boxesStates(std::make_shared<std::vector<ShopItemData>>()),
      _promItemsStates(std::make_shared<std::vector<ShopItemData>>()) {}

// Lists are taken over as shared pointers, so a later change in place, such as an id erased by
// Repair or a reset counter, also shows in the save model that handed them over. The other three
// pointers are kept raw and must stay valid while this controller uses them; each may be null.
void ShopDataController::Initialize(const ShopItemsSaveModel* saveModel, GameFieldDataController* gameFieldDataController,
                                    QuestDataController* questDataController, const GameConfigModel* gameConfigModel) {
    _gameConfigModel = gameConfigModel;
    const ShopItemsSaveModel fresh;
    const ShopItemsSaveModel& m = saveModel ? *saveModel : fresh;

    // List and stamp are accepted together. Five saved slots against a SaleItemsCount of six leave
    // both untouched, and on a new controller the stamp is then still MinValue, so the first
    // GetSaleItems builds a sale.
    if (m.ShopSaleItems() && static_cast<int>(m.ShopSaleItems()->size()) >= SaleItemsCount) {
        _shopSaleItems = m.ShopSaleItems();
        _lastSaleItemsUpdated = m.SaleItemsLastTimeUpdate();
    }
    _activeSpecialOffersIds = m.ActiveSpecialOffersIds() ? m.ActiveSpecialOffersIds()
                                                         : std::make_shared<std::vector<int32_t>>();
    _completedSpecialOffersIds = m.CompletedSpecialOffersIds() ? m.CompletedSpecialOffersIds()
                                                               : std::make_shared<std::vector<int32_t>>();
    // A new model carries an empty list, which fails the size test and gets the default: one box
    // with maximum 0, that is, without a limit.
    if (m.BoxesStates() && static_cast<int>(m.BoxesStates()->size()) >= BoxesCount) {
        _boxesStates = m.BoxesStates();
        _lastBoxesUpdated = m.LastBoxesUpdated();
    } else {
        _boxesStates = std::make_shared<std::vector<ShopItemData>>();
        _boxesStates->emplace_back().Setup("wood_box2", 0);
    }
    if (m.PromItemsStates() && m.PromItemsStates()->size() >= 2) {
        _promItemsStates = m.PromItemsStates();
        _lastPromDayUpdated = m.LastPromDayUpdated();
    } else {
        // Either promotion can be taken once until UpdatePromStates resets its count.
        _promItemsStates = std::make_shared<std::vector<ShopItemData>>();
        _promItemsStates->emplace_back().Setup("coin_box", 1);
        _promItemsStates->emplace_back().Setup("energy_box", 1);
    }
    StarterPackActivationDate = m.StarterPackActivationDate();
    LastShowStarterPack = m.LastShowStarterPack();
    StarterPackBought = m.StarterPackBought();
    _gameFieldDataController = gameFieldDataController;
    _questDataController = questDataController;

    // Must follow the assignments above: it reads the configuration and dereferences both offer
    // lists.
    Repair();

    // The flags are static, so this sets them for all controllers and overrides earlier SetDebug
    // calls.
    const bool dev = ApplicationController::DevUser();
    _debugSalesItems = dev;
    _debugBoxItems = dev;
    _debugPromDayItems = dev;

    if (ShopDataConfigs* configs = ShopDataConfigs::Instance()) configs->SetExchangeInfo(RemoteConfigValues::exchange_items());
}

// A reset refresh stamp makes its part due at once, and a reset activation date reads as a starter
// pack not yet activated. Without a configuration the dates are still checked, but the ids are
// not.
void ShopDataController::Repair() {
    // A date past tomorrow was not written by this clock: it counts as never.
    const engine::DateTime limit = Now().Date().AddDays(2);
    // If today is day 10, the limit is day 12 at 00:00: day 11 at 23:59 is kept, day 12 at 00:00
    // is reset.
    auto date = [&](engine::DateTime& d, const char* member) {
        if (d < limit) return;
        engine::Log::Error("ShopDataController -> Initialize -> '{0}' lies in the future ('{1}'), read as never", member,
                           Stamp(d));
        d = engine::DateTime::MinValue();
    };
    date(_lastSaleItemsUpdated, "silu");
    date(_lastBoxesUpdated, "blu");
    date(_lastPromDayUpdated, "plu");
    date(StarterPackActivationDate, "spad");
    date(LastShowStarterPack, "lssp");
    if (!_gameConfigModel) return;
    const ObjectsConfig& objects = _gameConfigModel->ObjectsConfig();
    // Being listed in either the main rows or the fallback configuration is enough.
    auto known = [&](const std::string& id) {
        for (const auto& row : objects.ObjectItems())
            if (row.Id == id) return true;
        return objects.FallbackConfig() && objects.FallbackConfig()->GetObjectItemById(id);
    };
    if (_shopSaleItems) {
        // An empty id is a slot that GenerateSaleItems had no pick for, so it is no reason to
        // discard the sale.
        for (const auto& slot : *_shopSaleItems)
            if (!slot.ObjectId().empty() && !known(slot.ObjectId())) {
                engine::Log::Error("ShopDataController -> Initialize -> sale object '{0}' is unknown, the sale is made anew",
                                   slot.ObjectId());
                // This may free the list being looped over, so the loop has to end right here.
                _shopSaleItems = nullptr;
                _lastSaleItemsUpdated = engine::DateTime::MinValue();
                break;
            }
    }
    const ShopSpecialOfferConfig& offers = _gameConfigModel->ShopSpecialOfferConfig();
    auto dropUnknown = [&](IdList& ids, const char* member) {
        auto& v = *ids;
        for (auto it = v.begin(); it != v.end();) {
            if (offers.OfferById(*it)) {
                ++it;
                continue;
            }
            engine::Log::Error("ShopDataController -> Initialize -> '{0}' offer {1} is unknown, dropped", member, *it);
            // erase returns the entry after the removed one, so the iterator is advanced by hand
            // only for kept ids.
            it = v.erase(it);
        }
    };
    dropUnknown(_activeSpecialOffersIds, "asoi");
    dropUnknown(_completedSpecialOffersIds, "csoi");
}

bool ShopDataController::StarterPackIsRunning() const {
    // Before activation the date is MinValue; ten days after that is long past, so the pack does
    // not count as running.
    return !StarterPackBought && StarterPackActivationDate.Add(_starterPackDuration) > Now();
}

// Negative once the ten days are over or while the pack was not activated. A purchase makes no
// difference here.
engine::TimeSpan ShopDataController::StarterPackLeftTime() const {
    return StarterPackActivationDate.Add(_starterPackDuration) - Now();
}

void ShopDataController::ActivateStarterPack() { StarterPackActivationDate = Now(); }

// Hours since midnight as a fraction: 06:45:36 gives 6 + (45 + 36/60) / 60 = 6.76.
float ShopDataController::GetTodayTime(const engine::DateTime& date) {
    return static_cast<float>(date.Hour()) + (static_cast<float>(date.Minute()) + date.Second() / 60.f) / 60.f;
}

// First step at or after `now`. With 6 hours, 13:30 walks 00:00, 06:00, 12:00 and returns 18:00,
// while 12:00 sharp returns itself. Steps restart each midnight: with 5 hours, 21:00 walks past
// 20:00 to 01:00 and gets the coming midnight instead. An interval of 0 or less returns today's
// midnight, and the step cap bounds the loop for tiny intervals.
engine::DateTime ShopDataController::NextStep(const engine::DateTime& now, float hours) {
    engine::DateTime t = now.Date();
    for (int steps = 0; t < now && hours > 0 && steps < 10000; ++steps) t = t.AddHours(hours);
    if (hours > 0 && t.Date() > now.Date()) return now.Date().AddDays(1);
    return t;
}

// Walks as NextStep does, then goes one interval back: with 6 hours, 13:30 reaches 18:00 and
// returns 12:00. A time exactly on a step gets the one before it, so 12:00 returns 06:00 and
// midnight returns 18:00 of the day before.
engine::DateTime ShopDataController::PreviousStep(const engine::DateTime& now, float hours) {
    engine::DateTime t = now.Date();
    for (int steps = 0; t < now && hours > 0 && steps < 10000; ++steps) t = t.AddHours(hours);
    t = t.AddHours(-hours);
    if (t.Date() > now.Date()) return now.Date().AddDays(1);
    return t;
}

engine::DateTime ShopDataController::GetNextSaleUpdate() const {
    return NextStep(Now(), RemoteConfigValues::shop_sale_update_intervalH());
}
engine::DateTime ShopDataController::GetPreviousSaleUpdate() const {
    return PreviousStep(Now(), RemoteConfigValues::shop_sale_update_intervalH());
}
engine::DateTime ShopDataController::GetNextBoxesUpdate() const {
    return NextStep(Now(), RemoteConfigValues::shop_boxes_upd_intervalH());
}
engine::DateTime ShopDataController::GetPreviousBoxesUpdate() const {
    return PreviousStep(Now(), RemoteConfigValues::shop_boxes_upd_intervalH());
}
engine::DateTime ShopDataController::GetNextPromUpdate() const {
    return NextStep(Now(), RemoteConfigValues::shop_prom_upd_intervalH());
}
engine::DateTime ShopDataController::GetPreviousPromUpdate() const {
    return PreviousStep(Now(), RemoteConfigValues::shop_prom_upd_intervalH());
}

bool ShopDataController::ShouldRegenerate(const char* name, bool debug, const engine::DateTime& last,
                                          float hours) const {
    const engine::DateTime now = Now();
    // A new day makes the part due whatever the interval, in line with steps that restart at
    // midnight. A stamp of MinValue is caught here too.
    if (now.Date() > last.Date()) {
        if (debug)
            engine::Log::Error("ShopDataController -> {0} 'true' different date now:'{1}' lastUpdate:'{2}' interval:{3}",
                               name, Stamp(now.Date()), Stamp(last.Date()), hours);
        return true;
    }
    // Catches a stamp well ahead of the clock, as after the clock was set back: with 6 hours, a
    // stamp of 20:00 read at 10:00 gives 10 > 6. A smaller lead is left to the next test.
    const float lastHours = GetTodayTime(last), nowHours = GetTodayTime(now);
    if (lastHours - nowHours > hours) {
        if (debug)
            engine::Log::Error(
                "ShopDataController -> {0} 'true' delta more then update interval lastHours:'{1}' nowHours:'{2}' "
                "interval:{3}",
                name, lastHours, nowHours, hours);
        return true;
    }
    // The regular case: content made at 13:30 with 6 hours is stamped 12:00:01, so it turns stale
    // after 18:00:01.
    const engine::DateTime next = last.AddHours(hours);
    if (now > next) {
        if (debug)
            engine::Log::Error(
                "ShopDataController -> {0} 'true' update time more then last update _lastHourSaleItemsUpdated:'{1}' "
                "nextCountedUpdateTime:'{2}' interval:{3}",
                name, Stamp(last), Stamp(next), hours);
        return true;
    }
    if (debug)
        engine::Log::Error("ShopDataController -> {0} 'false' nextCountedUpdateTime:'{1}' nowHours:'{2}' interval:{3}",
                           name, Stamp(next), Stamp(now), hours);
    return false;
}

bool ShopDataController::ShouldRegenerateSale() const {
    return ShouldRegenerate("ShouldRegenerateSale", DebugSalesItems(), _lastSaleItemsUpdated,
                            RemoteConfigValues::shop_sale_update_intervalH());
}
bool ShopDataController::ShouldRegenerateBoxes() const {
    return ShouldRegenerate("ShouldRegenerateBoxes", DebugBoxItems(), _lastBoxesUpdated,
                            RemoteConfigValues::shop_boxes_upd_intervalH());
}
bool ShopDataController::ShouldRegeneratePromDayItems() const {
    return ShouldRegenerate("ShouldRegeneratePromDayItems", DebugPromDayItems(), _lastPromDayUpdated,
                            RemoteConfigValues::shop_prom_upd_intervalH());
}

// Reading can change state: a due sale renews slots and offers together. Otherwise only what is
// absent is made, so while no offer qualifies, the offers are looked for again at each call.
const ShopDataController::ItemList& ShopDataController::GetSaleItems() {
    if (ShouldRegenerateSale()) {
        GenerateSaleItems();
        GenerateSpecialOffers();
        return _shopSaleItems;
    }
    if (!_shopSaleItems || static_cast<int>(_shopSaleItems->size()) <= SaleItemsCount - 1) GenerateSaleItems();
    if (!_activeSpecialOffersIds->empty()) return _shopSaleItems;
    GenerateSpecialOffers();
    return _shopSaleItems;
}

// The set rejects repeats; the vector keeps the order in which chains later get their slots.
void ShopDataController::AddChain(const std::string& type) {
    if (_chainsForSaleSet.insert(type).second) _chainsForSale.push_back(type);
}

// Picks up to six distinct objects. In default mode the chains of unfinished quest objects come
// first, then chains on the field, then random rows of other chains. Other modes take saleable
// rows in configuration order. The list is refilled in place, so holders of the shared pointer see
// the new sale.
void ShopDataController::GenerateSaleItems() {
    if (!_shopSaleItems) {
        _shopSaleItems = std::make_shared<std::vector<ShopItemData>>(SaleItemsCount);
    }
    _chainsForSale.clear();
    _chainsForSaleSet.clear();
    const bool defaultMode = GameDataController::GameMode() == EGameMode::Default;
    const ObjectsConfig* objects = _gameConfigModel ? &_gameConfigModel->ObjectsConfig() : nullptr;
    if (defaultMode && objects) {
        if (_questDataController)
            for (const auto& id : _questDataController->GetIncompleteObjetsForActiveQuests())
                if (const ObjectItemModel* row = objects->GetObjectItemById(id)) AddChain(row->Type);
        // Quest chains are not capped, but the field only tops them up to five: three quest chains
        // leave room for two from the field. With at most five chains giving one pick each, the
        // sixth slot falls to the random fill.
        if (_chainsForSale.size() <= 5) {
            if (!_gameFieldDataController) {
                engine::Log::Error("ShopDataController -> SaleChainsByField -> {0} {1}", "True", "True");
            } else {
                for (const auto& cell : _gameFieldDataController->ObjectCells()) {
                    if (_chainsForSale.size() > 4) break;
                    if (cell && cell->ItemModel()) AddChain(cell->ItemModel()->Type);
                }
            }
        }
    }
    std::vector<std::string> picks;
    // Refuses an empty id, so a chain that yields nothing for sale uses up no slot, and refuses an
    // object already picked.
    auto pick = [&](const std::string& id) {
        if (id.empty() || std::find(picks.begin(), picks.end(), id) != picks.end()) return false;
        picks.push_back(id);
        return true;
    };
    if (objects)
        for (const auto& chain : _chainsForSale) {
            if (static_cast<int>(picks.size()) >= SaleItemsCount) break;
            pick(objects->GetObjectGroup(chain).GetRandomObjectForSale());
        }
    if (objects && static_cast<int>(picks.size()) < SaleItemsCount) {
        const auto& all = objects->ObjectItems();
        auto& random = engine::Runtime::Current().Rand();
        // The cap ends the random draws when too few rows qualify to fill the slots.
        for (int i = 0; i < 10000 && static_cast<int>(picks.size()) < SaleItemsCount && !all.empty(); ++i) {
            size_t index;
            if (defaultMode) {
                index = static_cast<size_t>(random.Range(0, static_cast<int>(all.size())));
            } else {
                // Other modes use `i` as the row index, so one pass over the rows is the limit.
                if (static_cast<size_t>(i) >= all.size()) break;
                index = static_cast<size_t>(i);
            }
            const ObjectItemModel& row = all[index];
            if (!row.CanBeInSale()) continue;
            // Chains collected above are skipped even if they gave no pick, and AddChain below
            // blocks the chain just used, so random picks differ in chain.
            if (defaultMode && _chainsForSaleSet.count(row.Type)) continue;
            if (pick(row.Id)) AddChain(row.Type);
        }
    }
    // Setup allows five uses and zeroes the count. With four picks, the last two slots keep what
    // they held.
    for (size_t i = 0; i < picks.size() && i < _shopSaleItems->size(); ++i) (*_shopSaleItems)[i].Setup(picks[i], 5);
    // Stamps the step rather than the present time, so the next refresh stays on the step grid
    // however late the sale was read.
    _lastSaleItemsUpdated = GetPreviousSaleUpdate().AddSeconds(1);
    if (DebugSalesItems())
        engine::Log::Error("ShopDataController -> GenerateSaleItems  previosUpdate:'{0}' now:'{1}'",
                           Stamp(_lastSaleItemsUpdated), Stamp(Now()));
}

// Builds the list in a fixed order: at most one currecy offer, at most one gen offer, then the
// matching objects offers. Bought offers are left out. The list is cleared even when no
// configuration is set.
void ShopDataController::GenerateSpecialOffers() {
    if (!_activeSpecialOffersIds) _activeSpecialOffersIds = std::make_shared<std::vector<int32_t>>();
    _activeSpecialOffersIds->clear();
    if (!_gameConfigModel) return;
    const auto& completed = *_completedSpecialOffersIds;
    auto done = [&](int32_t id) { return std::find(completed.begin(), completed.end(), id) != completed.end(); };
    const auto& rows = _gameConfigModel->ShopSpecialOfferConfig().ShopSpecialOfferItemModels();
    for (const auto& row : rows)
        if (row.OfferType == EShopOfferType::currecy && !done(row.Id)) {
            _activeSpecialOffersIds->push_back(row.Id);
            break;
        }
    // The first gen offer in configuration order whose quest is activated wins.
    for (const auto& row : rows)
        if (row.OfferType == EShopOfferType::gen && !done(row.Id) && _questDataController &&
            _questDataController->IsQuestActivated(row.QuestId)) {
            _activeSpecialOffersIds->push_back(row.Id);
            break;
        }
    // Only the first unfinished quest object that the configuration knows decides the chain;
    // without one there are no objects offers.
    std::string chain;
    if (_questDataController) {
        const ObjectsConfig& objects = _gameConfigModel->ObjectsConfig();
        for (const auto& id : _questDataController->GetIncompleteObjetsForActiveQuests()) {
            if (const ObjectItemModel* row = objects.GetObjectItemById(id)) {
                chain = row->Type;
                break;
            }
        }
    }
    if (chain.empty()) return;
    for (const auto& row : rows)
        if (row.OfferType == EShopOfferType::objects && !done(row.Id) &&
            std::find(row.ItemTypes.begin(), row.ItemTypes.end(), chain) != row.ItemTypes.end())
            _activeSpecialOffersIds->push_back(row.Id);
}

// Needs the list made by Initialize. Completing an id twice stores it once. The active list is not
// touched; the id is left out at the next GenerateSpecialOffers.
void ShopDataController::CompleteSpecialOffer(int32_t id) {
    auto& c = *_completedSpecialOffersIds;
    if (std::find(c.begin(), c.end(), id) == c.end()) c.push_back(id);
}

// Only the use counts start over; the boxes and their limits stay. UpdatePromStates does the same
// for promotions.
void ShopDataController::UpdateBoxesStates() {
    if (!ShouldRegenerateBoxes()) return;
    for (auto& box : *_boxesStates) box.ResetUsedCount();
    _lastBoxesUpdated = GetPreviousBoxesUpdate().AddSeconds(1);
}

void ShopDataController::UpdatePromStates() {
    if (!ShouldRegeneratePromDayItems()) return;
    for (auto& prom : *_promItemsStates) prom.ResetUsedCount();
    _lastPromDayUpdated = GetPreviousPromUpdate().AddSeconds(1);
}

// With 6 hours at 13:30, skipping 6 hours moves a stamp of 12:00:01 to 06:00:01; that is due, so
// the part is renewed and stamped 12:00:01 again. The starter pack dates do not move.
void ShopDataController::SkipShopTime(engine::TimeSpan span) {
    const engine::DateTime never = engine::DateTime::MinValue();
    // MinValue is the earliest date, so nothing can be subtracted from it, and it already counts
    // as due.
    if (_lastBoxesUpdated != never) _lastBoxesUpdated = _lastBoxesUpdated.Add(-span);
    if (_lastPromDayUpdated != never) _lastPromDayUpdated = _lastPromDayUpdated.Add(-span);
    if (_lastSaleItemsUpdated != never) _lastSaleItemsUpdated = _lastSaleItemsUpdated.Add(-span);
    UpdateBoxesStates();
    UpdatePromStates();
    GetSaleItems();
}

}  // namespace game
