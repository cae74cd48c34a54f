/*
 * Reads the command line into AppOptions and writes the help text. Parse walks the arguments once,
 * left to right, and stops at the first bad one with exit code 2 and a message; a repeated option
 * keeps its last value. Help is answered only after the walk, and an unset exitCode tells the
 * caller to go on and run. HelpText joins the fixed option list with the usage lines of the
 * command table it is given.
 */
#include "engine/app/AppOptions.h"

#include <fmt/format.h>

#include "engine/app/TextNumbers.h"
#include "engine/script/ScriptCommands.h"

namespace engine {

AppOptionsParse AppOptionsParser::Parse(const std::vector<std::string>& args) {
    AppOptionsParse result;
    AppOptions& o = result.options;
    auto bad = [&](std::string message) {
        result.exitCode = kExitBadArguments;
        result.message = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            // "--seed --headless" forgot the value; it did not mean a seed named "--headless".
            if (args[i + 1].size() > 2 && args[i + 1].rfind("--", 0) == 0) return false;
            // Moving i here makes the loop skip the value. A single dash passes, so "--seed -1"
            // gets as far as the number check and its message.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Only noted here: "--help --bogus" still ends as a bad command line.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" || arg == "--dt" || arg == "--seed" ||
                   arg == "--scene") {
            if (!value(v)) return bad(fmt::format("option '{}' needs a value", arg));
            if (arg == "--dt") {
                auto dt = TextNumbers::ParseDouble(v);
                if (!dt) return bad(fmt::format("--dt: '{}' is not a number", v));
                // The bounds are inclusive, and ParseDouble has already refused nan, which would
                // slip through both comparisons.
                if (*dt < kMinDt || *dt > kMaxDt)
                    return bad(fmt::format("--dt: '{}' is out of range ({} to {} seconds)", v, kMinDt, kMaxDt));
                o.dt = static_cast<float>(*dt);
            } else if (arg == "--seed") {
                auto seed = TextNumbers::ParseUInt(v);
                if (!seed) return bad(fmt::format("--seed: '{}' is not a whole number from 0 to {}", v, UINT64_MAX));
                o.seed = *seed;
            } else {
                // An empty string in AppOptions means that nothing was given, so an empty value is
                // refused rather than taken as that.
                if (v.empty()) return bad(fmt::format("option '{}' needs a value", arg));
                // The last branch takes whatever is left: an option added to the list above
                // without a branch here would land in script.
                if (arg == "--data-dir") o.dataDir = v;
                else if (arg == "--assets") o.assetsDir = v;
                else if (arg == "--scene") o.scene = v;
                else o.script = v;
            }
        } else if (arg.rfind("-", 0) == 0) {
            return bad(fmt::format("unknown option '{}'", arg));
        } else {
            return bad(fmt::format("unexpected argument '{}'", arg));
        }
    }
    if (o.help) {
        result.exitCode = kExitSuccess;
        result.message = HelpText(ScriptCommands());
    }
    return result;
}

std::string AppOptionsParser::HelpText(const ScriptCommands& commands) {
    // Kept by hand: the options must match Parse, and 1/60 the default of AppOptions::dt.
    std::string text =
        "Usage: brindlemoor [options]\n"
        "\n"
        "Options:\n"
        "  --headless         no window and no sound; frames run as fast as they can\n"
        "  --data-dir DIR     where saves (prefs.db) live; default $XDG_DATA_HOME/brindlemoor\n"
        "                     or ~/.local/share/brindlemoor\n"
        "  --assets DIR       the assets folder; default: next to the executable or the source tree\n"
        "  --dt SECONDS       fixed frame time when headless (default 1/60)\n"
        "  --script FILE      run a play script, then quit\n"
        "  --seed N           seed of the random source\n"
        "  --scene NAME       start in this registered scene instead of the game's start scene\n"
        "  --help             this text\n"
        "\n"
        "Script commands (one a line, # starts a comment):\n";
    for (auto& line : commands.UsageLines()) text += "  " + line + "\n";
    text +=
        "\n"
        "Exit codes: 0 success, 1 a failed expectation or runtime error, 2 bad arguments.\n";
    return text;
}

}  // namespace engine
