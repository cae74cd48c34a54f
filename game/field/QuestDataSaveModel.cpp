/*
 * Turns quest progress into JSON and back, as two id lists that QuestDataController::Initialize
 * takes up again. Ready and object flags are not saved, since they are evaluated anew from the
 * live counts.
 */
#include "game/field/QuestDataSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/QuestDataController.h"

namespace game {

namespace {

// A missing or null member gives an empty list without a message, while another type is logged. In
// a list, "a", null, 5 yields just "a", and only the 5 is logged.
std::vector<std::string> ReadIds(const nlohmann::json& j, const char* member) {
    std::vector<std::string> ids;
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return ids;
    if (!it->is_array()) {
        engine::Log::Error("QuestDataSaveModel -> FromJson -> '{0}' is not a list, read as empty", member);
        return ids;
    }
    for (const auto& e : *it) {
        if (e.is_string())
            ids.push_back(e.get<std::string>());
        else if (!e.is_null())
            engine::Log::Error("QuestDataSaveModel -> FromJson -> bad quest id '{0}' in '{1}' dropped",
                               engine::Log::Excerpt(e.dump()), member);
    }
    return ids;
}

}  // namespace

// Side quests are stored by id because row pointers mean nothing in a later launch.
QuestDataSaveModel::QuestDataSaveModel(const QuestDataController& questDataController) {
    for (const auto* quest : questDataController.ActiveSideQuests())
        if (quest) ActiveSideQuests.push_back(quest->Id);
    CompletedQuests = questDataController.CompletedQuests();
}

nlohmann::ordered_json QuestDataSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["aq"] = ActiveSideQuests;
    j["cq"] = CompletedQuests;
    return j;
}

// The keys must match those in ToJson, or saved progress would read as empty.
QuestDataSaveModel QuestDataSaveModel::FromJson(const nlohmann::json& j) {
    QuestDataSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("QuestDataSaveModel -> FromJson -> not an object, no quest progress");
        return m;
    }
    m.ActiveSideQuests = ReadIds(j, "aq");
    m.CompletedQuests = ReadIds(j, "cq");
    return m;
}

}  // namespace game
