#pragma once
// The quests member "qd" of a game mode's save document.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class QuestDataController;

class QuestDataSaveModel {
public:
    QuestDataSaveModel() = default;
    explicit QuestDataSaveModel(const QuestDataController& questDataController);

    std::vector<std::string> ActiveSideQuests;
    std::vector<std::string> CompletedQuests;

    // {"aq":[...],"cq":[...]}.
    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static QuestDataSaveModel FromJson(const nlohmann::json& j);
};

}  // namespace game
