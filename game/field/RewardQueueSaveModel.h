#pragma once
// The reward queue member "qs" of a game mode's save document.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class RewardQueueDataController;

class RewardQueueSaveModel {
public:
    RewardQueueSaveModel() = default;
    // Copies the queue front first; a null controller gives an empty list.
    explicit RewardQueueSaveModel(const RewardQueueDataController* controller);

    // Absent when read from a record without "objs".
    std::optional<std::vector<std::string>> ObjectsIds;

    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static RewardQueueSaveModel FromJson(const nlohmann::json& j);
};

}  // namespace game
