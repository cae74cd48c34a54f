/*
 * Tracks which location the player is in and which location rewards were taken. Initialize takes
 * both from a save record or starts at location 1 with no rewards; outside Default mode there is
 * no current location, and questions about it answer -1, "none" or false. IncLocation moves on to
 * the next number and then alerts the game-state root. The slot states live in the LocationItem,
 * which quest checks read through.
 */
#include "game/locations/LocationDataController.h"

#include <algorithm>

#include "game/field/GameDataController.h"
#include "game/field/LocationDataSaveModel.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {

// The current game-state root re-evaluates quest readiness and raises its field-state event.
void NotifyRootObjectsChanged() {
    if (GameDataController::HasInstance())
        if (GameDataController* root = GameDataController::Instance()) root->OnChangeObjectsState(nullptr);
}

}  // namespace

LocationDataController::LocationDataController() { _gotRewardLocations.reserve(20); }

void LocationDataController::Initialize(const LocationDataSaveModel* saveModel, EGameMode gameMode) {
    if (gameMode != EGameMode::Default) {
        _currentLocationItem.reset();
        return;
    }
    if (saveModel && saveModel->LocationItem)
        _currentLocationItem = saveModel->LocationItem;
    else
        _currentLocationItem = std::make_shared<LocationItem>(1);
    if (saveModel && saveModel->GotRewardsForLocations)
        _gotRewardLocations = *saveModel->GotRewardsForLocations;
    else
        _gotRewardLocations.clear();
}

int LocationDataController::CurrentLocationId() const {
    return _currentLocationItem ? _currentLocationItem->LocationIndex() : -1;
}

bool LocationDataController::HaveLocation() const { return _currentLocationItem && CurrentLocationId() != -1; }

bool LocationDataController::IsLastLoc() const { return _currentLocationItem && CurrentLocationId() == LastLocation; }

std::string LocationDataController::CurrentLocationNameEng() const {
    if (!_currentLocationItem) return "none";
    const auto& names = LocationNames();
    auto it = names.find(CurrentLocationId());
    return it == names.end() ? "none" : it->second;
}

bool LocationDataController::GotRewardForLocation(int locationIndex) const {
    return std::find(_gotRewardLocations.begin(), _gotRewardLocations.end(), locationIndex) !=
           _gotRewardLocations.end();
}

void LocationDataController::GotRewardFoLocation(int locationIndex) {
    // The check keeps the list free of duplicates, so taking the same reward twice stores its
    // number once.
    if (!GotRewardForLocation(locationIndex)) _gotRewardLocations.push_back(locationIndex);
}

bool LocationDataController::AnyRewardForLocation() const {
    if (!_currentLocationItem) return false;
    // Only locations already left behind count. At location 4 with rewards 1 and 3 taken, number 2
    // gives true; at location 1 the loop does not run and the answer is false.
    for (int n = 1; n < CurrentLocationId(); ++n)
        if (!GotRewardForLocation(n)) return true;
    return false;
}

void LocationDataController::IncLocation() {
    const int next = _currentLocationItem ? _currentLocationItem->LocationIndex() + 1 : 0;
    // A new item replaces the old one instead of renumbering it, so whoever still holds the old
    // shared pointer keeps the finished location. The root is notified after the swap, so it sees
    // the new number.
    _currentLocationItem = std::make_shared<LocationItem>(next);
    NotifyRootObjectsChanged();
}

bool LocationDataController::CheckQuestStatus(int locId, EUpgradeItem slot, EUpgradeState level) const {
    if (!_currentLocationItem || !_currentLocationItem->UpgradesItems()) return false;
    // Any quest of an earlier location counts as done. In the current one the slot must have moved
    // past the level: level 2 against a slot at 3 passes, level 3 against a slot at 3 does not.
    return locId < CurrentLocationId() ||
           static_cast<int>(level) < static_cast<int>(_currentLocationItem->UpgradesItems()->GetStateForItem(slot));
}

int LocationDataController::QuestCountCompleted() { return AnalyticsController::AdditionalData().QuestCountCompleted(); }

bool LocationDataController::CheckNumberOfCompletedQuests(int number) { return QuestCountCompleted() >= number; }

const std::map<int, std::string>& LocationDataController::LocationNames() {
    static const std::map<int, std::string> names{{1, "garden"}, {2, "foodtruck"}, {3, "camping"}, {4, "yacht"},
                                                  {5, "island"}, {6, "home"},      {7, "beach"},   {8, "hotel"}};
    return names;
}

}  // namespace game
