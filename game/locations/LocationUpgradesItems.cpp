/*
 * Keeps how far the upgrade slots of one location have been raised, in a list that may be absent,
 * empty or filled. A slot's value is its index in that list, so single reads and writes check the
 * range first. The totals add up the states as numbers, and progress is derived from that sum.
 * Saved data enters through FromJson, which mends bad states but keeps the length it finds;
 * RepairSlots has to run afterwards to bring the list to its fixed size.
 */
#include "game/locations/LocationUpgradesItems.h"

#include <array>

#include "engine/core/Log.h"
#include "game/locations/LocationUpgradeItemModel.h"

namespace game {

namespace {

// The array is sized by SlotsCount: an extra key fails to compile, but a missing one would
// silently leave a zero-valued key at the end.
constexpr std::array<EUpgradeItem, LocationUpgradesItems::SlotsCount> kKeys{
    EUpgradeItem::Environment, EUpgradeItem::First, EUpgradeItem::Second, EUpgradeItem::Third, EUpgradeItem::Fourth};

constexpr int kEmpty = static_cast<int>(EUpgradeState::Empty);
constexpr int kFourth = static_cast<int>(EUpgradeState::Fourth);

}  // namespace

LocationUpgradesItems::LocationUpgradesItems() : _upgradeItems(std::vector<EUpgradeState>{}) {}

LocationUpgradesItems::LocationUpgradesItems(bool)
    : _upgradeItems(std::vector<EUpgradeState>(SlotsCount, EUpgradeState::Empty)) {}

LocationUpgradesItems::LocationUpgradesItems(const std::vector<LocationUpgradeItemModel>&) : LocationUpgradesItems() {}

std::span<const EUpgradeItem> LocationUpgradesItems::GetItemKeys() { return kKeys; }

// An absent list reads as Empty without a log entry; a slot outside the list is logged first.
EUpgradeState LocationUpgradesItems::GetStateForItem(EUpgradeItem slot) const {
    if (!_upgradeItems) return EUpgradeState::Empty;
    const int index = static_cast<int>(slot);
    if (index < 0 || index >= static_cast<int>(_upgradeItems->size())) {
        engine::Log::Error("LocationUpgradesItems -> GetStateForItem -> no slot '{0}', read as Empty",
                           engine::EnumToString(slot));
        return EUpgradeState::Empty;
    }
    return (*_upgradeItems)[static_cast<size_t>(index)];
}

void LocationUpgradesItems::SetUpgradeState(EUpgradeItem slot, EUpgradeState state) {
    const int index = static_cast<int>(slot);
    if (!_upgradeItems || index < 0 || index >= static_cast<int>(_upgradeItems->size())) {
        engine::Log::Error("LocationUpgradesItems -> SetUpgradeState -> no slot '{0}', state '{1}' not set",
                           engine::EnumToString(slot), engine::EnumToString(state));
        return;
    }
    (*_upgradeItems)[static_cast<size_t>(index)] = state;
}

bool LocationUpgradesItems::UpgradeItem(EUpgradeItem slot) {
    const EUpgradeState next = static_cast<EUpgradeState>(static_cast<int>(GetStateForItem(slot)) + 1);
    SetUpgradeState(slot, next);
    return true;
}

void LocationUpgradesItems::ResetUpgrades() {
    if (!_upgradeItems) return;
    for (auto& s : *_upgradeItems) s = EUpgradeState::Empty;
}

void LocationUpgradesItems::SetUpgradeStates(const std::map<EUpgradeItem, EUpgradeState>&) {}

int LocationUpgradesItems::Count() const { return _upgradeItems ? static_cast<int>(_upgradeItems->size()) : 0; }

// Adds up state numbers, so it counts steps taken, not slots: states 4, 4, 1, 0, 0 give 9.
int LocationUpgradesItems::UpgradedCount() const {
    int sum = 0;
    if (_upgradeItems)
        for (auto s : *_upgradeItems) sum += static_cast<int>(s);
    return sum;
}

// A slot takes four steps, so a sum of 9 over five slots gives 9 / 20 = 0.45. The zero count is
// caught first because it would be the divisor.
float LocationUpgradesItems::UpgradesProgress() const {
    const int count = Count();
    if (count == 0) return 0.f;
    return static_cast<float>(UpgradedCount() / (count * 4.0));
}

// An absent or empty list has no unfinished slot, so it answers true.
bool LocationUpgradesItems::AllUpgradesAreDone() const {
    if (!_upgradeItems) return true;
    for (auto s : *_upgradeItems)
        if (s != EUpgradeState::Fourth) return false;
    return true;
}

nlohmann::ordered_json LocationUpgradesItems::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (_upgradeItems) {
        auto& items = j["items"] = nlohmann::ordered_json::array();
        for (auto s : *_upgradeItems) items.push_back(static_cast<int>(s));
    }
    return j;
}

LocationUpgradesItems LocationUpgradesItems::FromJson(const nlohmann::json& j) {
    // Starts as a present but empty list. The push_back below relies on that, and the error
    // returns hand it back unchanged.
    LocationUpgradesItems m;
    if (!j.is_object()) {
        engine::Log::Error("LocationUpgradesItems -> FromJson -> not an object, no slots");
        return m;
    }
    auto it = j.find("items");
    if (it == j.end()) return m;
    // An explicit null makes the list absent, whereas a missing key above leaves it empty.
    if (it->is_null()) {
        m._upgradeItems.reset();
        return m;
    }
    if (!it->is_array()) {
        engine::Log::Error("LocationUpgradesItems -> FromJson -> 'items' is not a list, no slots");
        return m;
    }
    int slot = 0;
    for (const auto& e : *it) {
        int state = kEmpty;
        if (e.is_number_integer()) {
            const int64_t raw = e.get<int64_t>();
            // The limits are applied in 64 bits before narrowing to int, so a large number cannot
            // wrap into the valid range: 7 is read as Fourth, -2 as Empty.
            state = raw < kEmpty ? kEmpty : raw > kFourth ? kFourth : static_cast<int>(raw);
            if (raw != state)
                engine::Log::Error("LocationUpgradesItems -> FromJson -> bad state '{0}' of slot {1}, read as '{2}'",
                                   raw, slot, engine::EnumToString(static_cast<EUpgradeState>(state)));
        } else {
            engine::Log::Error("LocationUpgradesItems -> FromJson -> bad state '{0}' of slot {1}, read as 'Empty'",
                               e.dump(), slot);
        }
        // A bad entry is still stored, since skipping it would move the later slots down one
        // index.
        m._upgradeItems->push_back(static_cast<EUpgradeState>(state));
        ++slot;
    }
    return m;
}

bool LocationUpgradesItems::RepairSlots(int locationIndex) {
    // An absent list is handled as one with zero slots and ends up with five Empty ones.
    if (!_upgradeItems) _upgradeItems.emplace();
    auto& items = *_upgradeItems;
    const size_t had = items.size();
    if (had == static_cast<size_t>(SlotsCount)) return false;
    // States already present keep their index: three slots gain two Empty ones, seven lose the
    // last two.
    items.resize(SlotsCount, EUpgradeState::Empty);
    if (had < static_cast<size_t>(SlotsCount))
        engine::Log::Error("LocationUpgradesItems -> RepairSlots -> location {0} had {1} slots, filled up with Empty",
                           locationIndex, had);
    else
        engine::Log::Error("LocationUpgradesItems -> RepairSlots -> location {0} had {1} slots, kept the first {2}",
                           locationIndex, had, SlotsCount);
    return true;
}

}  // namespace game
