/*
 * Keeps the table that ties a command's name to its usage line and binder. Registration of either
 * kind ends in RegisterBinder, and the constructor puts the built-in commands in, so a new table
 * is usable at once. ScriptRunner::Parse looks a name up, calls its binder with the line's words
 * and keeps the action that comes back. The static helpers check words for the parsers and leave
 * the reason in `error` without the command's name, which Parse adds.
 */
#include "engine/script/ScriptCommands.h"

#include <fmt/format.h>

#include "engine/app/TextNumbers.h"
#include "engine/core/Runtime.h"
#include "engine/script/BuiltinScriptCommands.h"

namespace engine {

ScriptCommands::ScriptCommands() { BuiltinScriptCommands::RegisterAll(*this); }

ScriptCommands& ScriptCommands::Of(Runtime& runtime) { return runtime.Service<ScriptCommands>(); }

void ScriptCommands::RegisterSimple(std::string name, std::function<ScriptResult(ScriptContext&)> run) {
    // Copied before `name` is moved from below. Without arguments, the usage line is the name
    // alone.
    std::string usage = name;
    RegisterBinder(std::move(name), std::move(usage), [run = std::move(run)](const ScriptWords& words, std::string& error) -> Action {
        // Runs when the script is read; nullptr becomes an empty Action, which Parse takes as a
        // refusal.
        if (!ExpectCount(words, 0, error)) return nullptr;
        return run;
    });
}

void ScriptCommands::RegisterBinder(std::string name, std::string usage, Binder binder) {
    _commands[std::move(name)] = Entry{std::move(usage), std::move(binder)};
}

void ScriptCommands::Unregister(const std::string& name) { _commands.erase(name); }

// The pointer leads into the map: adding other commands leaves it valid, unregistering this one
// does not.
const ScriptCommands::Binder* ScriptCommands::Find(const std::string& name) const {
    auto it = _commands.find(name);
    return it == _commands.end() ? nullptr : &it->second.binder;
}

std::string ScriptCommands::Usage(const std::string& name) const {
    auto it = _commands.find(name);
    return it == _commands.end() ? std::string() : it->second.usage;
}

std::vector<std::string> ScriptCommands::UsageLines() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : _commands) out.push_back(entry.usage);
    return out;
}

bool ScriptCommands::ExpectCount(const ScriptWords& words, size_t count, std::string& error) {
    if (words.size() == count) return true;
    if (count == 0) error = fmt::format("takes no arguments, got {}", words.size());
    else error = fmt::format("needs {} argument{}, got {}", count, count == 1 ? "" : "s", words.size());
    return false;
}

std::optional<double> ScriptCommands::Number(const std::string& word, const char* what, double min, double max,
                                             std::string& error) {
    auto v = TextNumbers::ParseDouble(word);
    if (!v) {
        error = fmt::format("{} '{}' is not a number", what, word);
        return std::nullopt;
    }
    // Both bounds are allowed: with a maximum of 86400, "86400" passes and "86401" is refused.
    if (*v < min || *v > max) {
        error = fmt::format("{} '{}' is out of range ({} to {})", what, word, min, max);
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> ScriptCommands::Integer(const std::string& word, const char* what, int64_t min, int64_t max,
                                               std::string& error) {
    auto v = TextNumbers::ParseInt(word);
    if (!v) {
        error = fmt::format("{} '{}' is not a whole number", what, word);
        return std::nullopt;
    }
    if (*v < min || *v > max) {
        error = fmt::format("{} '{}' is out of range ({} to {})", what, word, min, max);
        return std::nullopt;
    }
    return v;
}

std::optional<std::string> ScriptCommands::OneWord(const ScriptWords& words, std::string& error) {
    if (!ExpectCount(words, 1, error)) return std::nullopt;
    // SplitWords yields an empty word only for a quoted "", so this catches a line such as `dump
    // ""`.
    if (words[0].empty()) {
        error = "the argument is empty";
        return std::nullopt;
    }
    return words[0];
}

}  // namespace engine
