/*
 * Keeps the tables chosen for one mode together and hands them out as const references.
 * GameConfig::MakeConfigForGameMode picks each table, which may come from different balances,
 * passes them to the constructor and then sets _fallbackHolder.
 */
#pragma once
// The configuration bundle of one game mode. The tables are shared with the balance assets.
#include <memory>
#include <vector>

#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/InitialFieldStateObjectModel.h"
#include "game/config/LevelsConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/config/QuestsConfig.h"
#include "game/config/ShopOffersConfig.h"
#include "game/config/SideQuestConfig.h"

namespace game {

class GameConfigModel {
public:
    // All eight pointers must be non-null, since the accessors dereference them without a check.
    GameConfigModel(std::shared_ptr<game::ObjectsConfig> objectsConfig, std::shared_ptr<game::QuestsConfig> questsConfig,
                    std::shared_ptr<game::SideQuestConfig> sideQuestConfig,
                    std::shared_ptr<std::vector<game::InitialFieldStateObjectModel>> initialFieldObjects,
                    std::shared_ptr<game::LevelsConfig> levelsConfig, std::shared_ptr<game::BackpackConfig> backpackConfig,
                    std::shared_ptr<game::ChainAlbumConfig> chainAlbumConfig,
                    std::shared_ptr<game::ShopSpecialOfferConfig> shopSpecialOfferConfig)
        : _objectsConfig(std::move(objectsConfig)),
          _questsConfig(std::move(questsConfig)),
          _sideQuestConfig(std::move(sideQuestConfig)),
          _initialFieldObjects(std::move(initialFieldObjects)),
          _levelsConfig(std::move(levelsConfig)),
          _backpackConfig(std::move(backpackConfig)),
          _chainAlbumConfig(std::move(chainAlbumConfig)),
          _shopSpecialOfferConfig(std::move(shopSpecialOfferConfig)) {}

    // The references are good for as long as the model holds its pointers, so a caller that keeps
    // one has to keep the model too. The types are written with game:: because inside the class
    // the plain name means the accessor.
    const game::ObjectsConfig& ObjectsConfig() const { return *_objectsConfig; }
    const game::QuestsConfig& QuestsConfig() const { return *_questsConfig; }
    const game::SideQuestConfig& SideQuestConfig() const { return *_sideQuestConfig; }
    const std::vector<game::InitialFieldStateObjectModel>& InitialFieldObjects() const { return *_initialFieldObjects; }
    const game::LevelsConfig& LevelsConfig() const { return *_levelsConfig; }
    const game::BackpackConfig& BackpackConfig() const { return *_backpackConfig; }
    const game::ChainAlbumConfig& ChainAlbumConfig() const { return *_chainAlbumConfig; }
    const game::ShopSpecialOfferConfig& ShopSpecialOfferConfig() const { return *_shopSpecialOfferConfig; }

    // The default balance's objects table stays alive while the bundle's table falls back to it.
    std::shared_ptr<const game::ObjectsConfig> _fallbackHolder;

private:
    // Members are destroyed in reverse order of declaration. These tables are thus released before
    // _fallbackHolder, which is declared above them, and the objects table does not outlive the
    // one it falls back to through this model. Keep that order.
    std::shared_ptr<game::ObjectsConfig> _objectsConfig;
    std::shared_ptr<game::QuestsConfig> _questsConfig;
    std::shared_ptr<game::SideQuestConfig> _sideQuestConfig;
    std::shared_ptr<std::vector<game::InitialFieldStateObjectModel>> _initialFieldObjects;
    std::shared_ptr<game::LevelsConfig> _levelsConfig;
    std::shared_ptr<game::BackpackConfig> _backpackConfig;
    std::shared_ptr<game::ChainAlbumConfig> _chainAlbumConfig;
    std::shared_ptr<game::ShopSpecialOfferConfig> _shopSpecialOfferConfig;
};

}  // namespace game
