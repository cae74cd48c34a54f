/*
 * Runs the validator program as a child process and checks its exit code and printed text. The
 * code is 0 for clean assets, 1 when problems are found and 2 for a wrong number of arguments.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include "BuildPaths.h"

namespace {

// The validator program sits beside the game's executable in the build folder.
std::string ToolPath() {
    return (std::filesystem::path(BRINDLEMOOR_BINARY).parent_path() / "tools" / "brindlemoor-validate").string();
}

struct Run {
    // Stays -1 when the program could not be started, a value no normal exit code has.
    int code = -1;
    std::string out;
};

Run Validate(const std::string& args) {
    Run r;
    // The shell splits the arguments, so "a b" arrives as two. Error output is joined to normal
    // output and lands in the same text.
    FILE* pipe = popen((ToolPath() + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, which holds an exit code only after a normal exit; a program
    // ended by a signal gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ValidateToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "brindlemoor-validate is not built";
    }
};

TEST_F(ValidateToolTest, ShippedAssetsAreClean) {
    auto r = Validate(BRINDLEMOOR_SOURCE_ASSETS);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("is clean"), std::string::npos);
}

TEST_F(ValidateToolTest, ProblemsAndBadArguments) {
    auto r = Validate(std::string(BRINDLEMOOR_TEST_DATA) + "/config/assets");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("---ValidateConfigsNames---\nНету конфига объектов с именем 'partial'\n"), std::string::npos)
        << r.out;
    for (const char* line : {"'Configs/BalanceConfigs' task '\"d_lost\"' -> reward id 'r_off' has no active bundle",
                             "'Configs/Daily7Config' day '2' -> reward id 'r_off' has no active bundle",
                             "'Configs/Daily7Config' day '3' -> reward id '' has no active bundle"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // The valid entry must not be mentioned, only the faulty ones.
    EXPECT_EQ(r.out.find("d_ok"), std::string::npos);
    EXPECT_EQ(Validate("").code, 2);
    EXPECT_EQ(Validate("a b").code, 2);
}

}  // namespace
