#pragma once
// The tap target of an upgrade object's made object: its colliders, the point the back-narrative
// bubble hangs from and the side the bubble opens to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeState.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class UpgradeItemCell;

class UpgradeCellRaycaster : public engine::Component {
public:
    enum class Position { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

    // Set by the builder.
    engine::Ref<UpgradeItemCell> _upgradeItemCell;
    std::vector<engine::Ref<engine::Collider2D>> _colliders;
    Position _position = Position::TOP_RIGHT;
    engine::Ref<engine::Transform> _point;

    // The placeholder that made this object: the first cell of this object or its parents that is
    // not real; found once.
    UpgradeItemCell* UpgradeItemCell_();
    // The object, its state, the bubble's anchor (world) and side; true when the object is past
    // Empty and shows a look at its state.
    bool CheckUpgradeNarrative(UpgradeItemCell*& item, EUpgradeState& state, engine::Vector3& anchor, Position& side);
    void SetStatus(bool on);
    void Enable() { SetStatus(true); }
    void Disable() { SetStatus(false); }
};

}  // namespace game

ENGINE_ENUM(game::UpgradeCellRaycaster::Position, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT)
