#pragma once
// The play-script commands of the game screen's two views: `menu-play` (from launch to a view,
// tapping Play when the menu waits for it), `view field|location` (moves as the player's buttons do
// and waits for the end), `expect-view NAME` and `complete-location-quest SLOT` (in the location
// view: the bars, the upgrades button, the slot's row, the complete button, tapped as a player).
#include <string>

namespace engine {
class ScriptCommands;
}

namespace game {

class ViewScriptCommands {
public:
    static constexpr double MenuPlaySeconds = 30;
    static constexpr double ViewSeconds = 10;

    static void Register(engine::ScriptCommands& commands);
    // "field", "location" or "moving"; empty outside the game screen.
    static std::string CurrentView();
};

}  // namespace game
