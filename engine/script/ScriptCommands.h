#pragma once
// The table of play-script commands: name -> parser + handler. The engine's own commands are in
// from the start; subsystems add theirs (tap, drag, screenshot, ...) through Register, before the
// script is read. Held in the runtime: ScriptCommands::Of(runtime).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/ScriptContext.h"

namespace engine {

// What a command's handler answers.
struct ScriptResult {
    enum class Kind { Next, Quit, Fail };
    Kind kind = Kind::Next;
    std::string message;

    static ScriptResult Next() { return {}; }
    // Ends the script early without failing (the `quit` command, a closed window).
    static ScriptResult Quit(std::string why = {}) { return {Kind::Quit, std::move(why)}; }
    // Ends the script with a failure; `message` is the line the player sees.
    static ScriptResult Fail(std::string message) { return {Kind::Fail, std::move(message)}; }
};

using ScriptWords = std::vector<std::string>;

class ScriptCommands {
public:
    using Action = std::function<ScriptResult(ScriptContext&)>;
    // Turns a line's words (after the command name) into an action; on bad words sets `error` and
    // answers an empty action.
    using Binder = std::function<Action(const ScriptWords& words, std::string& error)>;

    ScriptCommands();
    static ScriptCommands& Of(Runtime& runtime);

    // `parse` checks the words once, when the script is read; `run` gets its result at play time.
    // Registering a name again replaces the earlier command.
    template <class Args>
    void Register(std::string name, std::string usage,
                  std::function<std::optional<Args>(const ScriptWords& words, std::string& error)> parse,
                  std::function<ScriptResult(ScriptContext& context, const Args& args)> run) {
        RegisterBinder(std::move(name), std::move(usage),
                       [parse = std::move(parse), run = std::move(run)](const ScriptWords& words,
                                                                         std::string& error) -> Action {
                           std::optional<Args> args = parse(words, error);
                           if (!args) {
                               if (error.empty()) error = "bad arguments";
                               return nullptr;
                           }
                           return [run, a = std::move(*args)](ScriptContext& context) { return run(context, a); };
                       });
    }
    // A command that takes no arguments.
    void RegisterSimple(std::string name, std::function<ScriptResult(ScriptContext& context)> run);
    void RegisterBinder(std::string name, std::string usage, Binder binder);
    void Unregister(const std::string& name);

    bool Has(const std::string& name) const { return _commands.count(name) > 0; }
    const Binder* Find(const std::string& name) const;
    // "wait SECONDS": the usage line of a command, empty when unknown.
    std::string Usage(const std::string& name) const;
    // Every command's usage line, in name order.
    std::vector<std::string> UsageLines() const;

    // Helpers for parsers; each sets `error` to a short text when the words do not fit.
    static bool ExpectCount(const ScriptWords& words, size_t count, std::string& error);
    static std::optional<double> Number(const std::string& word, const char* what, double min, double max,
                                        std::string& error);
    static std::optional<int64_t> Integer(const std::string& word, const char* what, int64_t min, int64_t max,
                                          std::string& error);
    // Exactly one word that is not empty (a file, a name, a path).
    static std::optional<std::string> OneWord(const ScriptWords& words, std::string& error);

private:
    struct Entry {
        std::string usage;
        Binder binder;
    };
    std::map<std::string, Entry> _commands;
};

}  // namespace engine
