#pragma once
// A chest filling: the set of kinds it shows. It scores a bundle by the size of its set when the set
// covers every kind of the bundle, else the worst score. Chosen, its main object takes the name the
// chest's animation addresses.
#include <set>
#include <string>
#include <vector>
#include <tuple>

#include "game/rewards/EInventoryItem.h"
#include "game/rewards/IChestStyleItem.h"

namespace game {

class FillingItemUI : public IChestStyleItem {
public:
    engine::Ref<engine::GameObject> _mainSceneObject;
    std::string _activeName;
    std::vector<EInventoryItem> _items;

    const std::set<EInventoryItem>& ItemsSet() const;
    int CheckState(const RewardModel& bundle) const override;
    void SetState(bool on) override;
    static constexpr auto CloneRefs() {
        return std::tuple_cat(IChestStyleItem::CloneRefs(), std::tuple{&FillingItemUI::_mainSceneObject});
    }
    void RemapRefs(const engine::CloneMap& map) override;

private:
    mutable std::set<EInventoryItem> _itemsSet;
    mutable bool _itemsSetBuilt = false;
    std::string _currentName;
};

}  // namespace game
