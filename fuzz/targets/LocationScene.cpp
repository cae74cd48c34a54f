// A location's scene file as the location view reads it: parsed and checked; what passes builds a
// location object that takes every slot state.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/locations/LocationSceneData.h"
#include "game/locations/LocationUpgradesBuilder.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesViewController.h"

namespace {

// Parses arbitrary text as a location scene and, if it is accepted, builds the object, drives its
// view through the slot states and destroys it. A refusal must carry a message, and an accepted
// text must build, so the parser has to turn down whatever the builder cannot handle.
void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    std::string error;
    auto data = game::LocationSceneData::ParseText(std::string(bytes), "LocationUpgrades/Fuzz.json", {}, error);
    if (!data) {
        fuzz::Require(!error.empty(), "a refused location file says why");
        return;
    }
    // The parsed data is moved, not copied, so data must not be used below. The local pointer
    // keeps the scene alive until after root is destroyed.
    auto shared = std::make_shared<const game::LocationSceneData>(std::move(*data));
    engine::GameObject* root = game::LocationUpgradesBuilder::Build(shared, "LocationUpgrades/Fuzz", nullptr);
    fuzz::Require(root != nullptr, "a location file that reads builds a location");
    root->SetActive(true);
    if (auto* view = root->GetComponent<game::LocationUpgradesViewController>()) {
        game::LocationUpgradesItems slots(true);
        view->SetState(slots, true, {});
        // Each pass gives all the slots the same state, 1 to 4, so mixed states are not tried.
        for (int state = 1; state <= 4; ++state) {
            for (auto slot : game::LocationUpgradesItems::GetItemKeys())
                slots.SetUpgradeState(slot, static_cast<game::EUpgradeState>(state));
            view->SetState(slots, false, {});
            view->ApplyCellsStates();
        }
    }
    // Destroyed here, while world is still alive.
    engine::GameObject::DestroyImmediate(root);
}

const fuzz::FuzzTarget kTarget("location_scene", Run);

}  // namespace
