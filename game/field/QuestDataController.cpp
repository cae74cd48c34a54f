/*
 * Keeps quest progress current by comparing the objects a quest asks for with the live counts on
 * the field and in the backpack. Initialize loads the save, CheckSideQuest then activates side
 * quests whose conditions are met, and UpdateQuestState evaluates the quests and stores the
 * outcome in _questsStates. GetQuestState, AnyQuestCanBeCompleted and
 * GetIncompleteObjetsForActiveQuests only read that store, so they show the last evaluation, not
 * the field as it is now. CompleteQuest feeds back into the same path, since a completion can
 * unlock further quests.
 */
#include "game/field/QuestDataController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/config/RemoteConfigValues.h"
#include "game/field/BackpackDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/QuestDataSaveModel.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationUpgradesItems.h"

namespace game {

QuestDataController::QuestDataController() {
    _questsStates.reserve(5);
    _activeSideQuests.reserve(5);
}

// The config must outlive this object: _sideQuestConfig and the entries of _activeSideQuests point
// into it. The lists are added to, not cleared, so a second call would mix two saves.
void QuestDataController::Initialize(const QuestDataSaveModel* saveModel,
                                     GameFieldDataController* gameFieldDataController,
                                     BackpackDataController* backpackDataController,
                                     LocationDataController* locationDataController,
                                     const GameConfigModel* gameConfigModel) {
    _gameFieldDataController = gameFieldDataController;
    _backpackDataController = backpackDataController;
    _locationDataController = locationDataController;
    _gameConfigModel = gameConfigModel;
    _sideQuestConfig = gameConfigModel ? &gameConfigModel->SideQuestConfig() : nullptr;

    // Completed ids load first because the side quest loop below skips those already completed; in
    // the other order a finished quest could come back as active.
    if (saveModel) {
        for (const auto& id : saveModel->CompletedQuests) {
            // Kept: a table that failed to load must not cost the player the completions.
            if (_gameConfigModel && !GetQuest(id))
                engine::Log::Warning("QuestDataController -> Initialize -> completed quest '{0}' is in no table", id);
            AddCompleted(id);
        }
        for (const auto& id : saveModel->ActiveSideQuests) {
            if (IsQuestCompleted(id)) continue;
            const SideQuestModel* row = _sideQuestConfig ? _sideQuestConfig->GetQuest(id) : nullptr;
            // An active side quest is held as a pointer to its table row, so an id without a row
            // cannot be kept, unlike a completed id, which is only text.
            if (!row) {
                engine::Log::Error("QuestDataController -> Initialize -> unknown side quest '{0}' dropped", id);
                continue;
            }
            if (std::find(_activeSideQuests.begin(), _activeSideQuests.end(), row) == _activeSideQuests.end())
                _activeSideQuests.push_back(row);
        }
    }

    // Rebuilds only when the save yielded no completed quest, so recorded completions are not
    // mixed with derived ones. If the rebuild throws, the ids added up to then stay and loading
    // goes on.
    if (_completedQuests.empty() && _locationDataController && _locationDataController->CurrentLocationItem()) {
        try {
            RebuildCompletedFromLocation();
        } catch (const std::exception& e) {
            engine::Log::Error("QuestDataController {0} {1}", engine::EnumToString(CurrentGameMode()), e.what());
        }
    }

    // CheckSideQuest can reach UpdateLocationQuests, which walks these keys, so they must be
    // filled first; with an empty list no location quest would be evaluated.
    auto keys = LocationUpgradesItems::GetItemKeys();
    _locationUpgradesKeys.assign(keys.begin(), keys.end());
    CheckSideQuest();
}

// A save without completed quests: every level below a slot's state counts as done.
void QuestDataController::RebuildCompletedFromLocation() {
    const QuestsConfig* quests = QuestsConfigOrNull();
    if (!quests) {
        engine::Log::Error("GameConfig.Instance.QuestsConfig == null");
        return;
    }
    const LocationItem* location = _locationDataController->CurrentLocationItem();
    const LocationUpgradesItems* slots = location->UpgradesItems();
    if (!slots) return;
    for (auto slot : LocationUpgradesItems::GetItemKeys()) {
        const int state = static_cast<int>(slots->GetStateForItem(slot));
        // A slot at state 2 adds the quests of levels 0 and 1, a slot at state 0 adds none, and a
        // level without a quest is passed over. The ids come out slot by slot, so CompletedQuests
        // then gives that order, not the order of play.
        for (int level = 0; level < state; ++level)
            if (const auto* quest = quests->GetQuest(location->LocationIndex(), static_cast<int>(slot), level))
                AddCompleted(quest->Id);
    }
}

// The set answers lookups and the vector keeps the order; adding only through here keeps both in
// step. A repeated id is ignored and holds its first place.
void QuestDataController::AddCompleted(const std::string& id) {
    if (_completedQuests.insert(id).second) _completedQuestsOrder.push_back(id);
}

std::vector<std::string> QuestDataController::ActiveQuests() const {
    std::vector<std::string> ids;
    ids.reserve(_questsStates.size());
    for (const auto& s : _questsStates) ids.push_back(s.id);
    return ids;
}

void QuestDataController::CheckSideQuest() {
    // The remote switch counts only in the Default mode; other modes keep their side quests
    // whatever it says.
    if (!RemoteConfigValues::enable_sidequests() && CurrentGameMode() == EGameMode::Default) {
        _activeSideQuests.clear();
        return;
    }
    if (_sideQuestConfig) {
        for (const auto& row : _sideQuestConfig->Quests()) {
            if (IsQuestCompleted(row.Id)) continue;
            // Rows are compared by address, which works for quests loaded from a save as long as
            // the config's GetQuest hands out the same rows that Quests lists.
            if (std::find(_activeSideQuests.begin(), _activeSideQuests.end(), &row) != _activeSideQuests.end())
                continue;
            if (IsQuestAvailable(&row)) _activeSideQuests.push_back(&row);
        }
    }
    UpdateQuestState();
}

void QuestDataController::UpdateQuestState() {
    if (CurrentGameMode() == EGameMode::Default) UpdateLocationQuests();
    UpdateSideQuests();
}

const QuestItemModel* QuestDataController::ActiveLocationQuest(EUpgradeItem slot) const {
    const QuestsConfig* quests = QuestsConfigOrNull();
    if (!quests || !_locationDataController) return nullptr;
    const LocationItem* location = _locationDataController->CurrentLocationItem();
    if (!location || !location->UpgradesItems()) return nullptr;
    // The slot's state is also the level of the quest it asks for: at state 2, levels 0 and 1 are
    // done and level 2 is next. The clamp keeps the lookup within levels 0 to 3, so a state of 4
    // still gives level 3.
    const int level = std::clamp(static_cast<int>(location->UpgradesItems()->GetStateForItem(slot)), 0, 3);
    return quests->GetQuest(location->LocationIndex(), static_cast<int>(slot), level);
}

void QuestDataController::UpdateLocationQuests() {
    _locationQuestsCanCompleteCount = 0;
    if (!_locationDataController || !_locationDataController->CurrentLocationItem()) return;
    for (auto slot : _locationUpgradesKeys) {
        const QuestItemModel* quest = ActiveLocationQuest(slot);
        // The order of the tests matters: an unavailable quest stops before
        // CanCompleteAndUpdateQuest and so is given no entry in _questsStates, which is what
        // IsQuestActivated looks for.
        if (quest && IsQuestAvailable(quest) && CanCompleteAndUpdateQuest(quest)) ++_locationQuestsCanCompleteCount;
    }
}

void QuestDataController::UpdateSideQuests() {
    _sideQuestsCanCompleteCount = 0;
    for (const auto* quest : _activeSideQuests)
        if (CanCompleteAndUpdateQuest(quest)) ++_sideQuestsCanCompleteCount;
}

QuestDataController::QuestState* QuestDataController::FindState(const std::string& id) {
    for (auto& s : _questsStates)
        if (s.id == id) return &s;
    return nullptr;
}

const QuestDataController::QuestState* QuestDataController::FindState(const std::string& id) const {
    for (const auto& s : _questsStates)
        if (s.id == id) return &s;
    return nullptr;
}

// The reference points into a vector: adding or erasing a state can invalidate it, so be done with
// it before either happens.
QuestDataController::QuestState& QuestDataController::CheckAndInitStates(const std::string& id) {
    if (QuestState* s = FindState(id)) return *s;
    _questsStates.push_back(QuestState{id, false, {}});
    return _questsStates.back();
}

// Works out how many copies of an object must be present for each slot to count as filled. For A,
// B, A the counts are 1, 1, 2, because the third slot finds one earlier A. The result sits in a
// shared member, so it must be refilled for each quest.
void QuestDataController::FillQuestObjectsCount(const BaseQuestItem& quest) {
    _tempCountQuestObjectsList.fill(1);
    const auto& objects = quest.Objects;
    // The arrays have three places, so further objects are logged and then ignored; a quest with
    // four can be ready on its first three.
    if (objects.size() > static_cast<size_t>(MaxQuestObjects))
        engine::Log::Error("{0} {1} quest > 3", quest.Id, objects.size());
    const size_t n = std::min(objects.size(), static_cast<size_t>(MaxQuestObjects));
    for (size_t j = 1; j < n; ++j)
        for (size_t k = 0; k < j; ++k)
            if (objects[k] == objects[j]) ++_tempCountQuestObjectsList[j];
}

// With one A and one B present, a quest for A, B, A gets the flags true, true, false and is not
// ready until a second A appears. A quest without objects is ready at once. Availability is not
// checked here.
bool QuestDataController::CanCompleteAndUpdateQuest(const BaseQuestItem* quest) {
    if (!quest) return false;
    QuestState& state = CheckAndInitStates(quest->Id);
    FillQuestObjectsCount(*quest);
    state.objects.fill(false);
    const size_t n = std::min(quest->Objects.size(), static_cast<size_t>(MaxQuestObjects));
    bool ready = true;
    // Goes on after a missing object so that each slot gets a fresh flag for the queries.
    for (size_t j = 0; j < n; ++j) {
        state.objects[j] = CountActiveObjectAndMark(quest->Objects[j]) >= _tempCountQuestObjectsList[j];
        ready = ready && state.objects[j];
    }
    state.ready = ready;
    return ready;
}

// Whether the quest is ready is left to the caller. The id must be in the completed set before
// CheckSideQuest runs, or quests conditioned on it would stay locked and a finished side quest
// could be activated again.
void QuestDataController::CompleteQuest(const BaseQuestItem* quest) {
    if (!quest) {
        engine::Log::Error("QuestDataController -> CompleteQuest -> no quest");
        return;
    }
    const std::string id = quest->Id;
    _questsStates.erase(std::remove_if(_questsStates.begin(), _questsStates.end(),
                                       [&](const QuestState& s) { return s.id == id; }),
                        _questsStates.end());
    _activeSideQuests.erase(std::remove_if(_activeSideQuests.begin(), _activeSideQuests.end(),
                                           [&](const SideQuestModel* q) { return q == quest || (q && q->Id == id); }),
                            _activeSideQuests.end());
    AddCompleted(id);
    CheckSideQuest();
}

// Both conditions must hold, and an empty one counts as met. A completed quest still passes, which
// is why CheckSideQuest tests completion itself.
bool QuestDataController::IsQuestAvailable(const BaseQuestItem* quest) const {
    if (!quest) return false;
    return (quest->Condition1.empty() || IsQuestCompleted(quest->Condition1)) &&
           (quest->Condition2.empty() || IsQuestCompleted(quest->Condition2));
}

// Searches the QuestsConfig table only, not the side quest table; without a config the answer is
// false.
bool QuestDataController::IsQuestAvailable(const std::string& id) const {
    const QuestsConfig* quests = QuestsConfigOrNull();
    return quests && IsQuestAvailable(quests->GetQuest(id));
}

// Completion is asked separately because CompleteQuest erases the quest's state. An empty id
// counts as activated.
bool QuestDataController::IsQuestActivated(const std::string& id) const {
    return id.empty() || IsQuestCompleted(id) || FindState(id);
}

bool QuestDataController::GetQuestState(const std::string& id) const {
    const QuestState* s = FindState(id);
    return s && s->ready;
}

// The result has three flags even for a shorter quest, so read only as many as it has objects: a
// false beyond them does not mean a missing object.
std::vector<bool> QuestDataController::GetObjectsStatesForQuest(const std::string& id) const {
    if (const QuestState* s = FindState(id)) return std::vector<bool>(s->objects.begin(), s->objects.end());
    return std::vector<bool>(MaxQuestObjects, false);
}

const BaseQuestItem* QuestDataController::GetQuest(const std::string& id) const {
    if (_sideQuestConfig)
        if (const auto* side = _sideQuestConfig->GetQuest(id)) return side;
    if (const QuestsConfig* quests = QuestsConfigOrNull())
        if (const auto* main = quests->GetQuest(id)) return main;
    return nullptr;
}

// The kind of a quest is told by whether its id is in the side quest table; without that table
// each ready quest counts as a location quest.
bool QuestDataController::AnyQuestCanBeCompleted(bool isSideQuest) const {
    for (const auto& s : _questsStates) {
        if (!s.ready) continue;
        const bool side = _sideQuestConfig && _sideQuestConfig->GetQuest(s.id);
        if (side == isSideQuest) return true;
    }
    return false;
}

bool QuestDataController::NoAnySideQuestDone() const {
    if (!_sideQuestConfig) return true;
    for (const auto& row : _sideQuestConfig->Quests())
        if (IsQuestCompleted(row.Id)) return false;
    return true;
}

// Searches the location quests alone, whether or not their conditions are met; _activeSideQuests
// is not consulted.
bool QuestDataController::HaveObjectInActiveQuests(const std::string& id) const {
    if (!_locationDataController || !_locationDataController->CurrentLocationItem()) return false;
    for (auto slot : _locationUpgradesKeys) {
        const QuestItemModel* quest = ActiveLocationQuest(slot);
        if (quest && std::find(quest->Objects.begin(), quest->Objects.end(), id) != quest->Objects.end()) return true;
    }
    return false;
}

// Works from the stored flags, and a quest not yet evaluated gives all its objects, up to three.
// Ids can repeat: a quest for A, A with nothing present adds A twice.
std::vector<std::string> QuestDataController::GetIncompleteObjetsForActiveQuests() const {
    std::vector<std::string> ids;
    if (!_locationDataController || !_locationDataController->CurrentLocationItem()) return ids;
    auto collect = [&](const BaseQuestItem& quest) {
        const QuestState* s = FindState(quest.Id);
        const size_t n = std::min(quest.Objects.size(), static_cast<size_t>(MaxQuestObjects));
        for (size_t j = 0; j < n; ++j)
            if (!s || !s->objects[j]) ids.push_back(quest.Objects[j]);
    };
    for (auto slot : _locationUpgradesKeys)
        if (const QuestItemModel* quest = ActiveLocationQuest(slot)) collect(*quest);
    for (const auto* quest : _activeSideQuests)
        if (quest) collect(*quest);
    return ids;
}

// Returns the full object list of the first quest that lacks something, present objects included,
// with location quests ahead of side quests; empty when nothing is lacking. It counts afresh and
// updates the flags it passes, but leaves the ready flags to UpdateQuestState.
std::vector<std::string> QuestDataController::GetObjetsForActiveQuest() {
    std::vector<const BaseQuestItem*> quests;
    for (auto slot : _locationUpgradesKeys)
        if (const QuestItemModel* quest = ActiveLocationQuest(slot); quest && FindState(quest->Id))
            quests.push_back(quest);
    for (const auto* quest : _activeSideQuests)
        if (quest) quests.push_back(quest);
    for (const BaseQuestItem* quest : quests) {
        FillQuestObjectsCount(*quest);
        QuestState* state = FindState(quest->Id);
        const size_t n = std::min(quest->Objects.size(), static_cast<size_t>(MaxQuestObjects));
        for (size_t j = 0; j < n; ++j) {
            const bool present = CountActiveObjectAndMark(quest->Objects[j]) >= _tempCountQuestObjectsList[j];
            if (state) state->objects[j] = present;
            if (!present) return quest->Objects;
        }
    }
    return {};
}

GameDataController* QuestDataController::OwnerRoot() const {
    if (!GameDataController::HasInstance()) return nullptr;
    GameDataController* current = GameDataController::Instance();
    if (current && current->InstanceQuestDataController() == this) return current;
    return nullptr;
}

int QuestDataController::CountActiveObjectAndMark(const std::string& id) {
    if (GameDataController* root = OwnerRoot()) return root->CountActiveObjectOnFieldOrInBackPackAndMark(id);
    // Not the current mode's progress (or no root at all): another mode's field must not count.
    int n = 0;
    // Both stores add up, so one A on the field and one in the backpack meet a need for two; a
    // null store adds nothing.
    if (_gameFieldDataController) n += _gameFieldDataController->CountObjectActiveAndMark(id);
    if (_backpackDataController) n += _backpackDataController->CountObjectActiveAndMark(id);
    return n;
}

// Asks the current root first, then looks for a loaded root that holds this object, so progress of
// a mode in the background still gets its own mode. The global mode answers only when neither is
// found.
EGameMode QuestDataController::CurrentGameMode() const {
    if (GameDataController* root = OwnerRoot()) return root->InstanceGameMode();
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root && root->InstanceQuestDataController() == this) return root->InstanceGameMode();
    return GameDataController::GameMode();
}

const QuestsConfig* QuestDataController::QuestsConfigOrNull() const {
    return _gameConfigModel ? &_gameConfigModel->QuestsConfig() : nullptr;
}

}  // namespace game
