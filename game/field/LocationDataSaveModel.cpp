/*
 * Converts location progress between a LocationDataController, a plain copy and a JSON object with
 * two nullable members. An unset pointer or optional means "no value": it is written as null, and
 * null or a missing key leaves it unset on reading. An empty reward list therefore stays distinct
 * from no list at all.
 */
#include "game/field/LocationDataSaveModel.h"

#include <climits>

#include "engine/core/Log.h"
#include "game/locations/LocationDataController.h"

namespace game {

LocationDataSaveModel::LocationDataSaveModel(const LocationDataController& locationDataController) {
    if (!locationDataController.CurrentLocationItem()) return;
    LocationItem = locationDataController.CurrentLocationItemPtr();
    GotRewardsForLocations = locationDataController.GotRewardLocations();
}

nlohmann::ordered_json LocationDataSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (LocationItem)
        j["bcls"] = LocationItem->ToJson();
    else
        j["bcls"] = nullptr;
    if (GotRewardsForLocations)
        j["grfl"] = *GotRewardsForLocations;
    else
        j["grfl"] = nullptr;
    return j;
}

LocationDataSaveModel LocationDataSaveModel::FromJson(const nlohmann::json& j) {
    LocationDataSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("LocationDataSaveModel -> FromJson -> not an object, no location data");
        return m;
    }
    if (auto it = j.find("bcls"); it != j.end() && !it->is_null()) m.LocationItem = LocationItem::FromJson(*it);
    if (auto it = j.find("grfl"); it != j.end() && !it->is_null()) {
        // The location item has been read by now and is kept when the reward list is refused.
        if (!it->is_array()) {
            engine::Log::Error("LocationDataSaveModel -> FromJson -> 'grfl' is not a list, no rewarded locations");
            return m;
        }
        // Created before the loop, so an empty array reads as an empty list and is written back as
        // [] and not as null.
        m.GotRewardsForLocations.emplace();
        for (const auto& e : *it) {
            // Negative numbers are accepted here; only values that do not fit an int are dropped,
            // checked in 64 bits before the cast.
            if (e.is_number_integer() && e.get<int64_t>() >= INT_MIN && e.get<int64_t>() <= INT_MAX)
                m.GotRewardsForLocations->push_back(static_cast<int>(e.get<int64_t>()));
            else
                engine::Log::Error("LocationDataSaveModel -> FromJson -> bad rewarded location '{0}' dropped",
                                   engine::Log::Excerpt(e.dump()));
        }
    }
    return m;
}

}  // namespace game
