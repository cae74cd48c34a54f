/*
 * Turns a play script into a list of bound actions and runs them in order. Load reads the file and
 * hands its text to Parse, which splits each line with SplitWords, finds the command and binds its
 * words, so a mistake on a late line is reported before the first command runs. Run calls the
 * actions until one answers something other than Next, then quits the game however the script came
 * out.
 */
#include "engine/script/ScriptRunner.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::string ScriptError::ToString() const {
    if (line > 0) return fmt::format("{}:{}: {}", file, line, message);
    return fmt::format("{}: {}", file, message);
}

// For example, `tap "Play now" # go` gives the two words `tap` and `Play now`. A carriage return
// counts as blank, so files with Windows line ends split the same way.
bool ScriptRunner::SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        // `#` opens a comment only where a word would begin: `a#b` stays one word, and so does a
        // quoted "#1".
        if (i >= n || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            // There are no escapes: the next quote closes the word, and "" gives an empty one.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            word.assign(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // Without this check `"a"b` would pass as two words, `a` and `b`.
            if (i < n && !blank(line[i])) {
                error = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            size_t start = i;
            while (i < n && !blank(line[i])) ++i;
            word.assign(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<Script> ScriptRunner::Parse(std::string_view text, const std::string& file,
                                          const ScriptCommands& commands, ScriptError& error) {
    Script script;
    script.file = file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from some editors
    int number = 0;
    size_t pos = 0;
    // `<=` lets an empty text, or the empty piece after a final newline, go through once as a
    // blank line. A last line without a newline sets pos past the end, which stops the loop.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++number;

        auto fail = [&](std::string message) {
            error = ScriptError{file, number, std::move(message)};
            return std::nullopt;
        };
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why)) return fail(why);
        if (words.empty()) continue;

        const std::string name = words.front();
        words.erase(words.begin());
        const ScriptCommands::Binder* binder = commands.Find(name);
        if (!binder) return fail(fmt::format("unknown command '{}'", name));
        ScriptCommands::Action action;
        try {
            // A binder that throws is reported like one that refuses: `action` stays empty and the
            // exception's text becomes the reason.
            action = (*binder)(words, why);
        } catch (const std::exception& e) {
            why = e.what();
        }
        // "wait abc" gives "wait: SECONDS 'abc' is not a number; usage: wait SECONDS".
        if (!action) return fail(fmt::format("{}: {}; usage: {}", name, why.empty() ? "bad arguments" : why,
                                             commands.Usage(name)));
        std::string written(line);
        while (!written.empty() && (written.back() == '\r' || written.back() == ' ' || written.back() == '\t'))
            written.pop_back();
        script.steps.push_back(ScriptStep{number, std::move(written), std::move(action)});
    }
    return script;
}

std::optional<Script> ScriptRunner::Load(const std::string& path, const ScriptCommands& commands, ScriptError& error) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    // Passing `ec` keeps this from throwing. A path that does not exist answers false here and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = ScriptError{path, 0, "cannot read the script: it is a folder"};
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ScriptError{path, 0, fmt::format("cannot read the script: {}", std::strerror(errno))};
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, not on `in`, so it passes the check below and
    // parses as a script with no steps.
    buffer << in.rdbuf();
    if (in.bad()) {
        error = ScriptError{path, 0, "cannot read the script"};
        return std::nullopt;
    }
    return Parse(buffer.str(), path, commands, error);
}

ScriptOutcome ScriptRunner::Run(const Script& script, ScriptContext& context) {
    ScriptOutcome outcome;
    for (const ScriptStep& step : script.steps) {
        Log::Info("ScriptRunner -> Run -> line = '{0}' command = '{1}'", step.line, step.text);
        ScriptResult result;
        // An exception becomes a Fail result, so a throwing command still gets its line recorded
        // and the game still quits through QuitCleanly.
        try {
            result = step.action(context);
        } catch (const std::exception& e) {
            result = ScriptResult::Fail(fmt::format("{}:{}: '{}' failed: {}", script.file, step.line, step.text, e.what()));
        } catch (...) {
            result = ScriptResult::Fail(fmt::format("{}:{}: '{}' failed", script.file, step.line, step.text));
        }
        if (result.kind == ScriptResult::Kind::Next) continue;
        outcome.line = step.line;
        outcome.message = result.message;
        if (result.kind == ScriptResult::Kind::Fail) {
            outcome.failed = true;
            Log::Error("ScriptRunner -> Run -> line = '{0}' failed: {1}", step.line, result.message);
        } else if (context.Stopped()) {
            // Tells a run that was cut off (window closed, game quit) from the `quit` command,
            // which leaves the context unstopped and needs no warning.
            Log::Warning("ScriptRunner -> Run -> line = '{0}' ended the script early: {1}", step.line, result.message);
        }
        break;
    }
    QuitCleanly(context.runtime());
    return outcome;
}

void ScriptRunner::QuitCleanly(Runtime& runtime) {
    runtime.Pause(true);
    runtime.Quit();
}

}  // namespace engine
