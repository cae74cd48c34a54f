#pragma once
// Play scripts: one command a line, `#` starts a comment, blank lines are skipped, a word with
// spaces goes in double quotes. The whole script is read and checked before the first frame; then
// the commands run in order and the game quits cleanly at the end (Pause(true), then Quit(), the
// way a player leaving saves the game).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommands.h"

namespace engine {

struct ScriptStep {
    int line = 0;
    std::string text;  // the line as written, for logs
    ScriptCommands::Action action;
};

struct Script {
    std::string file;
    std::vector<ScriptStep> steps;
};

// Why a script could not be read: "FILE:LINE: message" (line 0 when the file itself is the problem).
struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    std::string ToString() const;
};

struct ScriptOutcome {
    bool failed = false;
    int line = 0;         // the line that failed or ended the script early; 0 when it ran to the end
    std::string message;  // the failure, or why the script ended early
};

class ScriptRunner {
public:
    // Words of one line; false with `error` set on an unterminated quote.
    static bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);
    static std::optional<Script> Parse(std::string_view text, const std::string& file, const ScriptCommands& commands,
                                       ScriptError& error);
    static std::optional<Script> Load(const std::string& path, const ScriptCommands& commands, ScriptError& error);
    static ScriptOutcome Run(const Script& script, ScriptContext& context);
    // Pause(true) then Quit(): what the platform does when the player leaves, so the game saves.
    static void QuitCleanly(Runtime& runtime);
};

}  // namespace engine
