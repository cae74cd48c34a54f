#pragma once
// The save document of one game mode: "f", "bp", "ld", "qd", "qs", "ss" in that order, each left
// out when null. A document built from a root fills all six.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class BackpackSaveModel;
class GameDataController;
class GameFieldSaveModel;
class LocationDataSaveModel;
class QuestDataSaveModel;
class RewardQueueSaveModel;
class ShopItemsSaveModel;

class GameDataSaveModel {
public:
    GameDataSaveModel();
    explicit GameDataSaveModel(const GameDataController& root);
    ~GameDataSaveModel();
    GameDataSaveModel(const GameDataSaveModel&);
    GameDataSaveModel& operator=(const GameDataSaveModel&);
    GameDataSaveModel(GameDataSaveModel&&) noexcept;
    GameDataSaveModel& operator=(GameDataSaveModel&&) noexcept;

    std::shared_ptr<GameFieldSaveModel> f;
    std::shared_ptr<BackpackSaveModel> bp;
    std::shared_ptr<LocationDataSaveModel> ld;
    std::shared_ptr<QuestDataSaveModel> qd;
    std::shared_ptr<RewardQueueSaveModel> qs;
    std::shared_ptr<ShopItemsSaveModel> ss;

    nlohmann::ordered_json ToJson() const;
    // Reads what is sound; a member that is not an object is logged and read as null. `repaired`
    // tells whether anything was dropped or replaced on the way. Never throws.
    static GameDataSaveModel FromJson(const nlohmann::ordered_json& j, bool* repaired = nullptr);
    // Whether a mode can be built from the document at all: an object whose field "f" holds its
    // object list "cls" (an empty list is a field, a missing one is not). `why` says what is missing.
    static bool IsReadable(const nlohmann::ordered_json& j, std::string& why);
};

}  // namespace game
