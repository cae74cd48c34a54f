#pragma once
// The play-script commands `tap PATH` and `tap-button NAME`: a press and a release at the centre of
// a UI object, through the input queue and the event system, as a player's finger would. `tap`
// finds the object by its path ("Canvas/Panel/PlayButton": a root object of any loaded scene, then
// children by name); `tap-button` by the name of a button's object, wherever it is on screen. Both
// fail, saying why, when the object is missing, inactive or covered there; `tap-button` also when
// several buttons of that name are on screen.
#include <string>

namespace engine {

class Button;
class GameObject;
class Runtime;
class ScriptCommands;
class ScriptContext;

class TapScriptCommand {
public:
    static void Register(ScriptCommands& commands);

    // The object at `path` in any loaded scene (the keep-alive scene too), or null.
    static GameObject* Find(Runtime& runtime, const std::string& path);
    // Empty when the object can be tapped now; otherwise why not.
    static std::string WhyNotTappable(Runtime& runtime, const std::string& path);
    // The one visible, interactable button on an object named `name` in the loaded scenes; null
    // with `why` set when there is none, several, or the only one is inactive.
    static Button* FindButton(Runtime& runtime, const std::string& name, std::string& why);
    // A press and a release at the object's centre, a frame each; empty when the tap landed,
    // otherwise why not (inactive, covered). `stopped`: the run ended during the tap.
    static std::string Tap(ScriptContext& context, GameObject* go, bool& stopped);
};

}  // namespace engine
