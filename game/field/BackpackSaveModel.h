#pragma once
// The backpack member "bp" of a game mode's save document.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/field/FieldObjectCell.h"

namespace game {

class BackpackDataController;

class BackpackSaveModel {
public:
    BackpackSaveModel() = default;
    // Shares the controller's objects (no copies); a null controller gives an empty list.
    explicit BackpackSaveModel(const BackpackDataController* controller);

    std::vector<std::shared_ptr<FieldObjectCell>> BackpackObjects;

    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static BackpackSaveModel FromJson(const nlohmann::json& j);
};

}  // namespace game
