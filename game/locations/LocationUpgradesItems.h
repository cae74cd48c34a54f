#pragma once
// The states of the five upgrade slots of one location, indexed by the slot value.
#include <map>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

struct LocationUpgradeItemModel;

class LocationUpgradesItems {
public:
    static constexpr int SlotsCount = 5;

    // An empty list: the reader's starting point and a placeholder.
    LocationUpgradesItems();
    // Five Empty slots; the flag's value does not matter.
    explicit LocationUpgradesItems(bool withSlots);
    // The legacy rows are not used: an empty list.
    explicit LocationUpgradesItems(const std::vector<LocationUpgradeItemModel>& legacyRows);

    // The slots in the order every loop over a location uses: Environment, First .. Fourth.
    static std::span<const EUpgradeItem> GetItemKeys();

    EUpgradeState GetStateForItem(EUpgradeItem slot) const;
    void SetUpgradeState(EUpgradeItem slot, EUpgradeState state);
    bool UpgradeItem(EUpgradeItem slot);
    void ResetUpgrades();
    // Empty by design: the states change one slot at a time.
    void SetUpgradeStates(const std::map<EUpgradeItem, EUpgradeState>& states);

    int Count() const;
    int UpgradedCount() const;
    float UpgradesProgress() const;
    bool AllUpgradesAreDone() const;

    // Absent list (null in the document) and the raw states.
    const std::optional<std::vector<EUpgradeState>>& UpgradeItems() const { return _upgradeItems; }

    // {"items":[...]}; "items" is left out when the list is absent.
    nlohmann::ordered_json ToJson() const;
    // Reads "items" with every state brought into Empty..Fourth (a non-number reads as Empty), each
    // repair logged; the five-slot repair is the caller's (LocationItem::FromJson).
    static LocationUpgradesItems FromJson(const nlohmann::json& j);
    // Pads to five Empty slots and drops slots past five. Answers whether anything had to change.
    bool RepairSlots(int locationIndex);

private:
    std::optional<std::vector<EUpgradeState>> _upgradeItems;
};

}  // namespace game
