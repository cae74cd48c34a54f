/*
 * Checks that a JSON-backed asset is loaded on request, cached after the first success and
 * forgotten with its runtime. A small asset type parses one integer, and the fixture writes good
 * and bad files into a temporary folder set as the asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/screens/AssetSingleton.h"
#include "support/TestRuntime.h"

namespace {

class TuningAsset : public game::AssetSingleton<TuningAsset> {
public:
    int speed = 0;
    // Presence is tested before the lookup because reading a missing key of a const document is
    // undefined. The error text ends up in the log line with the path.
    bool FromJson(const nlohmann::json& document, std::string& error) override {
        if (!document.contains("speed") || !document["speed"].is_number_integer()) {
            error = "speed missing";
            return false;
        }
        speed = document["speed"].get<int>();
        return true;
    }
};

class AssetSingletonTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        dir = testing_support::MakeTempDir("asset-singleton");
        std::filesystem::create_directories(dir + "/Configs");
        Write("Configs/Fast", R"({"speed": 7})");
        Write("Configs/Slow", R"({"speed": 2})");
        Write("Configs/Broken", R"({"pace": 1})");
        rt->runtime().Assets().SetRoot(dir);
    }
    void TearDown() override {
        // The runtime goes before the folder its asset root points to.
        rt.reset();
        testing_support::RemoveDir(dir);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir + "/" + path + ".json") << text; }
    std::string dir;
};

TEST_F(AssetSingletonTest, FirstSuccessfulLoadIsKept) {
    EXPECT_EQ(TuningAsset::Instance(), nullptr);  // no path yet
    EXPECT_EQ(TuningAsset::GetInstance("Configs/Broken"), nullptr);
    EXPECT_TRUE(rt->logs().Contains("path = 'Configs/Broken' -> speed missing"));
    // Failures are not cached: after two of them the next path still loads.
    EXPECT_EQ(TuningAsset::GetInstance("Configs/Missing"), nullptr);

    auto* fast = TuningAsset::GetInstance("Configs/Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->speed, 7);
    // Later paths are ignored once loaded; the parameterless accessor answers the same asset.
    EXPECT_EQ(TuningAsset::GetInstance("Configs/Slow"), fast);
    EXPECT_EQ(TuningAsset::Instance(), fast);
}

TEST_F(AssetSingletonTest, FreshRuntimeStartsEmpty) {
    ASSERT_NE(TuningAsset::GetInstance("Configs/Slow"), nullptr);
    // Released before the new one is made; a plain assignment would build the second runtime while
    // the first still lived.
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    EXPECT_EQ(TuningAsset::Instance(), nullptr);
}

}  // namespace
