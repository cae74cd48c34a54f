#pragma once
// The play-script command `tap PATH`: presses and releases at the centre of the UI object found by
// PATH ("Canvas/Panel/PlayButton": a root object of any loaded scene, then children by name), through
// the input queue and the event system, as a player's finger would. It fails when the object is
// missing, inactive or covered there.
#include <string>

namespace engine {

class GameObject;
class Runtime;
class ScriptCommands;

class TapScriptCommand {
public:
    static void Register(ScriptCommands& commands);

    // The object at `path` in any loaded scene (the keep-alive scene too), or null.
    static GameObject* Find(Runtime& runtime, const std::string& path);
    // Empty when the object can be tapped now; otherwise why not.
    static std::string WhyNotTappable(Runtime& runtime, const std::string& path);
};

}  // namespace engine
