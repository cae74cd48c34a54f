#include "game/locations/LocationUpgradeObjectNarrative.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/locations/UpgradeItemCell.h"

namespace game {

void LocationUpgradeObjectNarrative::Show(UpgradeItemCell* upgradeItemCell, EUpgradeState upgradeState,
                                          engine::Vector3 pivotPosition, UpgradeCellRaycaster::Position position) {
    if (_open && upgradeItemCell == _lastUpgradeItem.get()) return;
    _lastUpgradeItem = engine::Ref<UpgradeItemCell>(upgradeItemCell);
    _lastState = upgradeState;
    _lastPivot = pivotPosition;
    _lastSide = position;
    _open = true;
    ++_shows;
    engine::Log::Info("LocationUpgradeObjectNarrative -> Show -> object = '{0}' state = '{1}' side = '{2}'",
                      upgradeItemCell && upgradeItemCell->gameObject() ? upgradeItemCell->gameObject()->name() : std::string(),
                      engine::EnumToString(upgradeState), engine::EnumToString(position));
}

UpgradeItemCell* LocationUpgradeObjectNarrative::LastUpgradeItem() const { return _lastUpgradeItem.get(); }

bool LocationUpgradeObjectNarrative::Hide(bool force) {
    if (!_open) return false;
    _open = false;
    _lastUpgradeItem = {};
    engine::Log::Info("LocationUpgradeObjectNarrative -> Hide -> force = '{0}'", force);
    return true;
}

}  // namespace game
