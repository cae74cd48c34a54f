#pragma once
// The tables of one balance. A table the balance does not have stays not built (not Inited, or an
// empty initial field), so the bundle takes the default balance's.
#include <memory>
#include <string>
#include <vector>

#include "game/config/InitialFieldStateObjectModel.h"
#include "game/config/LevelsConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/config/QuestsConfig.h"
#include "game/config/SideQuestConfig.h"

namespace game {

class GameConfigRawModel;

class GameConfigAsset {
public:
    GameConfigAsset();

    std::string ConfigName;

    const std::shared_ptr<game::ObjectsConfig>& ObjectsConfig() const { return _objectsConfig; }
    const std::shared_ptr<game::QuestsConfig>& QuestsConfig() const { return _questsConfig; }
    const std::shared_ptr<game::SideQuestConfig>& SideQuestsConfig() const { return _sideQuestsConfig; }
    const std::shared_ptr<std::vector<game::InitialFieldStateObjectModel>>& InitialFieldObjects() const {
        return _initialFieldObjects;
    }
    const std::shared_ptr<game::LevelsConfig>& LevelsConfig() const { return _levelsConfig; }

    // The import step: the tables that `raw` holds under `rawKey`, named `configName`.
    static std::shared_ptr<GameConfigAsset> FromRaw(const GameConfigRawModel& raw, const std::string& rawKey,
                                                    const std::string& configName);

private:
    std::shared_ptr<game::ObjectsConfig> _objectsConfig;
    std::shared_ptr<game::QuestsConfig> _questsConfig;
    std::shared_ptr<game::SideQuestConfig> _sideQuestsConfig;
    std::shared_ptr<std::vector<game::InitialFieldStateObjectModel>> _initialFieldObjects;
    std::shared_ptr<game::LevelsConfig> _levelsConfig;
};

}  // namespace game
