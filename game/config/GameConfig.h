#pragma once
// The game configuration asset "Configs/GameConfig": the default balance (loaded with the asset), the
// other balances by name (loaded on demand), the balance-independent tables, the choice of the
// balance to play and the fold of one game mode's tables into its bundle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/ConfigAssetRefContainer.h"
#include "game/config/GameConfigAsset.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/BaseSingletonProjectConfigs.h"
#include "game/core/EGameMode.h"

namespace engine {
class Runtime;
}

namespace game {

class GameConfigRawModel;

class GameConfig : public BaseSingletonProjectConfigs<GameConfig> {
public:
    static constexpr const char* DefaultBalanceName = "default";
    static constexpr const char* DefaultRawBalanceName = "DEFAULT";
    static std::string TemplatePath() { return "Configs/GameConfig"; }

    // Members of "Configs/GameConfig": "DefaultConfigAsset" (resource path), "ConfigKeys" and
    // "ConfigValues" (names and resource paths, parallel), "BackpackCellPrice", "Library", "ShopOffers".
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    static std::string BalanceName();
    static void SetBalanceName(const std::string& value);
    static bool UseDevBalance();
    static void SetUseDevBalance(bool value);
    static std::string DevBalanceName();
    static void SetDevBalanceName(const std::string& value);

    const std::vector<std::string>& ConfigKeys() const { return _configKeys; }
    std::vector<std::string> GetBalancesNames() const { return _configKeys; }
    bool HaveBalanceCheck(const std::string& balance) const;
    bool HaveBalance() const { return HaveBalanceCheck(BalanceName()); }
    std::shared_ptr<ConfigAssetRefContainer> GetConfig(const std::string& balance) const;

    std::shared_ptr<game::ObjectsConfig> ObjectConfigByBalanceName(const std::string& name) const;
    std::shared_ptr<game::QuestsConfig> QuestsConfigByBalanceName(const std::string& name) const;
    std::shared_ptr<game::SideQuestConfig> SideQuestsConfigByBalanceName(const std::string& name) const;
    std::shared_ptr<std::vector<InitialFieldStateObjectModel>> InitFieldObjectsByBalanceName(const std::string& name) const;
    std::shared_ptr<game::LevelsConfig> LevelsByBalanceName(const std::string& name, EGameMode gameMode,
                                                            const std::string& defaultGameBalanceName) const;

    // Complete when the balance is loaded or known to be absent; wait with engine::Wait.
    engine::AsyncOperationPtr LoadConfig(EGameMode gameMode);
    engine::AsyncOperationPtr LoadConfig(const std::string& balance);
    std::shared_ptr<GameConfigModel> MakeConfigForGameMode(EGameMode gameMode);

    const std::shared_ptr<GameConfigAsset>& DefaultConfigAsset() const { return _defaultConfigAsset; }
    const std::shared_ptr<game::BackpackConfig>& GetBackpackConfig() const { return _backpackConfig; }
    const std::shared_ptr<game::ChainAlbumConfig>& GetChainAlbumConfig() const { return _chainAlbumConfig; }
    const std::shared_ptr<game::ShopSpecialOfferConfig>& GetShopSpecialOfferConfig() const { return _shopSpecialOfferConfig; }

    // The import step for one balance document: the tables under the key matching `balanceName`
    // (ignoring case), else under its first name. Problems are logged with the file and the row;
    // null when the document is no table document.
    static std::shared_ptr<GameConfigAsset> ImportBalance(const nlohmann::json& doc, const std::string& source,
                                                          const std::string& balanceName);
    static std::shared_ptr<GameConfigAsset> ImportBalance(const GameConfigRawModel& raw, const std::string& balanceName);

    // Logs every quest, side-quest, initial-field and level-reward id that neither the asset's
    // objects table nor the default one has (the rows stay; the validator reports them too).
    void LogUnknownObjects(const GameConfigAsset& asset, const std::string& source) const;

    // Adds the dump member "balance": the balance name, "default" while none is chosen.
    static void RegisterStateDump(engine::Runtime& runtime);

private:
    std::shared_ptr<GameConfigAsset> _defaultConfigAsset;
    std::vector<std::string> _configKeys;
    std::vector<std::shared_ptr<ConfigAssetRefContainer>> _configValue;
    std::shared_ptr<game::BackpackConfig> _backpackConfig;
    std::shared_ptr<game::ChainAlbumConfig> _chainAlbumConfig;
    std::shared_ptr<game::ShopSpecialOfferConfig> _shopSpecialOfferConfig;
};

}  // namespace game
