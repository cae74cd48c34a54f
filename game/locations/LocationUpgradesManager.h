#pragma once
// The game scene's reaction to a completed location quest: the shown location's objects take the
// raised slot state (animated 0.5 s later, with the repair or upgrade sound), the step's dialogue
// plays once the animation time is over, then onCompleteUpgradeAnimation. Also the developer's
// upgrade without a quest and the operations that finish a location.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeItem.h"

namespace game {

struct BaseQuestItem;
class GameDataController;
class LocationItem;
class LocationUpgradesViewController;

class LocationUpgradesManager : public SceneComponentSingleton<LocationUpgradesManager> {
public:
    static constexpr float ApplyChangesDelay = 0.5f;

    engine::Event<> onCompleteUpgradeAnimation;

    // The shown location's view; set by the location view each time it prepares the location.
    LocationUpgradesViewController* UpgradesViewController() const;
    void SetLocationUpgradesView(LocationUpgradesViewController* view);

    // Registers the reaction on the current game-mode root, exactly once.
    void Subscribe();
    void OnBuyUpgradeHandler(const BaseQuestItem* quest);

    // Environment: location_repair; a slot reaching its second state: location_upgrade_appear;
    // otherwise location_upgrade.
    static void PlayUpgradeSound(EUpgradeItem slot, int level);
    // Every slot finished and the end not celebrated yet.
    static bool CheckLocationComplete(const LocationItem* locationItem);
    // Restarts the game shell with the location shown first.
    static void LoadNextLocation();
    static void ShowEndLocations(const LocationItem*) {}
    // Raises the slot one state and writes the location's legacy record; false for None or a
    // finished slot.
    static bool BuyUpgrade(LocationItem* locationItem, EUpgradeItem slot);
    // Developer action: the first unfinished slot rises and the reaction runs as for its quest.
    void BuyRandomUpgrade();

    void OnDestroyed() override;

private:
    // The reaction for one raised slot; `level` is the quest's level (the slot's state before).
    void React(EUpgradeItem slot, int level);
    void Unsubscribe();

    engine::Ref<LocationUpgradesViewController> _upgradesViewController;
    GameDataController* _subscribedRoot = nullptr;
};

}  // namespace game
