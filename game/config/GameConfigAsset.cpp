/*
 * Builds the tables of one balance from an imported document. The constructor gives each table
 * pointer an empty object, and FromRaw replaces those for which the raw model has an entry under
 * the key, so a table left out is empty but not null.
 */
#include "game/config/GameConfigAsset.h"

#include "game/config/GameConfigRawModel.h"

namespace game {

GameConfigAsset::GameConfigAsset()
    : _objectsConfig(std::make_shared<game::ObjectsConfig>()),
      _questsConfig(std::make_shared<game::QuestsConfig>()),
      _sideQuestsConfig(std::make_shared<game::SideQuestConfig>()),
      _initialFieldObjects(std::make_shared<std::vector<game::InitialFieldStateObjectModel>>()),
      _levelsConfig(std::make_shared<game::LevelsConfig>()) {}

std::shared_ptr<GameConfigAsset> GameConfigAsset::FromRaw(const GameConfigRawModel& raw, const std::string& rawKey,
                                                          const std::string& configName) {
    auto asset = std::make_shared<GameConfigAsset>();
    asset->ConfigName = configName;
    // The queues belong to the whole document, so balances built from the same raw model get the
    // same list. Without an objects entry they go unused.
    if (auto* objects = raw.ObjectsData.Find(rawKey))
        asset->_objectsConfig = std::make_shared<game::ObjectsConfig>(objects->Objects, raw.GenQueueModelList, configName);
    if (auto* quests = raw.QuestsData.Find(rawKey))
        asset->_questsConfig = std::make_shared<game::QuestsConfig>(quests->Quests, configName);
    if (auto* sides = raw.SideQuestData.Find(rawKey))
        asset->_sideQuestsConfig = std::make_shared<game::SideQuestConfig>(sides->SideQuests, configName);
    // The rows are copied, so the asset does not depend on the raw model afterwards.
    if (auto* field = raw.InitialFieldState.Find(rawKey))
        asset->_initialFieldObjects = std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(field->InitFieldObjects);
    if (auto* levels = raw.LevelData.Find(rawKey))
        asset->_levelsConfig = std::make_shared<game::LevelsConfig>(levels->Levels, configName);
    return asset;
}

}  // namespace game
