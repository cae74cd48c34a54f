// The sprite atlases: lazy loading, the ".spriteatlas" cut, the upgrade icon fallbacks, the missing
// atlas line, and the shipped asset naming real catalogues.
#include <gtest/gtest.h>

#include <fstream>

#include "game/screens/SpriteDataConfigs.h"
#include "support/TestRuntime.h"

namespace {

using game::SpriteDataConfigs;

// Gives each test a private asset folder holding two small atlas files, with a runtime that reads
// from it, so the expected sprite names depend only on the JSON written in SetUp.
class SpriteDataConfigsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder and both atlas files are written before the runtime is built, because the
        // runtime receives the path through its options.
        assets = testing_support::MakeTempDir("sprite-atlas-test");
        std::filesystem::create_directories(assets + "/Atlases");
        std::ofstream(assets + "/Atlases/Upgrades.json")
            << R"({"sprites": {"up_0_0": {}, "up_0_3": {}, "up_5_1": {}, "quest_dog": {}}})";
        std::ofstream(assets + "/Atlases/Objects.json") << R"({"sprites": {"wood01": {}}})";
        testing_support::TestRuntimeOptions options;
        options.assetsDir = assets;
        rt = std::make_unique<testing_support::TestRuntime>(options);
    }
    void TearDown() override {
        // The runtime is destroyed before its asset folder is deleted, so nothing it still owns
        // can outlive the files.
        rt.reset();
        testing_support::RemoveDir(assets);
    }
    // Returns the object by value even when parsing fails. The check is an EXPECT because gtest's
    // ASSERT macros need a function returning void.
    SpriteDataConfigs Configs(const std::string& doc) {
        SpriteDataConfigs configs;
        std::string error;
        EXPECT_TRUE(configs.FromJson(nlohmann::json::parse(doc), error)) << error;
        return configs;
    }
    std::string assets;
    std::unique_ptr<testing_support::TestRuntime> rt;
};

TEST_F(SpriteDataConfigsTest, UpgradeIconsFallBackToLocationZeroThenToTheFirstIcon) {
    auto configs = Configs(R"({"upgradesIcons": "Atlases/Upgrades"})");
    struct Case {
        int location, upgrade;
        const char* sprite;
    };
    // Location 5 has its own icon only for upgrade 1. Upgrade 3 has no up_5_3 and takes up_0_3;
    // upgrade 4 has neither up_5_4 nor up_0_4 and ends at up_0_0.
    for (const Case& c : {Case{5, 1, "up_5_1"}, Case{5, 3, "up_0_3"}, Case{5, 4, "up_0_0"}, Case{0, 3, "up_0_3"}}) {
        SCOPED_TRACE(std::to_string(c.location) + "," + std::to_string(c.upgrade));
        EXPECT_EQ(configs.GetUpgradeIcon(c.location, c.upgrade), c.sprite);
    }
    EXPECT_EQ(configs.GetSideQuestIcon("quest_dog"), "quest_dog");
    EXPECT_EQ(configs.GetSideQuestIcon("quest_cat"), "") << "a missing sprite is none, silently";
    EXPECT_FALSE(rt->logs().Contains("GetSprite"));
}

TEST_F(SpriteDataConfigsTest, AnAtlasPathWithItsFileExtensionLoadsTheSameAtlas) {
    auto configs = Configs(R"({"objectsIcons": "Atlases/Objects.spriteatlas", "upgradesIcons": "Atlases/Upgrades"})");
    EXPECT_EQ(configs.GetObjectSprite("wood01"), "wood01");
    // An ASSERT, since the next line dereferences the atlas pointer.
    ASSERT_NE(configs._objectsIcons.GetSpriteAtlas(), nullptr);
    EXPECT_EQ(configs._objectsIcons.GetSpriteAtlas()->name, "Objects");
    EXPECT_EQ(configs._objectsIcons.GetSpriteAtlas(), configs._objectsIcons.GetSpriteAtlas()) << "loaded once";
}

TEST_F(SpriteDataConfigsTest, AMissingAtlasIsLoggedOnEveryRequest) {
    auto configs = Configs(R"({"objectsIcons": "Atlases/Nowhere"})");
    EXPECT_EQ(configs.GetObjectSprite("wood01"), "");
    EXPECT_EQ(configs.GetObjectSprite("wood01"), "");
    // Two requests must give two lines, so the failure is neither remembered nor logged just once.
    EXPECT_EQ(rt->logs().Count("GetSprite spriteAtlas is null wood01"), 2);
    // The document names no atlas for languages at all; that ends in the same empty result and log
    // line as a path that leads nowhere.
    EXPECT_EQ(configs.GetLanguageIcon(game::ELanguage::English), "");
    EXPECT_TRUE(rt->logs().Contains("GetSprite spriteAtlas is null lang_English"));
}

TEST_F(SpriteDataConfigsTest, BadDocumentsAreRefusedWithTheirReason) {
    struct Case {
        const char* doc;
        const char* error;
    };
    // The cases fail at different depths: the root is an array, a path is a number, and a map key
    // is not an index. The reason is matched as a substring, so text around it may change.
    for (const Case& c : {Case{R"([1])", "no object"}, Case{R"({"objectsIcons": 3})", "'objectsIcons' is no text"},
                          Case{R"({"locationNarrativesAtlases": {"x": "A"}})", "key 'x' is no location index"}}) {
        SpriteDataConfigs configs;
        std::string error;
        EXPECT_FALSE(configs.FromJson(nlohmann::json::parse(c.doc), error)) << c.doc;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Runs without the fixture, so default runtime options apply and the names come from the real
// assets instead of the temporary folder.
TEST(SpriteDataConfigsAssetTest, TheShippedAssetNamesTheGamesCatalogues) {
    testing_support::TestRuntime rt;
    auto* configs = SpriteDataConfigs::Instance();
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->GetObjectSprite("ac_foodhouse01"), "ac_foodhouse01");
    EXPECT_EQ(configs->GetUpgradeIcon(1, 2), "up_1_2");
    EXPECT_EQ(configs->GetLanguageIcon(game::ELanguage::Spanish), "lang_Spanish");
    EXPECT_FALSE(rt.logs().Contains("GetSprite spriteAtlas is null"));
}

}  // namespace
