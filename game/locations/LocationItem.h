#pragma once
// One location's renovation progress: its number and its five slot states. The legacy record
// operations (LocationStateModel under the `loc` preference) are kept for their storage form.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/locations/ELevelState.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/LocationStateModel.h"
#include "game/locations/LocationUpgradesItems.h"

namespace game {

class LocationItem {
public:
    LocationItem() : LocationItem(0) {}
    explicit LocationItem(int id);
    virtual ~LocationItem() = default;

    virtual void SetLocationItem(int locationIndex, const LocationUpgradesItems& upgradesItems);

    int LocationIndex() const { return _locationIndex; }
    const LocationUpgradesItems* UpgradesItems() const { return _upgradesItems ? &*_upgradesItems : nullptr; }
    LocationUpgradesItems* UpgradesItems() { return _upgradesItems ? &*_upgradesItems : nullptr; }
    ELevelState LocationState() const { return _locationState; }
    void SetLocationState(ELevelState state) { _locationState = state; }

    bool IsFullComplete() const;
    float GetProgress() const { return 0.f; }
    // Empty by design: the slots are upgraded through LocationUpgradesItems.
    void Upgrade(EUpgradeItem slot, int level);

    std::string NameLocalizationKey() const { return NameLocalizationKeyByIndex(_locationIndex); }
    static std::string NameLocalizationKeyByIndex(int index);
    std::string DescriptionLocalizationKey() const;

    // Per-location flags (user prefix, saved at once; false deletes the key).
    bool MarkAsCompleted() const;
    void SetMarkAsCompleted(bool value);
    bool ShownDontUseStarsForLocation() const;
    void SetShownDontUseStarsForLocation(bool value);

    // Legacy record operations.
    LocationStateModel GetSerializedState() const;
    void SaveProgress();
    void SaveState() { SaveProgress(); }
    std::optional<std::string> LoadProgress() const;
    void ReadLocationState(const std::string& text);
    void ReadLocationState(const LocationStateModel& record);
    void SetState(ELevelState state, bool save);
    void GenerateLocationState();
    // Empty by design: the map of empty states it would build is not kept.
    void GenerateUpgradesState();
    void RestartProgress(bool upgrades, bool save);
    void DeleteProgress();

    // {"li":n,"up":{"items":[...]}}.
    nlohmann::ordered_json ToJson() const;
    // Never throws: a missing or bad "li" reads as location 1, "up" is repaired to five slots with
    // states in Empty..Fourth; every repair is logged.
    static std::shared_ptr<LocationItem> FromJson(const nlohmann::json& j);

private:
    int _locationIndex = 0;
    std::optional<LocationUpgradesItems> _upgradesItems;
    ELevelState _locationState = ELevelState::Locked;
};

}  // namespace game
