#pragma once
// The quest progress of one game mode: completed quests, active side quests and, for every quest
// evaluated, whether it can be completed now and which of its objects are present.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "game/config/BaseQuestItem.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/SideQuestConfig.h"
#include "game/config/SideQuestModel.h"
#include "game/core/EGameMode.h"
#include "game/locations/EUpgradeItem.h"

namespace game {

class BackpackDataController;
class GameDataController;
class GameFieldDataController;
class LocationDataController;
class QuestDataSaveModel;

class QuestDataController {
public:
    static constexpr int MaxQuestObjects = 3;

    QuestDataController();

    // `saveModel` and any collaborator may be null.
    void Initialize(const QuestDataSaveModel* saveModel, GameFieldDataController* gameFieldDataController,
                    BackpackDataController* backpackDataController, LocationDataController* locationDataController,
                    const GameConfigModel* gameConfigModel);

    int LocationQuestsCanCompleteCount() const { return _locationQuestsCanCompleteCount; }
    int SideQuestsCanCompleteCount() const { return _sideQuestsCanCompleteCount; }
    int CanCompleteQuestsCount() const { return _locationQuestsCanCompleteCount + _sideQuestsCanCompleteCount; }
    std::vector<std::string> ActiveQuests() const;
    // In completion order.
    const std::vector<std::string>& CompletedQuests() const { return _completedQuestsOrder; }
    bool IsQuestCompleted(const std::string& id) const { return _completedQuests.count(id) > 0; }
    const std::vector<const SideQuestModel*>& ActiveSideQuests() const { return _activeSideQuests; }

    void CheckSideQuest();
    void UpdateQuestState();
    bool CanCompleteAndUpdateQuest(const BaseQuestItem* quest);
    void CompleteQuest(const BaseQuestItem* quest);

    bool IsQuestAvailable(const BaseQuestItem* quest) const;
    bool IsQuestAvailable(const std::string& id) const;
    bool IsQuestActivated(const std::string& id) const;
    bool GetQuestState(const std::string& id) const;
    std::vector<bool> GetObjectsStatesForQuest(const std::string& id) const;
    const BaseQuestItem* GetQuest(const std::string& id) const;
    bool AnyQuestCanBeCompleted(bool isSideQuest) const;
    bool NoAnySideQuestDone() const;
    bool HaveObjectInActiveQuests(const std::string& id) const;
    std::vector<std::string> GetIncompleteObjetsForActiveQuests() const;
    std::vector<std::string> GetObjetsForActiveQuest();

    // The location quest a slot of the current location asks for; null without one.
    const QuestItemModel* ActiveLocationQuest(EUpgradeItem slot) const;

    engine::Event<> OnQuestCompleted;

private:
    // The evaluated quests in evaluation order, each with its ready flag and object flags; a
    // handful of entries, so a list beats a map.
    struct QuestState {
        std::string id;
        bool ready = false;
        std::array<bool, MaxQuestObjects> objects{};
    };
    QuestState* FindState(const std::string& id);
    const QuestState* FindState(const std::string& id) const;

    void UpdateLocationQuests();
    void UpdateSideQuests();
    QuestState& CheckAndInitStates(const std::string& id);
    void FillQuestObjectsCount(const BaseQuestItem& quest);
    void RebuildCompletedFromLocation();
    void AddCompleted(const std::string& id);
    // The current game-state root when this is its quest progress, else null.
    GameDataController* OwnerRoot() const;
    // The live count goes through the current game-state root; without one, through this mode's
    // own field store and backpack.
    int CountActiveObjectAndMark(const std::string& id);
    EGameMode CurrentGameMode() const;
    const QuestsConfig* QuestsConfigOrNull() const;

    int32_t _locationQuestsCanCompleteCount = 0;
    int32_t _sideQuestsCanCompleteCount = 0;
    LocationDataController* _locationDataController = nullptr;
    BackpackDataController* _backpackDataController = nullptr;
    GameFieldDataController* _gameFieldDataController = nullptr;
    const GameConfigModel* _gameConfigModel = nullptr;
    std::vector<QuestState> _questsStates;
    std::vector<EUpgradeItem> _locationUpgradesKeys;
    std::array<int32_t, MaxQuestObjects> _tempCountQuestObjectsList{};
    std::unordered_set<std::string> _completedQuests;
    std::vector<std::string> _completedQuestsOrder;
    std::vector<const SideQuestModel*> _activeSideQuests;
    const SideQuestConfig* _sideQuestConfig = nullptr;
};

}  // namespace game
