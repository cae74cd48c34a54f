#pragma once
// The executable's body: command line, folders, the runtime, the frame loop (headless or in a
// window) and play scripts. main() only says which game to run.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/AppPaths.h"
#include "engine/core/FrameHost.h"

namespace engine {

class Runtime;
class ScriptCommands;

struct AppSetup {
    // Registers the game on a fresh runtime: scenes, dump contributors.
    std::function<void(Runtime&)> registerGame;
    // Adds the game's play-script commands to a command table: the runtime's, and the one --help
    // lists.
    std::function<void(ScriptCommands&)> registerScriptCommands;
    // Loaded (and activated) before the first frame.
    std::string startScene;
    // Opens the window; CreateWindowHost unless a test brings its own.
    std::function<std::unique_ptr<IFrameHost>(const HostOptions&)> createWindowHost;
    // Where the lines for the user go; stderr and stdout unless a test captures them.
    std::function<void(const std::string&)> printError;
    std::function<void(const std::string&)> printOut;
    // Environment lookups (getenv unless a test brings its own).
    AppPaths::Env env;
    // The executable's folder, where an installed assets folder sits; found from /proc when empty.
    std::string executableDir;
};

class AppHost {
public:
    // The whole program; answers the exit code.
    static int Main(int argc, char** argv, AppSetup setup);
    // Runs with parsed options; answers the exit code.
    static int Run(const AppOptions& options, const AppSetup& setup);
    // The --help text: the options and every script command, the game's too.
    static std::string HelpText(const AppSetup& setup);

    // SIGINT and SIGTERM end the run cleanly, as closing the window does.
    static void InstallSignalHandlers();
    // What the signal handlers do; safe inside a signal handler.
    static void RequestStop();
    static bool StopRequested();
    static void ClearStopRequest();
};

}  // namespace engine
