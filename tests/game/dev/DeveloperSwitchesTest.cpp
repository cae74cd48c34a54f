/*
 * Checks how the two sets of developer switches store their values and how each handles the marker
 * file that turns the overlay on by default. Both use the same preference keys and the same marker
 * name in the data folder, but they differ in what they read back at start and in when the marker
 * can be written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/dev/DebugProperties.h"
#include "game/dev/DevProperties.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "support/TestRuntime.h"

using game::DebugProperties;
using game::DevProperties;
using game::EDevAnalytics;
using DevSwitchesTest = testing_support::RuntimeTest;

// Uses plain TEST because it needs two runtimes in turn, the second playing the next start on the
// same data folder.
TEST(DeveloperSwitches, BooleansShareKeysButOnlyDevPropertiesLoadsThemAtNextStart) {
    auto dir = testing_support::MakeTempDir();
    std::unique_ptr<engine::IPrefsStore> carried;
    {
        testing_support::TestRuntimeOptions opts;
        opts.dataDir = dir;
        testing_support::TestRuntime rt(opts);
        DebugProperties::UnlimCoins().SetValue(true);
        DevProperties::DevAnalytics().SetValue(EDevAnalytics::ENABLE);
        EXPECT_EQ(rt.runtime().Prefs().GetInt("UnlimCoins", -1), 1);
        // The analytics choice is not stored at all, which is why the second runtime sees DEFAULT
        // again.
        EXPECT_FALSE(rt.runtime().Prefs().HasKey("DevAnalytics"));
        // Keep the store across the "restart".
        auto mem = std::make_unique<engine::MemoryPrefsStore>();
        mem->SetInt("UnlimCoins", rt.runtime().Prefs().GetInt("UnlimCoins", 0));
        carried = std::move(mem);
    }
    testing_support::TestRuntimeOptions opts2;
    opts2.dataDir = dir;
    testing_support::TestRuntime rt2(opts2);
    // The carried store goes in before any switch is read in this runtime. The stored 1 then shows
    // up in DevProperties, while DebugProperties stays false.
    rt2.runtime().SetPrefs(std::move(carried));
    EXPECT_FALSE(DebugProperties::UnlimCoins().Value());
    EXPECT_TRUE(DevProperties::UnlimCoins().Value());
    EXPECT_EQ(DevProperties::DevAnalytics().Value(), EDevAnalytics::DEFAULT);
    testing_support::RemoveDir(dir);
}

TEST_F(DevSwitchesTest, DevMarkerFileIsMadeOnceAndRemovedOnce) {
    auto path = std::filesystem::path(rt->dataDir()) / "devUIbyDefault.bin";
    DevProperties::SetIsEnableByDefault(true);
    DevProperties::SetIsEnableByDefault(true);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(DevProperties::CheckEnableByDefaultFile());
    std::filesystem::remove(path);
    DevProperties::SetIsEnableByDefault(false);  // file already gone: only the flag changes
    EXPECT_FALSE(DevProperties::IsEnableByDefault());
}

// The first call cannot write the file, so it logs an exception, yet the flag is still set.
// CheckEnableByDefaultFile makes the name known; the flag is then turned off and on again so that
// the write happens.
TEST_F(DevSwitchesTest, DebugMarkerWriteBeforeNameIsKnownIsLogged) {
    DebugProperties::SetIsEnableByDefault(true);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "marker file name is not known yet"));
    EXPECT_TRUE(DebugProperties::IsEnableByDefault());
    DebugProperties::CheckEnableByDefaultFile();
    DebugProperties::SetIsEnableByDefault(false);
    DebugProperties::SetIsEnableByDefault(true);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(rt->dataDir()) / "devUIbyDefault.bin"));
}
