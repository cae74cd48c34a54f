/*
 * Holds one location's number and upgrade slots and moves them between memory, JSON and the
 * preferences. Two stored forms exist: ToJson and FromJson carry the number and the slots, while
 * the older record under the loc key carries the location state and a slot map. ReadLocationState
 * turns such a record back into state and slots, and SaveProgress writes it. Each preference key
 * ends in the location number, so _locationIndex must be right before anything is saved, loaded or
 * deleted.
 */
#include "game/locations/LocationItem.h"

#include <climits>

#include "engine/core/Log.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {

// The preference calls here share this value: a key written with the user prefix is found again
// only when it is read, tested and deleted with it too.
constexpr bool kWithUser = true;
constexpr bool kSaveNow = true;

// Deleting on false works because the getters default to false, so a missing key and a stored
// false read the same.
void SetFlag(EPrefsKey key, int index, bool value) {
    if (value)
        PrefsManager::SetBool(key, std::to_string(index), true, kWithUser, kSaveNow);
    else
        PrefsManager::DeleteKey(key, std::to_string(index), kWithUser, kSaveNow);
}

}  // namespace

LocationItem::LocationItem(int id) : _locationIndex(id), _upgradesItems(LocationUpgradesItems(true)) {}

void LocationItem::SetLocationItem(int locationIndex, const LocationUpgradesItems& upgradesItems) {
    _locationIndex = locationIndex;
    _upgradesItems = upgradesItems;
}

bool LocationItem::IsFullComplete() const { return _upgradesItems && _upgradesItems->AllUpgradesAreDone(); }

// The slot step is made by the quest completion itself.
void LocationItem::Upgrade(EUpgradeItem, int) {}

std::string LocationItem::NameLocalizationKeyByIndex(int index) {
    return engine::Log::Format("NameLocation_{0}", index);
}

std::string LocationItem::DescriptionLocalizationKey() const {
    return engine::Log::Format("DescriptionLocation_{0}", _locationIndex);
}

bool LocationItem::MarkAsCompleted() const {
    return PrefsManager::GetBool(EPrefsKey::completed_location, std::to_string(_locationIndex), false, kWithUser);
}

void LocationItem::SetMarkAsCompleted(bool value) { SetFlag(EPrefsKey::completed_location, _locationIndex, value); }

bool LocationItem::ShownDontUseStarsForLocation() const {
    return PrefsManager::GetBool(EPrefsKey::show_dont_use_stars_for_location, std::to_string(_locationIndex), false,
                                 kWithUser);
}

void LocationItem::SetShownDontUseStarsForLocation(bool value) {
    SetFlag(EPrefsKey::show_dont_use_stars_for_location, _locationIndex, value);
}

LocationStateModel LocationItem::GetSerializedState() const {
    LocationStateModel m;
    m.LocationState = _locationState;
    if (_upgradesItems) {
        // The map is created even if no slot ends up in it, so an absent map means the location
        // has no slot data at all.
        m.UpgradeStates.emplace();
        // Keys numbered at or beyond Count() have no stored slot and are skipped; with a count of
        // 5, slots 0 to 4 are written.
        for (auto slot : LocationUpgradesItems::GetItemKeys())
            if (static_cast<int>(slot) < _upgradesItems->Count())
                (*m.UpgradeStates)[slot] = _upgradesItems->GetStateForItem(slot);
    }
    return m;
}

void LocationItem::SaveProgress() {
    engine::Log::Info("LocationItem -> SaveProgress -> LocationIndex = {0}", _locationIndex);
    PrefsManager::SetString(EPrefsKey::loc, std::to_string(_locationIndex), GetSerializedState().ToJson().dump(),
                            kWithUser, kSaveNow);
}

// An empty optional means nothing was ever stored, which differs from a stored empty string.
std::optional<std::string> LocationItem::LoadProgress() const {
    engine::Log::Info("LocationItem -> LoadProgress -> LocationIndex = {0}", _locationIndex);
    const std::string postfix = std::to_string(_locationIndex);
    if (!PrefsManager::HasKey(EPrefsKey::loc, postfix, kWithUser)) return std::nullopt;
    return PrefsManager::GetString(EPrefsKey::loc, postfix, std::string(), kWithUser);
}

void LocationItem::ReadLocationState(const std::string& text) {
    std::optional<LocationStateModel> record;
    if (!text.empty()) {
        std::string error;
        record = LocationStateModel::FromText(text, &error);
        if (!record) engine::Log::Warning("{0}", error);
    }
    // Empty or unreadable text locks the location and at once overwrites the stored record with
    // one built from the slots in memory, which stay as they are. Only unreadable text logs a
    // warning.
    if (!record) {
        _locationState = ELevelState::Locked;
        SaveProgress();
        return;
    }
    ReadLocationState(*record);
}

void LocationItem::ReadLocationState(const LocationStateModel& record) {
    static const std::map<EUpgradeItem, EUpgradeState> kNone;
    const auto& states = record.UpgradeStates ? *record.UpgradeStates : kNone;
    const ELevelState asRead = record.LocationState;
    ELevelState state = asRead;
    // The map must cover every slot before it can complete the location: three of five slots at
    // Fourth are not enough. The test for a count above 0 keeps an empty map from passing as all
    // done.
    if (_upgradesItems && _upgradesItems->Count() > 0 && static_cast<int>(states.size()) == _upgradesItems->Count()) {
        bool allDone = true;
        for (const auto& [slot, s] : states) allDone = allDone && s == EUpgradeState::Fourth;
        if (allDone) state = ELevelState::Completed;
    }
    if (_upgradesItems) {
        for (auto slot : LocationUpgradesItems::GetItemKeys()) {
            if (static_cast<int>(slot) >= _upgradesItems->Count()) continue;
            EUpgradeState s = EUpgradeState::Empty;
            // Uses the state as it was read. A record marked Completed puts each slot at Fourth
            // whatever its map says; otherwise a slot missing from the map becomes Empty.
            if (asRead == ELevelState::Completed) {
                s = EUpgradeState::Fourth;
            } else if (auto it = states.find(slot); it != states.end()) {
                s = it->second;
            }
            _upgradesItems->SetUpgradeState(slot, s);
        }
    }
    // Not saved, because the values have just come from a record.
    SetState(state, false);
}

void LocationItem::SetState(ELevelState state, bool save) {
    engine::Log::Info("LocationItem -> SetState -> LocationIndex = '{0}' state = '{1}'", _locationIndex,
                      engine::EnumToString(state));
    _locationState = state;
    if (save) SaveProgress();
}

void LocationItem::GenerateLocationState() { _locationState = ELevelState::Locked; }

// Builds a map of Empty states that is not kept: the location itself does not change.
void LocationItem::GenerateUpgradesState() {}

void LocationItem::RestartProgress(bool upgrades, bool save) {
    if (upgrades) GenerateUpgradesState();
    if (save) SaveProgress();
}

void LocationItem::DeleteProgress() {
    engine::Log::Info("LocationItem -> DeleteProgress -> LocationIndex = {0}", _locationIndex);
    // This saves a Locked record, so the loc key has to be deleted last; in the opposite order the
    // save would bring the key back. The slots in memory are not reset.
    SetState(ELevelState::Locked, true);
    SetMarkAsCompleted(false);
    SetShownDontUseStarsForLocation(false);
    PrefsManager::DeleteKey(EPrefsKey::loc, std::to_string(_locationIndex), kWithUser, kSaveNow);
}

// The location state is not written, so an item read back through FromJson starts as Locked.
nlohmann::ordered_json LocationItem::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["li"] = _locationIndex;
    if (_upgradesItems)
        j["up"] = _upgradesItems->ToJson();
    else
        j["up"] = nullptr;
    return j;
}

std::shared_ptr<LocationItem> LocationItem::FromJson(const nlohmann::json& j) {
    // Only a value that is not an object gives null, which callers must check for; bad fields
    // inside an object still yield an item.
    if (!j.is_object()) {
        engine::Log::Error("LocationItem -> FromJson -> not an object: '{0}'", engine::Log::Excerpt(j.dump()));
        return nullptr;
    }
    // Starting from a complete item for location 1 lets each failed check below just log and leave
    // the default in place.
    auto item = std::make_shared<LocationItem>(1);
    auto li = j.find("li");
    if (li == j.end() || !li->is_number_integer()) {
        engine::Log::Error("LocationItem -> FromJson -> missing or bad 'li' {0}, read as location 1",
                           li == j.end() ? std::string("(none)") : li->dump());
    } else if (li->get<int64_t>() < 1 || li->get<int64_t>() > INT_MAX) {
        // The range is compared in 64 bits before the cast to int, so 3000000000 falls back to
        // location 1 instead of turning into some other number.
        engine::Log::Error("LocationItem -> FromJson -> bad 'li' '{0}', read as location 1", li->get<int64_t>());
    } else {
        item->_locationIndex = static_cast<int>(li->get<int64_t>());
    }
    if (auto up = j.find("up"); up != j.end()) {
        if (up->is_object()) {
            item->_upgradesItems = LocationUpgradesItems::FromJson(*up);
            // The repair takes the location number, so "li" has to be read before "up".
            item->_upgradesItems->RepairSlots(item->_locationIndex);
        } else {
            engine::Log::Error("LocationItem -> FromJson -> bad 'up' '{0}' of location {1}, five Empty slots",
                               up->dump(), item->_locationIndex);
        }
    }
    return item;
}

}  // namespace game
