/*
 * Registers a callback under "view" in the engine's state dump. When the callback is invoked, it
 * writes the current view's name and, if a location is current, what its upgrades screen shows. It
 * holds no state of its own: each value is read from the live game controllers at that moment.
 */
#include "game/screens/ViewStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/Runtime.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/screens/ViewScriptCommands.h"

namespace game {

void ViewStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("view", [](engine::Runtime&, nlohmann::json& out) {
        const std::string view = ViewScriptCommands::CurrentView();
        if (!view.empty()) out["view"] = view;
        // Beside the location's progress, only when there is a location to show.
        LocationDataController* locations = GameDataController::HasInstance() ? GameDataController::LocationDataController() : nullptr;
        if (!locations || !locations->CurrentLocationItem()) return;
        nlohmann::json location = nlohmann::json::object();
        auto* manager = LocationScreenManager::Instance();
        LocationUpgradesViewController* shown = manager ? manager->LocationUpgrades() : nullptr;
        if (shown) {
            auto states = nlohmann::json::array();
            // Written as the enumerator's number, so renumbering EUpgradeState changes the dump's
            // output.
            for (EUpgradeState state : shown->ShownStates()) states.push_back(static_cast<int>(state));
            location["states"] = std::move(states);
            location["template"] = manager->TemplatePath();
        } else {
            // Null means there is no location object, while an empty array means there is one
            // without states. The template path can still be written here, when the manager has a
            // path but no object.
            location["states"] = nullptr;
            location["template"] = manager && !manager->TemplatePath().empty() ? nlohmann::json(manager->TemplatePath())
                                                                                : nlohmann::json(nullptr);
        }
        out["location"] = std::move(location);
    });
}

}  // namespace game
