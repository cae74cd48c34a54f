/*
 * Turns the backpack into its save document and back. Saving takes the controller's object list
 * and lets each stored object write itself; loading builds fresh objects, keeps those that read
 * well and skips the rest, so one bad entry does not cost the whole list.
 */
#include "game/field/BackpackSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/BackpackDataController.h"

namespace game {

BackpackSaveModel::BackpackSaveModel(const BackpackDataController* controller) {
    // Copies the list of shared pointers, so a later change to an object still shows in ToJson,
    // while adding to or removing from the controller's list does not.
    if (controller) BackpackObjects = controller->Objects();
}

nlohmann::ordered_json BackpackSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The list is written even when it is empty. The reference points into the ordered object,
    // which keeps its members in a vector, so add no other key while it is in use.
    auto& list = j["bcls"] = nlohmann::ordered_json::array();
    for (const auto& c : BackpackObjects)
        if (c) list.push_back(c->ToJson());
    return j;
}

BackpackSaveModel BackpackSaveModel::FromJson(const nlohmann::json& j) {
    BackpackSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("BackpackSaveModel -> FromJson -> not an object, empty backpack");
        return m;
    }
    auto it = j.find("bcls");
    // An absent or null list is an ordinary empty backpack and is not logged, unlike a list of the
    // wrong type.
    if (it == j.end() || it->is_null()) return m;
    if (!it->is_array()) {
        engine::Log::Error("BackpackSaveModel -> FromJson -> 'bcls' is not a list, empty backpack");
        return m;
    }
    for (const auto& e : *it) {
        auto cell = std::make_shared<FieldObjectCell>();
        if (cell->FromJson(e))
            m.BackpackObjects.push_back(std::move(cell));
        else
            engine::Log::Error("BackpackSaveModel -> FromJson -> object dropped: '{0}'",
                               engine::Log::Excerpt(e.dump()));
    }
    return m;
}

}  // namespace game
