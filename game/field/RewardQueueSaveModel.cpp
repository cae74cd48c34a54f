/*
 * Carries the reward queue between its controller and the save document. Saving copies the
 * controller's ids and writes them under "objs"; loading rebuilds the list, which the controller's
 * Initialize then takes over.
 */
#include "game/field/RewardQueueSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/RewardQueueDataController.h"

namespace game {

RewardQueueSaveModel::RewardQueueSaveModel(const RewardQueueDataController* controller) {
    // Made before the null check, so a missing controller is saved as an empty list, not as null.
    ObjectsIds.emplace();
    if (controller) ObjectsIds->assign(controller->ObjectRewardsQueue().begin(), controller->ObjectRewardsQueue().end());
}

// An absent list is written as null, which FromJson reads back as absent; an empty list stays an
// empty array.
nlohmann::ordered_json RewardQueueSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (ObjectsIds)
        j["objs"] = *ObjectsIds;
    else
        j["objs"] = nullptr;
    return j;
}

RewardQueueSaveModel RewardQueueSaveModel::FromJson(const nlohmann::json& j) {
    RewardQueueSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("RewardQueueSaveModel -> FromJson -> not an object, empty queue");
        return m;
    }
    auto it = j.find("objs");
    if (it == j.end() || it->is_null()) return m;
    if (!it->is_array()) {
        engine::Log::Error("RewardQueueSaveModel -> FromJson -> 'objs' is not a list, empty queue");
        return m;
    }
    m.ObjectsIds.emplace();
    // A bad entry costs only itself: from "a", 5, "b" the list keeps a, b in that order.
    for (const auto& e : *it) {
        if (e.is_string())
            m.ObjectsIds->push_back(e.get<std::string>());
        else
            engine::Log::Error("RewardQueueSaveModel -> FromJson -> id dropped: '{0}'", engine::Log::Excerpt(e.dump()));
    }
    return m;
}

}  // namespace game
