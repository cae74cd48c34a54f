#pragma once
// Stand-in: the back-narrative bubble beside a tapped upgrade object. It records what
// it is asked (the object, its state, the anchor on screen and the side) and whether it is open;
// the bubble itself comes with the dialogues.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/UpgradeCellRaycaster.h"

namespace game {

class UpgradeItemCell;

class LocationUpgradeObjectNarrative : public SceneComponentSingleton<LocationUpgradeObjectNarrative> {
public:
    void Show(UpgradeItemCell* upgradeItemCell, EUpgradeState upgradeState, engine::Vector3 pivotPosition,
              UpgradeCellRaycaster::Position position);
    // False when it was not open.
    bool Hide(bool force);

    bool IsOpen() const { return _open; }
    UpgradeItemCell* LastUpgradeItem() const;
    EUpgradeState LastState() const { return _lastState; }
    engine::Vector3 LastPivot() const { return _lastPivot; }
    UpgradeCellRaycaster::Position LastSide() const { return _lastSide; }
    int Shows() const { return _shows; }

private:
    engine::Ref<UpgradeItemCell> _lastUpgradeItem;
    EUpgradeState _lastState = EUpgradeState::None;
    engine::Vector3 _lastPivot{};
    UpgradeCellRaycaster::Position _lastSide = UpgradeCellRaycaster::Position::TOP_RIGHT;
    bool _open = false;
    int _shows = 0;
};

}  // namespace game
