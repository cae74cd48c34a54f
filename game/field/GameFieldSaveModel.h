#pragma once
// The field member "f" of a game mode's save document.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/field/FieldObjectCell.h"

namespace game {

class GameFieldDataController;

class GameFieldSaveModel {
public:
    GameFieldSaveModel() = default;
    explicit GameFieldSaveModel(const GameFieldDataController& store);

    std::vector<std::shared_ptr<FieldObjectCell>> FieldObjectCells;
    bool UnlockedInitialField = false;
    bool WasLevelFinishedSent = false;
    engine::DateTime LastActiveDate = engine::DateTime::MinValue();
    std::map<std::string, int32_t> MaxOpenedChainObjectsDict;
    std::vector<std::string> ClaimedRewardForChains;
    int64_t EnergyUsed = 0;

    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static GameFieldSaveModel FromJson(const nlohmann::json& j);

    // "yyyy-MM-ddTHH:mm:ss.fff"; reading also takes the form without the fraction.
    static std::string DateToText(const engine::DateTime& date);
    static std::optional<engine::DateTime> DateFromText(const std::string& text);
};

}  // namespace game
