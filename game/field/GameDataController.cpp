/*
 * Keeps one root per game mode, each owning that mode's locations, field, backpack, quests, reward
 * queue and shop, and knows which root is current. InitGameDataWithGameMode detaches and saves the
 * old root, then finds or builds the wanted one. Initialize reads the stored document, fills its
 * gaps and builds the parts in the order they depend on each other. Store changes and merges then
 * pass through OnChangeObjectsState, which re-evaluates the quests, and a completed quest takes
 * its objects, grants its rewards and saves. Roots dropped from the map are set aside, since other
 * code may still point into them.
 */
#include "game/field/GameDataController.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/core/ApplicationController.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/BackpackSaveModel.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataSaver.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/field/LocationDataSaveModel.h"
#include "game/field/LogErrorCounter.h"
#include "game/field/QuestDataController.h"
#include "game/field/QuestDataSaveModel.h"
#include "game/field/RewardQueueDataController.h"
#include "game/field/RewardQueueSaveModel.h"
#include "game/locations/LocationDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopItemsSaveModel.h"

namespace game {

namespace {

using RootPtr = std::unique_ptr<GameDataController>;

struct State {
    // In order of loading.
    std::vector<std::pair<EGameMode, RootPtr>> dataControllers;
    // Roots of forgotten modes that were current then; kept alive (the screen may still hold their
    // parts) but never saved again.
    std::vector<RootPtr> forgotten;
    // Does not own. It points into dataControllers, or into `forgotten` when the current mode's
    // event was cleared.
    GameDataController* instance = nullptr;
    int uid = 0;
    GameDataController::ConfigProvider configProvider;
};

// Needs a current runtime, so the accessors that may be called outside one test HasCurrent first.
State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }

bool Dev() { return ApplicationController::DevUser(); }

std::string ModeName(EGameMode mode) { return engine::EnumToString(mode); }

GameDataController* FindRoot(EGameMode mode) {
    for (auto& [m, root] : S().dataControllers)
        if (m == mode) return root.get();
    return nullptr;
}

// Tells whether a root may still be saved; one moved to `forgotten` is no longer found here.
bool InMap(const GameDataController* root) {
    for (auto& [m, r] : S().dataControllers)
        if (r.get() == root) return true;
    return false;
}

// Each part is present but empty, so the code that dereferences the bundle needs no null checks.
std::shared_ptr<const GameConfigModel> EmptyBundle() {
    return std::make_shared<GameConfigModel>(
        std::make_shared<ObjectsConfig>(std::vector<ObjectItemModel>{}, std::vector<GenQueueModel>{}, "empty"),
        std::make_shared<QuestsConfig>(), std::make_shared<SideQuestConfig>(),
        std::make_shared<std::vector<InitialFieldStateObjectModel>>(), std::make_shared<LevelsConfig>(),
        std::make_shared<BackpackConfig>(), std::make_shared<ChainAlbumConfig>(),
        std::make_shared<ShopSpecialOfferConfig>());
}

// Never returns null. A set provider is the sole source: when it returns null, GameConfig is not
// asked and the empty bundle is used.
std::shared_ptr<const GameConfigModel> MakeBundle(EGameMode mode) {
    std::shared_ptr<const GameConfigModel> bundle;
    if (S().configProvider) {
        bundle = S().configProvider(mode);
    } else if (auto* config = GameConfig::Instance()) {
        bundle = config->MakeConfigForGameMode(mode);
    }
    if (!bundle) {
        engine::Log::Error("GameDataController -> Initialize -> no configuration for '{0}', an empty one",
                           ModeName(mode));
        bundle = EmptyBundle();
    }
    return bundle;
}

// The list wins over the three single fields, which are read only when it is empty. Fields "a", ""
// and "b" give {a, b}. Duplicates stay, and each entry costs one object when the quest is
// completed.
std::vector<std::string> QuestObjects(const BaseQuestItem& quest) {
    if (!quest.Objects.empty()) return quest.Objects;
    std::vector<std::string> out;
    for (const auto* id : {&quest.GetObject1, &quest.GetObject2, &quest.GetObject3})
        if (!id->empty()) out.push_back(*id);
    return out;
}

std::vector<std::string> QuestRewards(const BaseQuestItem& quest) {
    if (!quest.Rewards.empty()) return quest.Rewards;
    std::vector<std::string> out;
    for (const auto* id : {&quest.Reward1, &quest.Reward2, &quest.Reward3})
        if (!id->empty()) out.push_back(*id);
    return out;
}

// The count is raised before the event is sent and the time of the last quest is set after it, so
// during the send the additional data holds the new count and the earlier time.
void CountQuestStatistics(const std::string& questId, int questLevel, const std::vector<std::string>& rewards) {
    auto& data = AnalyticsController::AdditionalData();
    data.SetQuestCountCompleted(data.QuestCountCompleted() + 1);
    data.SetWasQuestCompletedDuringLevel(true);
    AnalyticsController::TrackQuestAction("complete", questId, questLevel, rewards, EAnalyticsFlags::AppMetrica);
    data.SetTimeLastQuest();
}


}  // namespace

GameDataController::GameDataController() = default;
// Never reaches other singletons: a root can outlive them at the end of a runtime.
GameDataController::~GameDataController() = default;

// --- the current mode

bool GameDataController::HasInstance() { return engine::Runtime::HasCurrent() && S().instance != nullptr; }
// Null outside a runtime, before the first mode is started, and after ClearProgress until a mode
// is started again.
GameDataController* GameDataController::Instance() { return engine::Runtime::HasCurrent() ? S().instance : nullptr; }
// Without a current root this answers Default, so it does not tell whether a game is running;
// HasInstance does.
EGameMode GameDataController::GameMode() { return HasInstance() ? S().instance->_gameMode : EGameMode::Default; }
// Looks in the map and not at the current root, so it also finds the default game while an event
// mode is being played. Null when the default game is not loaded.
GameDataController* GameDataController::DefaultDataController() {
    return engine::Runtime::HasCurrent() ? FindRoot(EGameMode::Default) : nullptr;
}
// The static accessors from here on answer for the current mode, and the Instance... ones for a
// given root. Their result changes with the mode and should not be kept across a switch.
game::LocationDataController* GameDataController::LocationDataController() {
    return HasInstance() ? S().instance->InstanceLocationDataController() : nullptr;
}
game::GameFieldDataController* GameDataController::GameFieldDataController() {
    return HasInstance() ? S().instance->InstanceGameFieldDataController() : nullptr;
}
game::QuestDataController* GameDataController::QuestDataController() {
    return HasInstance() ? S().instance->InstanceQuestDataController() : nullptr;
}
game::RewardQueueDataController* GameDataController::RewardQueueDataController() {
    return HasInstance() ? S().instance->InstanceRewardQueueDataController() : nullptr;
}
game::BackpackDataController* GameDataController::BackpackDataController() {
    return HasInstance() ? S().instance->InstanceBackpackDataController() : nullptr;
}
game::ShopDataController* GameDataController::ShopDataController() {
    return HasInstance() ? S().instance->InstanceShopDataController() : nullptr;
}
const game::GameConfigModel* GameDataController::GameConfigModel() {
    return HasInstance() ? S().instance->InstanceGameConfigModel() : nullptr;
}
// A null store is never current, even when there is no current store either.
bool GameDataController::IsCurrentStore(const game::GameFieldDataController* store) {
    return store && store == GameFieldDataController();
}
// Takes effect for roots initialized afterwards; the loaded ones keep the bundle they were built
// with.
void GameDataController::SetConfigProvider(ConfigProvider provider) { S().configProvider = std::move(provider); }

// The pointers are not owned by the caller, and roots in `forgotten` are left out.
std::vector<GameDataController*> GameDataController::LoadedControllers() {
    std::vector<GameDataController*> out;
    for (auto& [m, root] : S().dataControllers) out.push_back(root.get());
    return out;
}

// --- static operations

void GameDataController::InitGameDataWithGameMode(EGameMode mode) {
    auto& s = S();
    // The old root is cut off from its listeners before it is saved. Asking for the mode that is
    // already current goes the same way: it is detached, saved and subscribed again.
    if (auto* old = s.instance) {
        old->OnFieldStateUpdate.Clear();
        old->OnQuestCompleted.Clear();
        old->DetachMergeHandler();
        if (auto* store = old->InstanceGameFieldDataController()) {
            store->ResetSubscribers();
            // Stamped before the save below, so the stored document carries the moment the mode
            // was left.
            store->LastActiveDate = engine::Runtime::Current().Clock().NowLocal();
        }
        if (auto* bp = old->InstanceBackpackDataController()) bp->ResetSubscribers();
        if (auto* q = old->InstanceRewardQueueDataController()) q->ResetSubscribers();
        // A forgotten mode (an event cleared while it was current) is never written again.
        if (InMap(old)) SaveData(GetCurrentStateSaveString(old), old->_gameMode);
    }
    GameDataController* root = FindRoot(mode);
    if (!root) {
        auto created = std::make_unique<GameDataController>();
        created->uidInstance = ++s.uid;
        root = created.get();
        // The root is made current and put into the map before Initialize runs, because
        // AddEventRewards, called from there, looks up the default root in the map.
        s.instance = root;
        s.dataControllers.emplace_back(mode, std::move(created));
        root->Initialize(mode);
    }
    s.instance = root;
    // Needed for a returning root as well, since its merge handler was detached and its store's
    // subscribers were reset when it was left.
    root->Subscribe();
}

void GameDataController::SaveData(bool pause) { GameDataSaver::SaveAll(pause); }

void GameDataController::SaveData(const std::string& text, EGameMode mode) { GameDataSaver::Write(text, mode); }

std::string GameDataController::GetCurrentStateSaveString(const GameDataController* root) {
    return GameDataSaver::DocumentText(root);
}

std::string GameDataController::GetSaveString(EGameMode mode) { return GameDataSaver::StoredText(mode); }

// A fresh read of the current mode's stored document. The repair flag and the raw text are dropped
// here; Initialize is the one that uses them.
std::optional<GameDataSaveModel> GameDataController::LoadData() {
    bool repaired = false;
    std::string text;
    return GameDataSaver::Read(GameMode(), repaired, text);
}

// Gives each missing part a default model, so Initialize can pass all six pointers on without
// tests. Parts that were read are left as they are, and no document at all gives a full set of
// defaults.
GameDataSaveModel GameDataController::Validate(std::optional<GameDataSaveModel> document) {
    GameDataSaveModel m = document ? std::move(*document) : GameDataSaveModel();
    if (!m.f) m.f = std::make_shared<GameFieldSaveModel>();
    if (!m.bp) m.bp = std::make_shared<BackpackSaveModel>();
    if (!m.ld) m.ld = std::make_shared<LocationDataSaveModel>();
    if (!m.qd) m.qd = std::make_shared<QuestDataSaveModel>();
    if (!m.qs) m.qs = std::make_shared<RewardQueueSaveModel>();
    if (!m.ss) m.ss = std::make_shared<ShopItemsSaveModel>();
    return m;
}

void GameDataController::ClearData() { engine::Log::Info("GameDataController -> ClearData"); }

// The order matters: ClearProgress deletes the stored documents, so the new text has to be written
// after it. With no current root left, the next InitGameDataWithGameMode builds from this text.
void GameDataController::CustomSave(const std::string& text) {
    if (auto* current = Instance()) current->ClearProgress();
    SaveData(text, EGameMode::Default);
}

void GameDataController::ClearProgreessOfEvent(EGameMode mode) {
    // The events' finish step passes the last event mode, which is the default game until an
    // event was started: the main progress is never dropped that way.
    if (mode == EGameMode::Default) {
        engine::Log::Error("GameDataController -> ClearProgreessOfEvent -> 'Default' is not an event mode, kept");
        return;
    }
    auto& s = S();
    auto it = std::find_if(s.dataControllers.begin(), s.dataControllers.end(),
                           [mode](const auto& e) { return e.first == mode; });
    if (it != s.dataControllers.end()) {
        // Moved out before the erase, which would otherwise destroy the root while others may
        // still hold its parts.
        RootPtr root = std::move(it->second);
        s.dataControllers.erase(it);
        // The current root keeps its subscriptions, since it is still being played; others are
        // detached at once. Being out of the map, it is not saved when the mode is left.
        if (root.get() == s.instance) {
            s.forgotten.push_back(std::move(root));
        } else {
            root->Dispose();
            s.forgotten.push_back(std::move(root));
        }
    }
    // Runs for a mode that was not loaded too, so an event's stored document goes even if it was
    // not opened in this run.
    GameDataSaver::Delete(mode);
}

// --- one root

void GameDataController::DetachMergeHandler() {
    FieldController::OnMergeOrUnlockObject().Remove(this, &GameDataController::MergeOrUnlockObject);
}

// Removing first keeps it at one subscription. A new root comes here twice, from Initialize and
// from Subscribe, and would otherwise handle each merge twice.
void GameDataController::AttachMergeHandler() {
    FieldController::OnMergeOrUnlockObject().Remove(this, &GameDataController::MergeOrUnlockObject);
    FieldController::OnMergeOrUnlockObject().Add(this, &GameDataController::MergeOrUnlockObject);
}

// A second call on a built root only attaches the merge handler again; the parts are built once.
void GameDataController::Initialize(EGameMode mode) {
    if (Dev()) engine::Log::Info("GameDataController -> Initialize {0}", ModeName(mode));
    AttachMergeHandler();
    if (_initialized) return;
    _gameMode = mode;
    _initialized = true;

    bool repaired = false;
    std::string text;
    std::optional<GameDataSaveModel> loaded = GameDataSaver::Read(mode, repaired, text);
    // Tells a stored document from a first start, which can no longer be seen once Validate has
    // filled the gaps.
    const bool anyProgress = loaded.has_value();
    GameDataSaveModel document = Validate(std::move(loaded));
    // Has to exist before the parts, which are handed pointers into it. The member keeps it alive
    // for them.
    _gameConfigModel = MakeBundle(mode);

    // Everything the parts drop or move while they build is logged; any such line means the
    // document as stored is no longer what the game will write, so it is kept aside first.
    std::optional<LogErrorCounter> counter(std::in_place);
    // The order is that of dependence: the backpack needs the field, the quests need field,
    // backpack and locations, and the shop needs field and quests. Each gets raw pointers to parts
    // built before it.
    _locationDataController = std::make_unique<game::LocationDataController>();
    _locationDataController->Initialize(document.ld.get(), mode);
    _gameFieldDataController = std::make_unique<game::GameFieldDataController>();
    _gameFieldDataController->Initialize(document.f.get(), _gameConfigModel->InitialFieldObjects(), anyProgress,
                                         _gameConfigModel.get());
    _backpackDataController = std::make_unique<game::BackpackDataController>();
    _backpackDataController->Initialize(document.bp.get(), _gameFieldDataController.get(),
                                        &_gameConfigModel->BackpackConfig(), &_gameConfigModel->ObjectsConfig());
    _questDataController = std::make_unique<game::QuestDataController>();
    _questDataController->Initialize(document.qd.get(), _gameFieldDataController.get(), _backpackDataController.get(),
                                     _locationDataController.get(), _gameConfigModel.get());
    _rewardQueueDataController = std::make_unique<game::RewardQueueDataController>();
    _rewardQueueDataController->Initialize(document.qs.get(), _gameFieldDataController.get(), _gameConfigModel.get());
    _shopDataController = std::make_unique<game::ShopDataController>();
    _shopDataController->Initialize(document.ss.get(), _gameFieldDataController.get(), _questDataController.get(),
                                    _gameConfigModel.get());
    // The count is taken and the counter ended before the displaced objects are handled, so the
    // errors logged below are not counted through it; queueDisplaced adds its own.
    int errors = counter->Count();
    counter.reset();

    // Saved objects that found no slot on the field or in the backpack wait in the reward queue.
    auto queueDisplaced = [&](std::vector<std::shared_ptr<FieldObjectCell>>& displaced, const char* where) {
        if (displaced.empty()) return;
        for (const auto& cell : displaced) {
            if (!cell) continue;
            engine::Log::Error("GameDataController -> Initialize -> no {0} for '{1}', it goes to the reward queue",
                               where, cell->Id);
            // Only the id goes into the queue, so the object's reload, feeding or bubble state is
            // not carried over.
            _rewardQueueDataController->AddRewardObject(cell->Id, false, ERewardsReason::DEFAULT);
        }
        displaced.clear();
        // One for the whole list, however many objects it held: the test below only asks whether
        // anything went wrong.
        errors += 1;
    };
    queueDisplaced(_gameFieldDataController->DisplacedObjects(), "slot");
    queueDisplaced(_backpackDataController->DisplacedObjects(), "backpack cell");
    // A first start has no text worth keeping. The backup holds the text as it was read, before
    // the next save replaces it.
    if (anyProgress && (repaired || errors > 0)) GameDataSaver::KeepBackup(mode, text, "repaired document");

    // Comes after the reward queue is built, because in the default mode the rewards go into that
    // very queue.
    AddEventRewards();
    if (mode == EGameMode::Default) {
        auto* queue = _rewardQueueDataController.get();
        // The captured pointer is good for as long as the function is, as this root owns both.
        _addRewardsFromSideQuests = [queue](const std::vector<std::string>& ids) { queue->AddRewardObjects(ids); };
    } else {
        _addRewardsFromSideQuests = [](const std::vector<std::string>& ids) {
            // The configuration is looked up at each call and not captured, so one that appears
            // later is still used.
            if (auto* events = GameEventsConfig::Instance())
                events->AddRewardsFromEvent(ids);
            else
                engine::Log::Error("GameDataController -> TryCompleteSideQuest -> no events configuration");
        };
    }
}

void GameDataController::HandleStoreChange(FieldObjectCell* cell) { OnChangeObjectsState(cell); }

// Each Add follows a Remove of the same handler, so a repeated call leaves one subscription per
// event. The backpack reports removals only.
void GameDataController::Subscribe() {
    if (_gameFieldDataController) {
        _gameFieldDataController->OnAddObject.Remove(this, &GameDataController::HandleStoreChange);
        _gameFieldDataController->OnAddObject.Add(this, &GameDataController::HandleStoreChange);
        _gameFieldDataController->OnRemoveObject.Remove(this, &GameDataController::HandleStoreChange);
        _gameFieldDataController->OnRemoveObject.Add(this, &GameDataController::HandleStoreChange);
    }
    if (_backpackDataController) {
        _backpackDataController->OnRemoveObject.Remove(this, &GameDataController::HandleStoreChange);
        _backpackDataController->OnRemoveObject.Add(this, &GameDataController::HandleStoreChange);
    }
    // Merges and feeds of a mode made current again re-evaluate its quests as on the first visit.
    if (_initialized) AttachMergeHandler();
}

// Cuts the root off from events but destroys none of its parts, so pointers held elsewhere stay
// good.
void GameDataController::Dispose() {
    if (_gameFieldDataController) {
        _gameFieldDataController->OnAddObject.Remove(this, &GameDataController::HandleStoreChange);
        _gameFieldDataController->OnRemoveObject.Remove(this, &GameDataController::HandleStoreChange);
    }
    if (_backpackDataController)
        _backpackDataController->OnRemoveObject.Remove(this, &GameDataController::HandleStoreChange);
    DetachMergeHandler();
    OnFieldStateUpdate.Clear();
    OnQuestCompleted.Clear();
    if (_gameFieldDataController) _gameFieldDataController->Unsubscribe();
}

void GameDataController::ClearProgress() {
    if (_initialized) {
        Dispose();
        // Cleared so that the loop below and later calls do not dispose this root again.
        _initialized = false;
    }
    ClearData();
    GameDataSaver::Delete(EGameMode::Default);
    GameDataSaver::Delete(EGameMode::VoraZadever);
    GameDataSaver::ForgetWritten();
    auto& s = S();
    // From here on the static accessors return null until a mode is started again.
    s.instance = nullptr;
    // Nothing is destroyed here: the caller is one of these roots.
    for (auto& [m, root] : s.dataControllers) {
        if (root.get() != this && root->_initialized) root->Dispose();
        // The moved-from entries are null, which is why the map is emptied right after the loop.
        s.forgotten.push_back(std::move(root));
    }
    s.dataControllers.clear();
}

void GameDataController::AddEventRewards() {
    auto* events = GameEventsConfig::Instance();
    if (!events) return;
    auto* data = events->GetEventDataNameByMode(events->LastEventMode);
    // Rewards are handed over only once the last event is no longer active and is not waiting for
    // the player to claim them.
    if (!data || data->IsActive() || data->WaitToClaimRewards || events->Rewards().empty()) return;
    // The rewards belong to the main game, so they go to its queue even when an event mode's root
    // is the one being built.
    auto* root = DefaultDataController();
    auto* queue = root ? root->InstanceRewardQueueDataController() : nullptr;
    // Without a loaded default root the rewards stay where they are, and the next root to be
    // initialized tries again.
    if (!queue) return;
    for (const auto& [id, count] : events->Rewards())
        queue->AddRewardObject(id, count, true, ERewardsReason::liveops_rewards);
    // Reset after the hand-over, otherwise the next Initialize would grant the same rewards again.
    events->ResetRewards();
}

void GameDataController::MergeOrUnlockObject(FieldObjectCell* cell) {
    OnChangeObjectsState(cell);
    CheckInitialCells();
}

void GameDataController::OnChangeObjectsState(FieldObjectCell* /*cell*/) {
    // Marks are cleared before the quests are evaluated, so marks set by that evaluation remain.
    // Listeners come last and find both up to date.
    if (auto* current = Instance()) current->ClearMarks();
    if (_questDataController) _questDataController->UpdateQuestState();
    OnFieldStateUpdate();
}

void GameDataController::CheckInitialCells() {
    if (!_gameFieldDataController) return;
    if (PrefsManager::HasKey(EPrefsKey::unlock_field) && _gameMode == EGameMode::Default) {
        // The key works once: it is deleted and the default store is set as unlocked. For the
        // default root this also makes the test below fail, so no field unlock is tracked.
        PrefsManager::DeleteKey(EPrefsKey::unlock_field, std::string(), false, true);
        if (auto* root = DefaultDataController())
            if (auto* store = root->InstanceGameFieldDataController()) store->UnlockedInitialField = true;
    }
    // The flag makes this happen once per store, at the first merge or unlock that leaves no
    // initial cell on the field.
    if (!_gameFieldDataController->UnlockedInitialField && !_gameFieldDataController->HaveInitialCellsOnField()) {
        AnalyticsController::TrackFieldUnlock(EAnalyticsFlags::AppMetrica);
        _gameFieldDataController->UnlockedInitialField = true;
    }
}

void GameDataController::ClearMarks() {
    if (_gameFieldDataController) _gameFieldDataController->ClearMarks();
    if (_backpackDataController) _backpackDataController->ClearMarks();
}

bool GameDataController::CanCompleteQuest(const BaseQuestItem* quest) {
    if (!quest) {
        engine::Log::Error("GameDataController -> CanCompleteQuest -> questItemModel is null");
        return false;
    }
    return _questDataController && _questDataController->CanCompleteAndUpdateQuest(quest);
}

// Only looks and leaves the marks alone, so the backpack can be skipped when the field already has
// the object.
bool GameDataController::HaveActiveObjectOnFieldOrInBackPack(const std::string& id) {
    return (_gameFieldDataController && _gameFieldDataController->IsObjectActiveOnField(id)) ||
           (_backpackDataController && _backpackDataController->IsObjectActiveInBackPack(id));
}

// Both counts are taken before they are compared; joining the calls with || would leave the
// backpack's objects unmarked whenever the field has one.
bool GameDataController::HaveActiveObjectOnFieldOrInBackPackAndMark(const std::string& id) {
    const int onField = _gameFieldDataController ? _gameFieldDataController->CountObjectActiveAndMark(id) : 0;
    const int inBackpack = _backpackDataController ? _backpackDataController->CountObjectActiveAndMark(id) : 0;
    return onField > 0 || inBackpack > 0;
}

// Two on the field and one in the backpack give 3, and all three are marked.
int GameDataController::CountActiveObjectOnFieldOrInBackPackAndMark(const std::string& id) {
    const int onField = _gameFieldDataController ? _gameFieldDataController->CountObjectActiveAndMark(id) : 0;
    const int inBackpack = _backpackDataController ? _backpackDataController->CountObjectActiveAndMark(id) : 0;
    return onField + inBackpack;
}

void GameDataController::RemoveObjectFromByQuest(const std::string& id) {
    // The object the quest counted: active, available and not a bubble.
    std::shared_ptr<FieldObjectCell> removed;
    // Takes one object per call, from the field if it has a usable one and from the backpack
    // otherwise. If neither has it, nothing happens.
    if (_gameFieldDataController) {
        for (const auto& c : _gameFieldDataController->ObjectCells())
            if (c && c->Id == id && c->CanBeUsedForQuest()) {
                // The shared copy keeps the object alive after the store lets go of it, for the
                // Release at the end.
                removed = c;
                break;
            }
        if (removed) _gameFieldDataController->RemoveObjectFromField(removed.get());
    }
    if (!removed && _backpackDataController) {
        if (auto* obj = _backpackDataController->FindObject(id)) {
            // The owning pointer is picked up before the removal, while the backpack still holds
            // it.
            for (const auto& c : _backpackDataController->Objects())
                if (c.get() == obj) removed = c;
            _backpackDataController->RemoveObjectByQuest(obj);
        }
    }
    if (removed) removed->Release();
}

bool GameDataController::TryCompleteLocationQuest(const BaseQuestItem* quest, bool force) {
    // Null and quests of another type end here, before anything is taken from the player.
    const auto* row = dynamic_cast<const QuestItemModel*>(quest);
    if (!row) return false;
    // With `force` the check is skipped, and objects that are missing are simply not removed.
    if (!force && !CanCompleteQuest(quest)) return false;
    for (const auto& id : QuestObjects(*row)) RemoveObjectFromByQuest(id);
    const auto rewards = QuestRewards(*row);
    if (auto* queue = RewardQueueDataController()) queue->AddRewardObjects(rewards);
    // Quests are evaluated here without the objects just taken, and again below once the upgrade
    // slot has moved on.
    OnChangeObjectsState(nullptr);
    if (auto* loc = LocationDataController()) {
        if (auto* item = loc->CurrentLocationItem()) {
            if (auto* upgrades = item->UpgradesItems()) {
                const auto slot = static_cast<EUpgradeItem>(row->UpgradeObjectId);
                const auto state = upgrades->GetStateForItem(slot);
                // Each completed quest moves its slot one state further, for example from value 1
                // to value 2.
                upgrades->SetUpgradeState(slot, static_cast<EUpgradeState>(static_cast<int32_t>(state) + 1));
            }
        }
    }
    // The tracked id joins location and slot, so location 3 with slot 2 gives "3_2".
    CountQuestStatistics(std::to_string(row->LocationId) + "_" + std::to_string(row->UpgradeObjectId), row->UpgradeObjectLvl, rewards);
    OnChangeObjectsState(nullptr);
    if (auto* quests = QuestDataController()) quests->CompleteQuest(quest);
    OnQuestCompleted(quest);
    // Saved last, so the document holds the removed objects, the rewards, the upgrade and the
    // finished quest together.
    SaveData(false);
    return true;
}

bool GameDataController::TryCompleteSideQuest(const BaseQuestItem* quest) {
    // There is no forced way here: a side quest always has to pass the check.
    if (!quest || !CanCompleteQuest(quest)) return false;
    for (const auto& id : QuestObjects(*quest)) RemoveObjectFromByQuest(id);
    const auto rewards = QuestRewards(*quest);
    // Where the rewards go was settled in Initialize: the own reward queue in the default game,
    // the events configuration in other modes.
    if (_addRewardsFromSideQuests) _addRewardsFromSideQuests(rewards);
    CountQuestStatistics(quest->Id, 0, rewards);
    if (auto* quests = QuestDataController()) quests->CompleteQuest(quest);
    OnChangeObjectsState(nullptr);
    // Only quests completed in an event mode count towards the event.
    if (GameMode() != EGameMode::Default)
        if (auto* events = GameEventsConfig::Instance()) events->IncLiveOpsQuest();
    OnQuestCompleted(quest);
    SaveData(false);
    return true;
}

}  // namespace game
