#include "game/locations/LocationUpgradeCell.h"

#include "engine/ui/Button.h"

namespace game {

LocationUpgradeCell::LocationUpgradeCell(const LocationUpgradeCell& o)
    : ClonableComponent(o),
      UpgradeItem(o.UpgradeItem),
      Id(o.Id),
      _backRectTransform(o._backRectTransform),
      _backDefaultHigh(o._backDefaultHigh),
      _upgradeIcon(o._upgradeIcon),
      _titleText(o._titleText),
      _objectsPanel(o._objectsPanel),
      _doneTextPanel(o._doneTextPanel),
      _buyButton(o._buyButton),
      _activeButtonImage(o._activeButtonImage),
      _inActiveButtonImage(o._inActiveButtonImage),
      _locButton(o._locButton),
      _glowObject(o._glowObject),
      _unavailableButton(o._unavailableButton) {}

void LocationUpgradeCell::SetLocationQuestState(const std::string&, EUpgradeState, EUpgradeItem slot) {
    UpgradeItem = slot;
}

void LocationUpgradeCell::SetSideQuestState(const SideQuestModel*, bool) {}

void LocationUpgradeCell::UpdateButtonState() {}

engine::Button* LocationUpgradeCell::BuyButton() const { return _buyButton.get(); }

void LocationUpgradeCell::Start() {}

void LocationUpgradeCell::RemapRefs(const engine::CloneMap&) {}

void LocationUpgradeCell::SetReady(bool ready) { _previousCompleteState = ready; }

}  // namespace game
