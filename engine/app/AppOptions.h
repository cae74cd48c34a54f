#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ScriptCommands;

// 0 success, 1 a failed expectation or runtime error, 2 bad arguments.
enum ExitCode : int { kExitSuccess = 0, kExitFailure = 1, kExitBadArguments = 2 };

struct AppOptions {
    bool headless = false;
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // empty: found next to the executable or in the source tree
    float dt = 1.f / 60.f;  // fixed frame time when headless
    std::string script;
    std::string scene;      // empty: the game's start scene
    std::optional<uint64_t> seed;
    bool help = false;
};

struct AppOptionsParse {
    AppOptions options;
    // Set when the program ends here: kExitSuccess for --help, kExitBadArguments for a bad command line.
    std::optional<int> exitCode;
    std::string message;  // the error, or the help text with the engine's own script commands
};

class AppOptionsParser {
public:
    // `args` without the program name.
    static AppOptionsParse Parse(const std::vector<std::string>& args);
    // The options and the commands of `commands`.
    static std::string HelpText(const ScriptCommands& commands);

    // Frame times outside this range make no sense for a game (0 would stop time).
    static constexpr float kMinDt = 0.0001f;
    static constexpr float kMaxDt = 1.f;
};

}  // namespace engine
