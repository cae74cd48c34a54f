/*
 * Checks how the data and assets folders are chosen and how a folder is made ready for use. The
 * environment is passed in as a function, so the choice of data folder is tested without touching
 * real variables, while the other tests work on real folders under a temporary one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/app/AppPaths.h"
#include "support/TestRuntime.h"

using engine::AppPaths;
namespace fs = std::filesystem;

namespace {

// Behaves like getenv: null for a missing name, an empty string for one set to nothing. The
// returned pointer refers to the map inside the closure, so it holds only as long as that function
// object lives.
AppPaths::Env EnvOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(AppPaths, DataDirChoice) {
    struct Case {
        std::string explicitDir;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An explicit folder is used as it is, without a subfolder. XDG_DATA_HOME counts only when it
    // is an absolute path; a relative or empty one falls through to HOME, and with neither the
    // result is empty.
    const Case cases[] = {
        {"/given", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/given"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/brindlemoor"},
        {"", {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/brindlemoor"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/brindlemoor"},
        {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/brindlemoor"},
        {"", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AppPaths::DataDir(c.explicitDir, EnvOf(c.env)), c.expected) << c.expected;
}

TEST(AppPaths, EnsureDirMakesParentsAndRefusesAFile) {
    std::string tmp = testing_support::MakeTempDir("brindlemoor-paths");
    std::string error;
    std::string nested = tmp + "/a/b/c";
    EXPECT_TRUE(AppPaths::EnsureDir(nested, error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(AppPaths::EnsureDir(nested, error)) << "an existing folder is fine";

    std::ofstream(tmp + "/file") << "x";
    EXPECT_FALSE(AppPaths::EnsureDir(tmp + "/file", error));
    EXPECT_FALSE(error.empty());
    // A file in the middle of the path blocks the creation of anything below it.
    EXPECT_FALSE(AppPaths::EnsureDir(tmp + "/file/below", error));
    testing_support::RemoveDir(tmp);
}

// Folders are added from the lowest priority up, so each new one must win over the answer before
// it.
TEST(AppPaths, AssetsDirSearchOrder) {
    std::string tmp = testing_support::MakeTempDir("brindlemoor-assets");
    fs::create_directories(tmp + "/build/dev");
    const std::string exe = tmp + "/build/dev";
    EXPECT_EQ(AppPaths::AssetsDir("", exe, "/src/assets"), "/src/assets") << "nothing installed: the source tree";

    fs::create_directories(tmp + "/build/assets");
    EXPECT_EQ(AppPaths::AssetsDir("", exe, "/src/assets"), tmp + "/build/assets") << "one level up";
    // In std::filesystem the parent of a path that ends in a slash is the same folder without the
    // slash, so a plain parent step would stay in build/dev and miss build/assets.
    EXPECT_EQ(AppPaths::AssetsDir("", exe + "/", "/src/assets"), tmp + "/build/assets") << "a trailing slash";

    fs::create_directories(exe + "/assets");
    EXPECT_EQ(AppPaths::AssetsDir("", exe, "/src/assets"), exe + "/assets") << "next to the executable first";
    EXPECT_EQ(AppPaths::AssetsDir("/given", exe, "/src/assets"), "/given");
    testing_support::RemoveDir(tmp);
}

}  // namespace
