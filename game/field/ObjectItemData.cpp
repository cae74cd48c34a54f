/*
 * Keeps the saved state of a field object in step with its configuration row and draws what a
 * generator produces. A new or merged object takes its starting values from the row in BaseSetup;
 * a loaded one is filled by ReadMembers first and gets its row afterwards through SetModel, which
 * adjusts state that no longer fits. Generation works on a bag of remaining counts that is saved
 * with the object, so a draw sequence goes on after loading. The row is only pointed to, so it
 * must outlive the object.
 */
#include "game/field/ObjectItemData.h"

#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {
// The row readers return references, so the empty answers need objects that outlive the call.
const std::vector<std::string> kNoIds;
const std::vector<int32_t> kNoCounts;

std::string Join(const std::vector<int32_t>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(v[i]);
    }
    return s;
}
}  // namespace

nlohmann::ordered_json FloatToJson(float value) {
    // JSON has no form for NaN or infinity, so both become 0.
    if (!std::isfinite(value)) return 0;
    char buf[32];
    // Going through text keeps the number short: 0.1f is stored as 0.1, where a plain widening to
    // double would give 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return nlohmann::ordered_json::parse(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

ObjectItemData::ObjectItemData(const ObjectItemModel* row) {
    _initialInactiveCell = false;
    // Inside a constructor this virtual call runs the version of this class, even when a derived
    // object is being built.
    BaseSetup(row);
    PauseBubble = false;
}

void ObjectItemData::BaseSetup(const ObjectItemModel* row) {
    // The row must be attached first, because IsChest and CanBeFeeded below read it through
    // _itemModel. A null row only detaches the old one and leaves the other state as it was.
    _itemModel = row;
    if (!row) return;
    Id = row->Id;
    Type = row->Type;
    // -1 stands for "no timer running"; WriteMembers leaves that value out.
    ReloadingLeftTime = -1.f;
    CurrentCap = row->CapSize;
    // This is the object's own test, which also asks for Active and Available, unlike the row's
    // test further down. A locked feedable object therefore keeps its capacity here but is still
    // given a feed group.
    const bool feedable = CanBeFeeded();
    if (IsChest() || row->AutoGen || feedable) CurrentCap = 0;
    // Must come after the reset above: a BOX row with AutoGen and CapSize 5 goes from 5 to 0 and
    // back to 5.
    if (row->InventoryItem == EInventoryItem::BOX) CurrentCap = row->CapSize;
    if (row->CanBeFeeded()) {
        const int groups = static_cast<int>(row->FeedObjectsArray->size());
        // The first feedable object ever set up gets a fixed group, the third or else the last: 4
        // groups give index 2, 2 groups give index 1. The stored flag makes later ones draw at
        // random.
        if (!PrefsManager::GetBool(EPrefsKey::first_feeded_gen_state, false)) {
            _feedGroupIndex = groups >= 3 ? 2 : groups - 1;
            PrefsManager::SetBool(EPrefsKey::first_feeded_gen_state, true, false, true);
        } else {
            _feedGroupIndex = engine::Runtime::Current().Rand().Range(0, groups);
        }
    }
}

void ObjectItemData::ChangeByMerge(const ObjectItemModel* row) {
    _obtainType = EObtainType::merge;
    BaseSetup(row);
}

void ObjectItemData::SetModel(const ObjectItemModel* row) {
    _itemModel = row;
    if (!row) return;
    // A generator below its cap with no timer running but with passive time saved is switched to a
    // full reload. With CapSize 10, CurrentCap 4, RecoveryTime 60 and passive time 12.5, the
    // passive time becomes 0 and the timer 60, while the cap stays 4.
    if (row->IsGen && !row->AutoGen && !IsChest() && CurrentCap < row->CapSize && ReloadingLeftTime <= 0.f &&
        PassiveCapReloadingTime > 0.00001f) {
        PassiveCapReloadingTime = 0.f;
        ReloadingLeftTime = static_cast<float>(row->RecoveryTime);
    }
    // Runs after the step above and can undo it: an object still waiting for food has no reload
    // timer.
    if (CanBeFeeded() && !FullyFeeded()) ReloadingLeftTime = -1.f;
    // An automatic generator saved in the middle of a reload comes back full instead of finishing
    // the timer.
    if (row->AutoGen && ReloadingLeftTime > 0.f) {
        ReloadingLeftTime = -1.f;
        CurrentCap = row->CapSize;
    }
    // A saved group index the row no longer has falls back to the first group.
    if (row->CanBeFeeded() && (_feedGroupIndex < 0 || _feedGroupIndex >= static_cast<int>(row->FeedObjectsArray->size()))) {
        engine::Log::Error("ObjectItemData -> SetModel -> feed group '{0}' out of range for '{1}', reset to 0",
                           _feedGroupIndex, Id);
        _feedGroupIndex = 0;
    }
}

// Compares counter by counter over the positions both lists have: need {2,1} with states {2,0} is
// not fed, and an empty need list counts as fed. Counters not created yet are read as two zeros,
// without creating them as FeedStates would.
bool ObjectItemData::FullyFeeded() const {
    const auto& need = FeedObjectsCount();
    const std::vector<int32_t> twoZeros{0, 0};
    const std::vector<int32_t>& states = _feedStates ? *_feedStates : twoZeros;
    for (size_t i = 0; i < need.size() && i < states.size(); ++i)
        if (states[i] < need[i]) return false;
    return true;
}

// Only ever sets the flag, so an object unlocked later still counts as initially inactive.
void ObjectItemData::SetInitialIfInactive() {
    if (!Active || !Available) _initialInactiveCell = true;
}

const std::vector<std::string>& ObjectItemData::GenObjects() const {
    return _itemModel ? _itemModel->GenObjectsArray : kNoIds;
}
const std::vector<int32_t>& ObjectItemData::PropobilityGenObjects() const {
    return _itemModel ? _itemModel->ProbabilityArray : kNoCounts;
}
const std::vector<std::string>& ObjectItemData::FeedObjects() const {
    if (!_itemModel || !_itemModel->FeedObjectsArray) return kNoIds;
    const auto& groups = *_itemModel->FeedObjectsArray;
    // The group index can lie outside the row's groups until SetModel has checked it, so a bad
    // index answers an empty list. FeedObjectsCount does the same.
    if (_feedGroupIndex < 0 || _feedGroupIndex >= static_cast<int>(groups.size())) return kNoIds;
    return groups[static_cast<size_t>(_feedGroupIndex)].List;
}
const std::vector<int32_t>& ObjectItemData::FeedObjectsCount() const {
    if (!_itemModel) return kNoCounts;
    const auto& groups = _itemModel->FeedObjectsCountArray;
    if (_feedGroupIndex < 0 || _feedGroupIndex >= static_cast<int>(groups.size())) return kNoCounts;
    return groups[static_cast<size_t>(_feedGroupIndex)].List;
}
const std::vector<int32_t>& ObjectItemData::FeedObjectsProbability() const {
    return _itemModel ? _itemModel->FeedProbabilitesArray : kNoCounts;
}

std::vector<int32_t>& ObjectItemData::FeedStates() {
    if (!_feedStates) _feedStates = std::vector<int32_t>(2, 0);
    const size_t need = std::max(FeedObjects().size(), FeedObjectsCount().size());
    // Grows only, with zeros: counters {1,0} and a group of three become {1,0,0}. A shorter group
    // leaves the surplus counters in place.
    if (_feedStates->size() < need) _feedStates->resize(need, 0);
    return *_feedStates;
}

std::vector<int32_t>& ObjectItemData::GenState() {
    if (!_genState) _genState.emplace();
    return *_genState;
}

bool ObjectItemData::CanBeObtained() const {
    const auto k = InventoryItem();
    return (k == EInventoryItem::COINS || k == EInventoryItem::GEM || k == EInventoryItem::ENERGY ||
            k == EInventoryItem::EXP) &&
           !_isBubble;
}

bool ObjectItemData::CanBeFeeded() const { return _itemModel && _itemModel->CanBeFeeded() && Available && Active; }

// Asks the predefined queue first, and a hit there leaves the bag untouched. Otherwise it draws
// from the bag without putting back. With ids A, B and bag {3,1}, a draw of 3 passes A at sum 3,
// stops at B at sum 4 and leaves {3,0}, so the next three random results are A. Returns an empty
// string if nothing can be drawn, such as without a row.
std::string ObjectItemData::GenerateObject(const ObjectsConfig* objects) {
    if (objects) {
        int index = 0;
        if (const std::string* next = objects->GetNextGenObjectByType(Type, index); next && !next->empty()) {
            engine::Log::Info("Object Generate predefined - '{0}', index - {1}", *next, index);
            return *next;
        }
    }
    // The refill has to come before the total is taken, or a used-up bag would yield nothing.
    CheckAndCreateGenState();
    auto& bag = GenState();
    const auto& ids = GenObjects();
    int total = 0;
    // Negative counts add nothing here and are skipped in the loop below, so both sums agree.
    for (int v : bag) total += std::max(v, 0);
    if (total > 0) {
        const int r = engine::Runtime::Current().Rand().Range(0, total);
        int sum = 0;
        for (size_t i = 0; i < bag.size() && i < ids.size(); ++i) {
            if (bag[i] <= 0) continue;
            sum += bag[i];
            if (r < sum) {
                --bag[i];
                if (ApplicationController::DevUser())
                    engine::Log::Info(
                        "Object Generate random - '{0}' prob-'{1}' sum-'{2}' sum2-'{3} newGenState-{4} object-{5}", r,
                        bag[i], total, sum, Join(bag), ids[i]);
                return ids[i];
            }
        }
    }
    engine::Log::Error("ERROR '" + Id + "' cant generate object");
    return std::string();
}

// Refills the bag from the row's counts once every entry is used up, or when its length differs
// from the id list, as with a bag saved under another set of ids. {0,1} is kept for two ids; {0,0}
// starts over.
void ObjectItemData::CheckAndCreateGenState() {
    auto& bag = GenState();
    const auto& counts = PropobilityGenObjects();
    const bool anyLeft = std::any_of(bag.begin(), bag.end(), [](int v) { return v > 0; });
    if (bag.size() == GenObjects().size() && anyLeft) return;
    bag.assign(counts.begin(), counts.end());
}

// Weighted draw that changes nothing: it returns the index and leaves storing it to the caller.
// With weights {50,30,20} a draw of 60 passes sum 50 and stops at 80, giving 1. Weights of zero or
// less cannot be picked, and 0 is returned when no weight is positive.
int ObjectItemData::ChooseFeedGroupIndex() const {
    const auto& weights = FeedObjectsProbability();
    int total = 0;
    for (int w : weights) total += std::max(w, 0);
    if (total > 0) {
        const int r = engine::Runtime::Current().Rand().Range(0, total);
        int sum = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            sum += std::max(weights[i], 0);
            if (sum > r) {
                if (ApplicationController::DevUser())
                    engine::Log::Info("Object choose feed group - '{0}' prob-'{1}' sum-'{2}' sum2-'{3}", r, weights[i],
                                      total, sum);
                return static_cast<int>(i);
            }
        }
    }
    engine::Log::Error("ERROR '" + Id + "' cant choose feed group");
    return 0;
}

// Values equal to the member defaults are left out to keep the save small. Reading therefore needs
// a default-constructed object: a cap of 0 is not written, and an object built from a row would
// keep its CapSize instead. A changed default in the header would change the meaning of existing
// saves.
void ObjectItemData::WriteMembers(nlohmann::ordered_json& j) const {
    j["id"] = Id;
    j["t"] = Type;
    if (CurrentCap != 0) j["cc"] = CurrentCap;
    if (GeneratedCount != 0) j["gc"] = GeneratedCount;
    if (ReloadingLeftTime != -1.f) j["rlt"] = FloatToJson(ReloadingLeftTime);
    if (PassiveCapReloadingTime != 0.f) j["prt"] = FloatToJson(PassiveCapReloadingTime);
    if (!Active) j["ac"] = false;
    if (!Available) j["av"] = false;
    if (BubbleInventoryItem != EInventoryItem::NONE) j["bi"] = static_cast<int32_t>(BubbleInventoryItem);
    if (_isBubble) j["bb"] = true;
    if (_bubbleTime != 0.f) j["bt"] = FloatToJson(_bubbleTime);
    if (_bubbleAllTime != 0.f) j["bat"] = FloatToJson(_bubbleAllTime);
    if (_initialInactiveCell) j["iic"] = true;
    // Written whenever the counters exist, even if all are zero, so "never created" survives a
    // save.
    if (_feedStates) j["fs"] = *_feedStates;
    if (_feedGroupIndex != 0) j["fgi"] = _feedGroupIndex;
    j["ot"] = static_cast<int32_t>(_obtainType);
    if (_genState) j["gs"] = *_genState;
}

namespace {
// Returns true only when out was written; in the other cases the caller's value stands. A missing
// or null member is normal and not logged, since WriteMembers omits defaults.
template <class T>
bool ReadNum(const nlohmann::json& j, const char* key, T& out, const std::string& id) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_number()) {
        engine::Log::Error("ObjectItemData -> Read -> '{0}' of '{1}' is not a number, default kept", key, id);
        return false;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    if constexpr (std::is_integral_v<T>) {
        // A double holds every 32-bit integer exactly, so one check covers whole and fractional
        // input before the cast. Fractions are cut off: 2.9 reads as 2.
        if (v < static_cast<double>(INT32_MIN) || v > static_cast<double>(INT32_MAX)) {
            engine::Log::Error("ObjectItemData -> Read -> '{0}' of '{1}' out of range, default kept", key, id);
            return false;
        }
        out = static_cast<T>(it->get<int64_t>());
    } else {
        out = static_cast<T>(v);
    }
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

std::optional<std::vector<int32_t>> ReadIntArray(const nlohmann::json& j, const char* key, const std::string& id) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) {
        engine::Log::Error("ObjectItemData -> Read -> '{0}' of '{1}' is not an array, dropped", key, id);
        return std::nullopt;
    }
    std::vector<int32_t> out;
    out.reserve(it->size());
    for (const auto& e : *it) {
        int32_t v = 0;
        if (e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() <= INT32_MAX)
            v = static_cast<int32_t>(e.get<int64_t>());
        else
            engine::Log::Error("ObjectItemData -> Read -> bad entry in '{0}' of '{1}', read as 0", key, id);
        // A bad entry keeps its place as 0, because counters are matched to ids by position:
        // [2,"x",5] becomes {2,0,5}.
        out.push_back(v);
    }
    return out;
}

template <class T>
void NotNegative(T& v, const char* key, const std::string& id) {
    if (v < 0) {
        engine::Log::Error("ObjectItemData -> Read -> negative '{0}' of '{1}', read as 0", key, id);
        v = 0;
    }
}
}  // namespace

void ObjectItemData::ReadMembers(const nlohmann::json& j) {
    // Id is read first because the log lines below name the object by it.
    if (auto it = j.find("id"); it != j.end() && it->is_string()) Id = it->get<std::string>();
    if (auto it = j.find("t"); it != j.end() && it->is_string()) Type = it->get<std::string>();
    ReadNum(j, "cc", CurrentCap, Id);
    NotNegative(CurrentCap, "cc", Id);
    ReadNum(j, "gc", GeneratedCount, Id);
    NotNegative(GeneratedCount, "gc", Id);
    // Has no negative check, since -1 is the regular value for no timer.
    ReadNum(j, "rlt", ReloadingLeftTime, Id);
    ReadNum(j, "prt", PassiveCapReloadingTime, Id);
    NotNegative(PassiveCapReloadingTime, "prt", Id);
    ReadBool(j, "ac", Active);
    ReadBool(j, "av", Available);
    // Read as a plain number first, so an unlisted value never reaches the enum member.
    int32_t bi = 0;
    if (ReadNum(j, "bi", bi, Id)) {
        const auto k = static_cast<EInventoryItem>(bi);
        if (k == EInventoryItem::NONE || k == EInventoryItem::COINS || k == EInventoryItem::GEM)
            BubbleInventoryItem = k;
        else
            engine::Log::Error("ObjectItemData -> Read -> bubble kind '{0}' of '{1}' unknown, read as NONE", bi, Id);
    }
    ReadBool(j, "bb", _isBubble);
    ReadNum(j, "bt", _bubbleTime, Id);
    NotNegative(_bubbleTime, "bt", Id);
    ReadNum(j, "bat", _bubbleAllTime, Id);
    NotNegative(_bubbleAllTime, "bat", Id);
    ReadBool(j, "iic", _initialInactiveCell);
    // Assigned outright, unlike the members above: a missing key clears the counters. The same
    // goes for "gs" below.
    _feedStates = ReadIntArray(j, "fs", Id);
    ReadNum(j, "fgi", _feedGroupIndex, Id);
    // Only the lower bound can be checked here; SetModel checks the upper one once the row is
    // known.
    NotNegative(_feedGroupIndex, "fgi", Id);
    int32_t ot = 0;
    if (ReadNum(j, "ot", ot, Id)) {
        // buy is the upper bound, so a type numbered after it is refused until this line is
        // changed.
        if (ot >= 0 && ot <= static_cast<int32_t>(EObtainType::buy))
            _obtainType = static_cast<EObtainType>(ot);
        else
            engine::Log::Error("ObjectItemData -> Read -> obtain type '{0}' of '{1}' unknown, read as none", ot, Id);
    }
    _genState = ReadIntArray(j, "gs", Id);
}

}  // namespace game
