#pragma once
// The location progress of one game mode: the current location (Default mode only) and the
// location numbers whose story reward was taken.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EGameMode.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/LocationItem.h"

namespace game {

class LocationDataSaveModel;

class LocationDataController {
public:
    static constexpr int LastLocation = 8;

    LocationDataController();

    // `saveModel` may be null (no save document).
    void Initialize(const LocationDataSaveModel* saveModel, EGameMode gameMode);

    LocationItem* CurrentLocationItem() const { return _currentLocationItem.get(); }
    const std::shared_ptr<LocationItem>& CurrentLocationItemPtr() const { return _currentLocationItem; }
    int CurrentLocationId() const;
    bool HaveLocation() const;
    bool IsLastLoc() const;
    std::string CurrentLocationNameEng() const;

    const std::vector<int>& GotRewardLocations() const { return _gotRewardLocations; }
    bool GotRewardForLocation(int locationIndex) const;
    void GotRewardFoLocation(int locationIndex);
    bool AnyRewardForLocation() const;

    void IncLocation();
    // Requires a current location; false without one.
    bool CheckQuestStatus(int locId, EUpgradeItem slot, EUpgradeState level) const;

    static int QuestCountCompleted();
    static bool CheckNumberOfCompletedQuests(int number);

    // Location number to analytics name.
    static const std::map<int, std::string>& LocationNames();

private:
    std::vector<int> _gotRewardLocations;
    std::shared_ptr<LocationItem> _currentLocationItem;
};

}  // namespace game
