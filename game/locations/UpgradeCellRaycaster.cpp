/*
 * Links a tap on a made object back to the placeholder cell that holds its upgrade state, and
 * reports where a bubble for it belongs.
 */
#include "game/locations/UpgradeCellRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Collider2D.h"
#include "game/locations/UpgradeItemCell.h"

namespace game {

// Only a successful search is remembered; a failed one is repeated on the next call.
UpgradeItemCell* UpgradeCellRaycaster::UpgradeItemCell_() {
    if (auto* known = _upgradeItemCell.get()) return known;
    for (engine::GameObject* go = gameObject(); go; go = go->parent())
        for (auto* cell : go->GetComponents<UpgradeItemCell>())
            if (!cell->IsReal()) {
                _upgradeItemCell = engine::Ref<UpgradeItemCell>(cell);
                return cell;
            }
    return nullptr;
}

// The anchor and side are filled in even when the result is false. Without an owner, item and
// state keep the caller's values.
bool UpgradeCellRaycaster::CheckUpgradeNarrative(UpgradeItemCell*& item, EUpgradeState& state, engine::Vector3& anchor,
                                                 Position& side) {
    const engine::Transform* point = _point.get();
    anchor = point ? point->position() : (transform() ? transform()->position() : engine::Vector3{});
    side = _position;
    UpgradeItemCell* owner = UpgradeItemCell_();
    if (!owner) return false;
    item = owner;
    state = owner->CurrentState();
    return state != EUpgradeState::Empty && owner->ContainsActiveItemsForState(state);
}

void UpgradeCellRaycaster::SetStatus(bool on) {
    for (auto& ref : _colliders)
        if (auto* collider = ref.get()) collider->set_enabled(on);
}

}  // namespace game
