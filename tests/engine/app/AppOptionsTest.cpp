/*
 * Checks how a list of command-line words, without the program name, becomes either options to run
 * with or an exit code with a message. An unset exitCode means the options can be used; a set one
 * means the program should end, with success for help and with kExitBadArguments for a word that
 * cannot be accepted.
 */
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

using engine::AppOptionsParser;

namespace {

TEST(AppOptions, DefaultsWithNoArguments) {
    auto r = AppOptionsParser::Parse({});
    ASSERT_FALSE(r.exitCode);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FLOAT_EQ(r.options.dt, 1.f / 60.f);
    EXPECT_TRUE(r.options.dataDir.empty());
    EXPECT_TRUE(r.options.script.empty());
    EXPECT_FALSE(r.options.seed);
}

TEST(AppOptions, EveryOptionIsRead) {
    auto r = AppOptionsParser::Parse({"--headless", "--data-dir", "/d", "--assets", "/a", "--dt", "0.25", "--script",
                                      "play.txt", "--seed", "18446744073709551615", "--scene", "DevDemo"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_EQ(r.options.scene, "DevDemo");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/d");
    EXPECT_EQ(r.options.assetsDir, "/a");
    EXPECT_FLOAT_EQ(r.options.dt, 0.25f);
    EXPECT_EQ(r.options.script, "play.txt");
    // The largest 64-bit value fits, while one more is refused in the table below. Comparing the
    // optional itself also fails when no seed was stored.
    EXPECT_EQ(r.options.seed, UINT64_MAX);
}

// The second --dt replaces the first, so 0.5 is dropped and +1e-2 reads as 0.01.
TEST(AppOptions, LaterValueWinsAndSignedNumbersRead) {
    auto r = AppOptionsParser::Parse({"--dt", "0.5", "--dt", "+1e-2", "--seed", "+3"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_FLOAT_EQ(r.options.dt, 0.01f);
    EXPECT_EQ(r.options.seed, 3u);
}

TEST(AppOptions, HelpEndsWithSuccessAndListsScriptCommands) {
    auto r = AppOptionsParser::Parse({"--headless", "--help"});
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, engine::kExitSuccess);
    for (const char* fragment : {"--data-dir DIR", "--dt SECONDS", "advance-clock MINUTES", "expect-scene NAME"})
        EXPECT_NE(r.message.find(fragment), std::string::npos) << fragment;
}

TEST(AppOptions, BadArgumentsEndWithCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // An option name is not taken as the value of the option before it, so '--seed --headless'
    // lacks a value, but '-0.1' is taken and then fails on its range. An empty value counts as
    // missing. '--help' does not end the reading: a bad word after it still decides the result.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"-x"}, "unknown option '-x'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--headless", "--dt"}, "'--dt' needs a value"},
        {{"--script"}, "'--script' needs a value"},
        {{"--scene"}, "'--scene' needs a value"},
        {{"--seed", "--headless"}, "'--seed' needs a value"},
        {{"--data-dir", ""}, "'--data-dir' needs a value"},
        {{"--dt", "abc"}, "'abc' is not a number"},
        {{"--dt", "0.5s"}, "'0.5s' is not a number"},
        {{"--dt", "nan"}, "'nan' is not a number"},
        {{"--dt", "inf"}, "'inf' is not a number"},
        {{"--dt", "0"}, "out of range"},
        {{"--dt", "-0.1"}, "out of range"},
        {{"--dt", "5"}, "out of range"},
        {{"--seed", "-1"}, "'-1' is not a whole number"},
        {{"--seed", "1.5"}, "'1.5' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "is not a whole number"},
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        auto r = AppOptionsParser::Parse(c.args);
        // Guards the dereference below; a failure here ends the whole test, not just this case.
        ASSERT_TRUE(r.exitCode) << c.fragment;
        EXPECT_EQ(*r.exitCode, engine::kExitBadArguments) << c.fragment;
        EXPECT_NE(r.message.find(c.fragment), std::string::npos) << "got: " << r.message;
    }
}

}  // namespace
