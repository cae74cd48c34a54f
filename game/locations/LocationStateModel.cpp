/*
 * Converts the per-location record to JSON and back. Writing puts the states out as plain numbers.
 * Reading fails only when the text as a whole is unusable; a single bad field or entry is dropped
 * and the rest is kept.
 */
#include "game/locations/LocationStateModel.h"
#include "engine/json/JsonReader.h"

#include <string>

namespace game {

nlohmann::ordered_json LocationStateModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["LocationState"] = static_cast<int>(LocationState);
    // An absent map is written as null, which FromText reads back as absent, so it stays distinct
    // from an empty map.
    if (!UpgradeStates) {
        j["UpgradeStates"] = nullptr;
        return j;
    }
    auto& states = j["UpgradeStates"] = nlohmann::ordered_json::object();
    for (const auto& [slot, state] : *UpgradeStates) states[std::to_string(static_cast<int>(slot))] = static_cast<int>(state);
    return j;
}

std::optional<LocationStateModel> LocationStateModel::FromText(const std::string& text, std::string* error) {
    nlohmann::json j;
    std::string problem;
    if (!engine::JsonReader::TryParse(text, j, problem)) {
        if (error) *error = problem;
        return std::nullopt;
    }
    if (j.is_null()) {
        if (error) *error = "null record";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return std::nullopt;
    }
    LocationStateModel m;
    // The range is checked on the 64-bit value before the cast; anything else leaves the state
    // Locked.
    if (auto it = j.find("LocationState"); it != j.end() && it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        if (v >= 0 && v <= static_cast<int64_t>(ELevelState::Completed)) m.LocationState = static_cast<ELevelState>(v);
    }
    if (auto it = j.find("UpgradeStates"); it != j.end() && it->is_object()) {
        // Created before the loop, so an empty object gives an empty map instead of none.
        m.UpgradeStates.emplace();
        for (auto e = it->begin(); e != it->end(); ++e) {
            auto slot = engine::ParseEnum<EUpgradeItem>(e.key());
            if (!slot || !e->is_number_integer()) continue;
            const int64_t v = e->get<int64_t>();
            // -1 is a legal state here, unlike for LocationState above.
            if (v < -1 || v > static_cast<int64_t>(EUpgradeState::Fourth)) continue;
            (*m.UpgradeStates)[*slot] = static_cast<EUpgradeState>(v);
        }
    }
    return m;
}

}  // namespace game
