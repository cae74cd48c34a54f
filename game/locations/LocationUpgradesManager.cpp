/*
 * Carries a raised upgrade slot from the location's data to what the player sees and hears. A
 * completed location quest arrives through the event that Subscribe hooks up, is unpacked into
 * slot and level, and goes to React, which drives the view, the dialogue, the sound and the
 * analytics. BuyRandomUpgrade raises a slot itself and then joins the same path. React reads the
 * slot states but does not change them, so the raise has to be stored before it runs. A location
 * view must have been set too, or the reaction stops with a warning.
 */
#include "game/locations/LocationUpgradesManager.h"

#include "engine/core/Log.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/QuestsConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/ESound.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/LocationsNarrativesManager.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/MenuUIManager.h"

namespace game {

LocationUpgradesViewController* LocationUpgradesManager::UpgradesViewController() const {
    return _upgradesViewController.get();
}

void LocationUpgradesManager::SetLocationUpgradesView(LocationUpgradesViewController* view) {
    _upgradesViewController = engine::Ref<LocationUpgradesViewController>(view);
}

void LocationUpgradesManager::Subscribe() {
    // Dropping the earlier registration first keeps a repeated call from adding the handler twice,
    // and also moves it over when the root has changed.
    Unsubscribe();
    GameDataController* root = GameDataController::Instance();
    if (!root) return;
    root->OnQuestCompleted.Add(this, &LocationUpgradesManager::OnBuyUpgradeHandler);
    _subscribedRoot = root;
}

void LocationUpgradesManager::Unsubscribe() {
    if (!_subscribedRoot) return;
    // The root may be gone with its mode; only a loaded one still holds the handler.
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root == _subscribedRoot) root->OnQuestCompleted.Remove(this, &LocationUpgradesManager::OnBuyUpgradeHandler);
    _subscribedRoot = nullptr;
}

void LocationUpgradesManager::OnBuyUpgradeHandler(const BaseQuestItem* quest) {
    // This check must come before the cast below, which relies on a Location quest being a
    // QuestItemModel.
    if (!quest || quest->QuestType() != EQuestType::Location) return;
    const auto* row = static_cast<const QuestItemModel*>(quest);
    React(static_cast<EUpgradeItem>(row->UpgradeObjectId), row->UpgradeObjectLvl);
}

void LocationUpgradesManager::React(EUpgradeItem slot, int level) {
    LocationDataController* locations = GameDataController::LocationDataController();
    LocationItem* location = locations ? locations->CurrentLocationItem() : nullptr;
    if (!location || !location->UpgradesItems()) {
        engine::Log::Warning("LocationUpgradesManager -> OnBuyUpgradeHandler -> no current location");
        return;
    }
    LocationUpgradesViewController* view = _upgradesViewController.get();
    if (!view) {
        engine::Log::Warning("LocationUpgradesManager -> OnBuyUpgradeHandler -> no location view");
        return;
    }
    const LocationUpgradesItems& slots = *location->UpgradesItems();
    const int index = location->LocationIndex();
    // The dialogue is chosen now, from the states as they stand after the raise. If this step
    // finished the last open slot, the ending takes the place of the slot's own dialogue.
    LocationsNarrativesManager::Starter narrative = slots.AllUpgradesAreDone()
                                                        ? LocationsNarrativesManager::GetEndLocationNarrative(index)
                                                        : LocationsNarrativesManager::GetUpgradeNarrative(index, slot, slots);
    // The callbacks run later, when the manager may already be gone, so they hold a reference and
    // test it before use.
    engine::Ref<LocationUpgradesManager> self(this);
    // Completion is signalled on both paths: after the dialogue when there is one, otherwise as
    // soon as the view reports its end. Listeners would wait forever if the branch without a
    // dialogue were dropped.
    auto stepEnd = [self, narrative] {
        if (narrative) {
            narrative([self] {
                if (auto* manager = self.get()) manager->onCompleteUpgradeAnimation();
            });
        } else if (auto* manager = self.get()) {
            manager->onCompleteUpgradeAnimation();
        }
    };
    // When the view declines the new state, the rest is skipped: no tutorial step, no delayed
    // sound and no analytics entry.
    if (!view->SetState(slots, false, stepEnd)) return;
    TutorialData::FinishTutorialStep(ETutorialStep::UpgradeItem);
    engine::Ref<LocationUpgradesViewController> viewRef(view);
    RoutineExecutor::Perform(
        [viewRef, slot, level] {
            // The view can disappear during the delay, so it is looked up again; the sound plays
            // either way.
            if (auto* v = viewRef.get()) v->ApplyCellsStates();
            PlayUpgradeSound(slot, level);
        },
        ApplyChangesDelay, gameObject());
    AppEventsController::LogAction(EAppEvent::LocationUpgrade);
}

void LocationUpgradesManager::PlayUpgradeSound(EUpgradeItem slot, int level) {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    // The slot is tested before the level, so the surroundings get the repair sound even at level
    // 1.
    if (slot == EUpgradeItem::Environment)
        sound->PlaySound(ESound::location_repair);
    else if (level == 1)
        sound->PlaySound(ESound::location_upgrade_appear);
    else
        sound->PlaySound(ESound::location_upgrade);
}

// The null checks come first and make a missing location or missing slots answer false. A location
// already marked as completed also answers false, so its ending is not offered again.
bool LocationUpgradesManager::CheckLocationComplete(const LocationItem* locationItem) {
    return locationItem && locationItem->UpgradesItems() && locationItem->UpgradesItems()->AllUpgradesAreDone() &&
           !locationItem->MarkAsCompleted();
}

void LocationUpgradesManager::LoadNextLocation() { MenuUIManager::StartGame(true); }

bool LocationUpgradesManager::BuyUpgrade(LocationItem* locationItem, EUpgradeItem slot) {
    if (slot == EUpgradeItem::None || !locationItem || !locationItem->UpgradesItems()) return false;
    LocationUpgradesItems* slots = locationItem->UpgradesItems();
    const EUpgradeState state = slots->GetStateForItem(slot);
    // A finished slot stays finished: there is no state above Fourth.
    if (state == EUpgradeState::Fourth) return false;
    // One step per call, for example Second to Third. The save follows the change so that the
    // record holds the new state.
    slots->SetUpgradeState(slot, static_cast<EUpgradeState>(static_cast<int>(state) + 1));
    locationItem->SaveProgress();
    return true;
}

void LocationUpgradesManager::BuyRandomUpgrade() {
    LocationDataController* locations = GameDataController::LocationDataController();
    LocationItem* location = locations ? locations->CurrentLocationItem() : nullptr;
    if (!location || !location->UpgradesItems()) return;
    // Slots are taken in key order, so Environment is brought to Fourth before First gets a step.
    // The return at the end of the body limits a call to one raise.
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        if (location->UpgradesItems()->GetStateForItem(slot) == EUpgradeState::Fourth) continue;
        if (!BuyUpgrade(location, slot)) return;
        const int state = static_cast<int>(location->UpgradesItems()->GetStateForItem(slot));
        const GameConfigModel* config = GameDataController::GameConfigModel();
        const QuestItemModel* quest =
            config ? config->QuestsConfig().GetQuest(location->LocationIndex(), static_cast<int>(slot), state) : nullptr;
        if (quest) {
            OnBuyUpgradeHandler(quest);
        } else {
            // A slot raised to Fourth has no quest of that level: the objects still follow.
            engine::Log::Info("LocationUpgradesManager -> BuyRandomUpgrade -> no quest for slot '{0}' state '{1}'",
                              engine::EnumToString(slot), state);
            React(slot, state);
        }
        return;
    }
}

void LocationUpgradesManager::OnDestroyed() {
    // The handler is taken off before the base class tears down, so the root's event cannot call
    // into a destroyed manager.
    Unsubscribe();
    SceneComponentSingleton::OnDestroyed();
}

}  // namespace game
