/*
 * Turns a command line into one run of the game and an exit code. Main parses the arguments,
 * answers help or a usage error at once, and otherwise hands over to Run, turning what Run throws
 * into exit code 1. Run settles the folders, builds the runtime, loads the script and the start
 * scene, then plays frames through one step function that both the script runner and the plain
 * loop use. A process-wide stop flag, set by the signal handlers, is polled at the start of each
 * step, so a frame in progress finishes first.
 */
#include "engine/app/AppHost.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptRunner.h"
#include "BuildPaths.h"

namespace engine {
namespace {

// A signal handler may touch nothing but a lock-free flag, so this one flag is process-wide
// instead of living in the runtime.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void OnStopSignal(int) { g_stopRequested = 1; }

// Adds the final newline only when the text lacks one: the help text ends with its own, while a
// message such as the missing data folder does not.
void PrintTo(std::FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void AppHost::InstallSignalHandlers() {
    // Zeroed flags mean no SA_RESTART, so a blocking system call that a signal interrupts can
    // return early with EINTR.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void AppHost::RequestStop() { g_stopRequested = 1; }
bool AppHost::StopRequested() { return g_stopRequested != 0; }
// A stop stays set until this is called, so without it a second run in the same process would end
// at its first step.
void AppHost::ClearStopRequest() { g_stopRequested = 0; }

int AppHost::Main(int argc, char** argv, AppSetup setup) {
    auto printError = setup.printError ? setup.printError : [](const std::string& t) { PrintTo(stderr, t); };
    auto printOut = setup.printOut ? setup.printOut : [](const std::string& t) { PrintTo(stdout, t); };
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    AppOptionsParse parsed = AppOptionsParser::Parse(args);
    if (parsed.exitCode) {
        // The help is built anew because parsed.message holds the engine's commands only, while
        // this text lists the game's too.
        if (*parsed.exitCode == kExitSuccess) printOut(HelpText(setup));
        else printError(fmt::format("brindlemoor: {}\nTry 'brindlemoor --help'.", parsed.message));
        return *parsed.exitCode;
    }
    InstallSignalHandlers();
    if (setup.executableDir.empty()) setup.executableDir = AppPaths::ExecutableDir(argc > 0 ? argv[0] : nullptr);
    try {
        return Run(parsed.options, setup);
    } catch (const std::exception& e) {
        Log::Exception(e, "AppHost -> Main");
        printError(fmt::format("brindlemoor: {}", e.what()));
    } catch (...) {
        Log::Exception("unknown exception", "AppHost -> Main");
        printError("brindlemoor: unknown error");
    }
    return kExitFailure;
}

// Fills a command table of its own, so the help needs no runtime, no folders and no window.
std::string AppHost::HelpText(const AppSetup& setup) {
    ScriptCommands commands;
    if (setup.registerScriptCommands) setup.registerScriptCommands(commands);
    return AppOptionsParser::HelpText(commands);
}

int AppHost::Run(const AppOptions& options, const AppSetup& setup) {
    auto printError = setup.printError ? setup.printError : [](const std::string& t) { PrintTo(stderr, t); };
    AppPaths::Env env = setup.env ? setup.env : [](const char* name) -> const char* { return std::getenv(name); };

    // Folders. A folder named on the command line that cannot be used is a bad argument.
    std::string dataDir = AppPaths::DataDir(options.dataDir, env);
    if (dataDir.empty()) {
        printError("brindlemoor: no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        return kExitFailure;
    }
    std::string error;
    if (!AppPaths::EnsureDir(dataDir, error)) {
        printError(fmt::format("brindlemoor: cannot use the data folder '{}': {}", dataDir, error));
        // A file in the way of --data-dir gives exit code 2; the same trouble with the default
        // folder gives 1.
        return options.dataDir.empty() ? kExitFailure : kExitBadArguments;
    }
    std::string assetsDir = AppPaths::AssetsDir(options.assetsDir, setup.executableDir, BRINDLEMOOR_SOURCE_ASSETS);
    if (!AppPaths::IsDir(assetsDir)) {
        if (!options.assetsDir.empty()) {
            printError(fmt::format("brindlemoor: --assets: '{}' is not a folder", assetsDir));
            return kExitBadArguments;
        }
        Log::Warning("AppHost -> Run -> assets folder '{0}' is missing", assetsDir);
    }

    RuntimeOptions ro;
    ro.dataDir = dataDir;
    ro.assetsDir = assetsDir;
    ro.headless = options.headless;
    // Without --seed every run plays differently; the seed is logged so a run can be replayed.
    ro.seed = options.seed ? *options.seed : std::random_device{}();
    Runtime runtime(ro);
    runtime.SetPrefs(SqlitePrefsStore::OpenOrFallback(dataDir));
    // The game's commands must be in the table before the script loads below, since the loader is
    // given this table.
    if (setup.registerScriptCommands) setup.registerScriptCommands(ScriptCommands::Of(runtime));
    if (setup.registerGame) setup.registerGame(runtime);

    // The whole script is checked before anything plays.
    std::optional<Script> script;
    if (!options.script.empty()) {
        ScriptError scriptError;
        script = ScriptRunner::Load(options.script, ScriptCommands::Of(runtime), scriptError);
        if (!script) {
            printError(scriptError.ToString());
            return kExitBadArguments;
        }
    }

    // Declared after the runtime, so an early return or an exception destroys the window first.
    std::unique_ptr<IFrameHost> window;
    if (!options.headless) {
        auto create = setup.createWindowHost ? setup.createWindowHost : CreateWindowHost;
        window = create(HostOptions{});
        if (!window) {
            printError("brindlemoor: cannot open a window (no display?); use --headless to play without one");
            return kExitFailure;
        }
    }

    Log::Info("AppHost -> Run -> mode = '{0}' data = '{1}' assets = '{2}' seed = '{3}'",
              options.headless ? "headless" : "window", dataDir, assetsDir, ro.seed);
    const std::string startScene = options.scene.empty() ? setup.startScene : options.scene;
    if (!startScene.empty() && !runtime.Scenes().LoadScene(startScene)) {
        printError(fmt::format("brindlemoor: the start scene '{}' is not registered", startScene));
        return kExitFailure;
    }

    using SteadyClock = std::chrono::steady_clock;
    // Read after the start scene has loaded, so loading time does not count in the first frame's
    // dt.
    auto last = SteadyClock::now();
    ScriptContext::FrameStep step = [&](std::string& reason) {
        if (StopRequested()) {
            reason = "stopped by a signal";
            return false;
        }
        // Headless frames take the fixed dt and skip Pace; with a window options.dt is not used.
        if (!window) {
            runtime.Frame(options.dt);
            return true;
        }
        if (!window->PumpEvents(runtime)) {
            reason = "the window closed";
            return false;
        }
        // Time spent in Frame, Present and Pace falls into the next dt: steps that reach this
        // point 16 ms apart pass 0.016.
        auto now = SteadyClock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        runtime.Frame(dt);
        window->Present(runtime);
        window->Pace(runtime);
        return true;
    };

    int code = kExitSuccess;
    if (script) {
        ScriptContext context(runtime, step);
        ScriptOutcome outcome = ScriptRunner::Run(*script, context);
        if (outcome.failed) {
            printError(outcome.message);
            code = kExitFailure;
        }
    } else {
        // step writes a reason only when it returns false, so this text survives when the
        // runtime's own quit request ends the loop.
        std::string reason = "the game quit";
        while (!runtime.QuitRequested() && step(reason)) {
        }
        Log::Info("AppHost -> Run -> stop -> {0}", reason);
    }
    // Quitting runs while the window still exists; the window then goes before the runtime, which
    // is destroyed on return.
    ScriptRunner::QuitCleanly(runtime);
    window.reset();
    return code;
}

}  // namespace engine
