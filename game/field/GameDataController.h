#pragma once
// The game state of one game mode (its bundle, location data, field, backpack, quest progress,
// reward queue and shop offer state, saved together as one document) and the static registry of
// every mode loaded since start. The static accessors answer for the current mode. It completes
// quests; GameDataSaver writes and reads the documents and keeps the backups.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/EGameMode.h"
#include "game/field/GameDataSaveModel.h"

namespace game {

struct BaseQuestItem;
class BackpackDataController;
class FieldObjectCell;
class GameConfigModel;
class GameFieldDataController;
class LocationDataController;
class QuestDataController;
class RewardQueueDataController;
class ShopDataController;

class GameDataController {
public:
    // The preference key of the documents; the mode's member name is its suffix.
    static constexpr const char* PlayerPrefsDataKey = "game_save_data";

    GameDataController();
    ~GameDataController();
    GameDataController(const GameDataController&) = delete;
    GameDataController& operator=(const GameDataController&) = delete;

    // --- the current mode
    static bool HasInstance();
    static GameDataController* Instance();
    static EGameMode GameMode();
    static GameDataController* DefaultDataController();
    static game::LocationDataController* LocationDataController();
    static game::GameFieldDataController* GameFieldDataController();
    static game::QuestDataController* QuestDataController();
    static game::RewardQueueDataController* RewardQueueDataController();
    static game::BackpackDataController* BackpackDataController();
    static game::ShopDataController* ShopDataController();
    static const game::GameConfigModel* GameConfigModel();

    // --- static operations (saving, reading and the backups are GameDataSaver's)
    static void InitGameDataWithGameMode(EGameMode mode);
    // Throttled save of every loaded mode: 2 s apart for a pause save, 10 s otherwise (monotonic
    // clock). Within its interval a pause save still writes every document that changed since it
    // was last written.
    static void SaveData(bool pause);
    static void SaveData(const std::string& text, EGameMode mode);
    static std::string GetCurrentStateSaveString(const GameDataController* root);
    static std::string GetSaveString(EGameMode mode);
    static std::optional<GameDataSaveModel> LoadData();
    static GameDataSaveModel Validate(std::optional<GameDataSaveModel> document);
    static void ClearData();
    static void CustomSave(const std::string& text);
    static void ClearProgreessOfEvent(EGameMode mode);
    // The modes loaded since start, in order of loading.
    static std::vector<GameDataController*> LoadedControllers();
    // The store the field screen may tick and reach: the current root's only. A left mode's field
    // stands still until its mode is current again.
    static bool IsCurrentStore(const game::GameFieldDataController* store);
    // Where the bundle of a mode comes from; by default the game configuration. Tests set their own.
    using ConfigProvider = std::function<std::shared_ptr<const game::GameConfigModel>(EGameMode)>;
    static void SetConfigProvider(ConfigProvider provider);

    // --- one root
    int uidInstance = 0;
    engine::Event<> OnFieldStateUpdate;
    engine::Event<const BaseQuestItem*> OnQuestCompleted;

    void Initialize(EGameMode mode);
    void Subscribe();
    void Dispose();
    void ClearProgress();
    void AddEventRewards();
    void MergeOrUnlockObject(FieldObjectCell* cell);
    void OnChangeObjectsState(FieldObjectCell* cell);
    void CheckInitialCells();
    void ClearMarks();
    bool CanCompleteQuest(const BaseQuestItem* quest);
    bool HaveActiveObjectOnFieldOrInBackPack(const std::string& id);
    bool HaveActiveObjectOnFieldOrInBackPackAndMark(const std::string& id);
    int CountActiveObjectOnFieldOrInBackPackAndMark(const std::string& id);
    bool TryCompleteLocationQuest(const BaseQuestItem* quest, bool force);
    bool TryCompleteSideQuest(const BaseQuestItem* quest);
    void RemoveObjectFromByQuest(const std::string& id);

    EGameMode InstanceGameMode() const { return _gameMode; }
    bool Initialized() const { return _initialized; }
    game::LocationDataController* InstanceLocationDataController() const { return _locationDataController.get(); }
    game::GameFieldDataController* InstanceGameFieldDataController() const { return _gameFieldDataController.get(); }
    game::QuestDataController* InstanceQuestDataController() const { return _questDataController.get(); }
    game::RewardQueueDataController* InstanceRewardQueueDataController() const {
        return _rewardQueueDataController.get();
    }
    game::BackpackDataController* InstanceBackpackDataController() const { return _backpackDataController.get(); }
    game::ShopDataController* InstanceShopDataController() const { return _shopDataController.get(); }
    const game::GameConfigModel* InstanceGameConfigModel() const { return _gameConfigModel.get(); }

private:
    void DetachMergeHandler();
    void AttachMergeHandler();
    void HandleStoreChange(FieldObjectCell* cell);

    EGameMode _gameMode = EGameMode::Default;
    std::unique_ptr<game::LocationDataController> _locationDataController;
    std::unique_ptr<game::GameFieldDataController> _gameFieldDataController;
    std::unique_ptr<game::QuestDataController> _questDataController;
    std::unique_ptr<game::RewardQueueDataController> _rewardQueueDataController;
    std::unique_ptr<game::BackpackDataController> _backpackDataController;
    std::unique_ptr<game::ShopDataController> _shopDataController;
    std::shared_ptr<const game::GameConfigModel> _gameConfigModel;
    std::function<void(const std::vector<std::string>&)> _addRewardsFromSideQuests;
    bool _initialized = false;
};

}  // namespace game
