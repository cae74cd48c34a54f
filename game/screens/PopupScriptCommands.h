#pragma once
// The play-script command `show-popup NAME`: opens one of the game's popups as its button would
// (settings, level, backpack, chain OBJECT_ID, gdpr, eventrewards), for scripts and screenshots.
namespace engine {
class ScriptCommands;
}

namespace game {

class PopupScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game
