#pragma once
// The play-script command "screenshot FILE": the frame the UI last built, drawn by the software
// back-end and written as a PNG. Works headless and in a window alike.
namespace engine {

class ScriptCommands;

class ScreenshotCommand {
public:
    static void Register(ScriptCommands& commands);
};

}  // namespace engine
