#pragma once
// The import validation: nine checks over the imported tables, each problem one line of a report
// (in the import team's language). An empty report means the tables passed.
#include <functional>
#include <string>

#include "game/config/GameConfigRawModel.h"

namespace game {

// Which sprite names the object atlas and the upgrade-icon atlas have.
struct ValidationSprites {
    std::function<bool(const std::string&)> HasObjectSprite;
    std::function<bool(const std::string&)> HasSideQuestIcon;
};

class GameConfigRawModelExtensions {
public:
    static void Validate(const GameConfigRawModel& model, std::string& errorSB, const std::string& defaultConfigName,
                         const ValidationSprites& sprites);

    static void ValidateRawInitialFieldState(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawQuests(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawConfigsNames(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawIds(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawGeneratorsItems(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawSideQuestsConditions(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateRawSideQuestAccesebility(const GameConfigRawModel& m, std::string& sb, const std::string& def);
    static void ValidateObjectIcons(const GameConfigRawModel& m, std::string& sb, const std::string& def,
                                    const ValidationSprites& sprites);
    static void ValidateSideQuestIcons(const GameConfigRawModel& m, std::string& sb, const std::string& def,
                                       const ValidationSprites& sprites);
};

}  // namespace game
