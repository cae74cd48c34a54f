#pragma once
// The legacy per-location record stored as JSON text under `loc` + location number.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/locations/ELevelState.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

struct LocationStateModel {
    ELevelState LocationState = ELevelState::Locked;
    // Keys are written as slot numbers in text ("0".."4"); absent reads as empty.
    std::optional<std::map<EUpgradeItem, EUpgradeState>> UpgradeStates;

    nlohmann::ordered_json ToJson() const;
    // Answers none, with the reason in `error`, for text that does not parse or parses to null.
    static std::optional<LocationStateModel> FromText(const std::string& text, std::string* error);
};

}  // namespace game
