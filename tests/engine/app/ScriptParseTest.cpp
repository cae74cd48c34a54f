/*
 * Checks the step that turns script text into a list of commands, before anything is played. Parse
 * splits the text into lines and words, looks up the first word in a ScriptCommands table and lets
 * that command check its own arguments. It gives back a script, or nothing and a ScriptError that
 * holds the file, the line and the reason. No runtime is needed, so a table made on the spot is
 * enough.
 */
#include <gtest/gtest.h>

#include "engine/script/ScriptRunner.h"
#include "support/TestRuntime.h"

using engine::ScriptCommands;
using engine::ScriptError;
using engine::ScriptRunner;

namespace {

TEST(ScriptParse, CommentsBlankLinesQuotesAndLineEndings) {
    ScriptCommands commands;
    ScriptError error;
    const std::string text =
        "\xEF\xBB\xBF# a play script\n"
        "frames 2\r\n"
        "\n"
        "   \t\n"
        "wait 0.5   # half a second\n"
        "dump \"/tmp/with space/state.json\"\n"
        "quit";
    auto script = ScriptRunner::Parse(text, "play.txt", commands, error);
    ASSERT_TRUE(script) << error.ToString();
    ASSERT_EQ(script->steps.size(), 4u);
    std::vector<int> lines;
    for (auto& s : script->steps) lines.push_back(s.line);
    // Steps keep their line in the file, counted from 1 with the skipped lines included, so that
    // later errors point to the right place.
    EXPECT_EQ(lines, (std::vector<int>{2, 5, 6, 7}));
    EXPECT_EQ(script->steps[0].text, "frames 2");

    std::vector<std::string> words;
    std::string why;
    // A quoted part becomes one word with its spaces kept and its quotes removed.
    ASSERT_TRUE(ScriptRunner::SplitWords("tap \"Canvas/Top Bar/Coins\" # x", words, why));
    EXPECT_EQ(words, (std::vector<std::string>{"tap", "Canvas/Top Bar/Coins"}));
}

TEST(ScriptParse, ErrorsNameFileAndLine) {
    struct Case {
        std::string text;
        int line;
        const char* fragment;
    };
    // Lines count from 1, and empty lines and comments count too. The NUL case passes an explicit
    // length, because a string built from the bare literal would end at the first NUL and lose the
    // rest of the line.
    const Case cases[] = {
        {"frames 1\n\njump 3\n", 3, "unknown command 'jump'"},
        {"wait abc", 1, "wait: SECONDS 'abc' is not a number; usage: wait SECONDS"},
        {"wait -1", 1, "out of range"},
        {"wait 1e9", 1, "out of range"},
        {"wait", 1, "needs 1 argument, got 0"},
        {"wait 1 2", 1, "needs 1 argument, got 2"},
        {"frames 1.5", 1, "'1.5' is not a whole number"},
        {"frames -1", 1, "out of range"},
        {"# ok\npause now", 2, "pause: takes no arguments"},
        {"advance-clock -5", 1, "out of range"},
        {"advance-clock nan", 1, "is not a number"},
        {"dump", 1, "dump: needs 1 argument"},
        {"dump \"\"", 1, "the argument is empty"},
        {"expect-scene A B", 1, "needs 1 argument, got 2"},
        {"frames 1\ndump \"unterminated", 2, "unterminated quote"},
        {"dump \"a\"b", 1, "followed by a space"},
        {std::string("frames 1\nfra\0mes 2", 19), 2, "NUL"},
    };
    ScriptCommands commands;
    for (const Case& c : cases) {
        ScriptError error;
        auto script = ScriptRunner::Parse(c.text, "bad.txt", commands, error);
        EXPECT_FALSE(script) << c.fragment;
        EXPECT_EQ(error.line, c.line) << c.fragment;
        std::string shown = error.ToString();
        // rfind with position 0 can match only at the start, so a result of 0 means that the text
        // begins with this prefix.
        EXPECT_EQ(shown.rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.fragment), std::string::npos) << shown;
    }
}

TEST(ScriptParse, UnreadableFileNamesThePath) {
    ScriptCommands commands;
    ScriptError error;
    EXPECT_FALSE(ScriptRunner::Load("/nonexistent/play.txt", commands, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.ToString().rfind("/nonexistent/play.txt: cannot read the script", 0), 0u) << error.ToString();
    // A folder is no empty script.
    const std::string folder = testing_support::MakeTempDir("brindlemoor-script");
    // On Linux a folder can be opened for reading and fails only when read, so without a check of
    // its own it could pass for an empty file.
    EXPECT_FALSE(ScriptRunner::Load(folder, commands, error));
    EXPECT_EQ(error.ToString(), folder + ": cannot read the script: it is a folder");
    testing_support::RemoveDir(folder);
}

TEST(ScriptParse, RegisteredCommandsParseTheirOwnWords) {
    struct Cell {
        int64_t col, row;
    };
    ScriptCommands commands;
    // The first function runs while the script is parsed and turns the words after the command
    // name into a Cell; the second gets that Cell when the step is played. On a bad word the
    // parser fills e and returns nullopt, and the error shown adds the command name in front and
    // the usage text behind.
    commands.Register<Cell>(
        "tap-cell", "tap-cell C R",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<Cell> {
            // The count is checked first because w[0] and w[1] are read without further checks.
            if (!ScriptCommands::ExpectCount(w, 2, e)) return std::nullopt;
            auto c = ScriptCommands::Integer(w[0], "C", 0, 6, e);
            if (!c) return std::nullopt;
            auto r = ScriptCommands::Integer(w[1], "R", 0, 8, e);
            if (!r) return std::nullopt;
            return Cell{*c, *r};
        },
        [](engine::ScriptContext&, const Cell&) { return engine::ScriptResult::Next(); });

    ScriptError error;
    // Both bounds are inclusive: 6 and 8 are accepted, and 7 for C is refused below.
    EXPECT_TRUE(ScriptRunner::Parse("tap-cell 6 8", "t", commands, error)) << error.ToString();
    EXPECT_FALSE(ScriptRunner::Parse("frames 1\ntap-cell 7 0", "t", commands, error));
    EXPECT_EQ(error.ToString(), "t:2: tap-cell: C '7' is out of range (0 to 6); usage: tap-cell C R");

    commands.Unregister("tap-cell");
    EXPECT_FALSE(ScriptRunner::Parse("tap-cell 1 1", "t", commands, error));
    EXPECT_NE(error.message.find("unknown command"), std::string::npos);
}

}  // namespace
