#pragma once
// The locations member "ld" of a game mode's save document.
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/locations/LocationItem.h"

namespace game {

class LocationDataController;

class LocationDataSaveModel {
public:
    LocationDataSaveModel() = default;
    // Both members are taken only when the controller has a current location.
    explicit LocationDataSaveModel(const LocationDataController& locationDataController);

    std::shared_ptr<game::LocationItem> LocationItem;
    std::optional<std::vector<int>> GotRewardsForLocations;

    // {"bcls":...,"grfl":...}; members without a value are written as null.
    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it repaired or dropped; never throws.
    static LocationDataSaveModel FromJson(const nlohmann::json& j);
};

}  // namespace game
