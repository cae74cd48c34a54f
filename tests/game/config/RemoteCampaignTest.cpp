/*
 * Checks how a campaign text selects a table of overriding config values. RemoteConfigCampaigns
 * parses the tables, stores the raw text in the preferences and looks for a table name inside it;
 * CampaignsModel holds the tables and does its own lookup by name. SetValues and SetCampaign may
 * come in either order, because loading a table matches the stored text again.
 * RemoteConfigController asks the selected campaign before its own values.
 */
#include <gtest/gtest.h>

#include "game/config/CampaignsModel.h"
#include "game/config/RemoteConfigCampaigns.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/PrefsManager.h"
#include "support/TestRuntime.h"

using game::EPrefsKey;
using game::ERemoteConfigKey;
using game::PrefsManager;
using game::RemoteConfigCampaigns;

class RemoteCampaignTest : public testing_support::RuntimeTest {};

TEST_F(RemoteCampaignTest, TheFirstTableNameInsideTheTextIsSelected) {
    RemoteConfigCampaigns campaigns;
    campaigns.SetValues(R"({"spring": {"start_coins_count": "500"}, "summer": {"start_coins_count": "700"}})");
    // Matching ignores case and needs the whole table name inside the text, so "sum" selects
    // nothing. "Spring-Summer" holds both names and the first in the table wins.
    struct Case {
        const char* text;
        const char* selected;
    } cases[] = {
        {"fb_summer_2024", "summer"}, {"Spring-Summer", "spring"}, {"SUMMER", "summer"},
        {"autumn", ""},               {"", ""},                    {"sum", ""},
    };
    for (auto& c : cases) {
        campaigns.SetCampaign(c.text);
        EXPECT_EQ(campaigns.CurrentCampaignId(), c.selected) << c.text;
        EXPECT_EQ(campaigns.IsActive(), *c.selected != 0) << c.text;
        // The raw text is stored, matched or not.
        EXPECT_EQ(PrefsManager::GetString(EPrefsKey::ads_campaign), c.text);
    }
    // In this message "Real Campaign" is the matched table name, empty without a match, and "New
    // Campaign" is the raw text.
    EXPECT_TRUE(rt->logs().Contains("RemoteConfigCampaigns -> SetCampaign. Real Campaign = , New Campaign = autumn"));
    EXPECT_TRUE(rt->logs().Contains("RemoteConfigCampaigns -> SetCampaign. Real Campaign = summer, New Campaign = fb_summer_2024"));
}

TEST_F(RemoteCampaignTest, ExactNamesWinForTheValuesAndForeignKeysAreDropped) {
    game::CampaignsModel model;
    game::RemoteConfigDictionary a, b;
    a[ERemoteConfigKey::bubble_level] = game::RemoteConfigItem("1");
    b[ERemoteConfigKey::bubble_level] = game::RemoteConfigItem("2");
    ASSERT_TRUE(model.Add("ab", a));
    ASSERT_TRUE(model.Add("abc", b));
    EXPECT_FALSE(model.Add("ab", b));
    // "ab" comes earlier and is contained in "abc", yet the exact name wins. "xabcx" has no exact
    // match and falls to the first contained name, "ab".
    EXPECT_EQ(model.GetRemoteConfig("abc")->at(ERemoteConfigKey::bubble_level).StringValue(), "2");
    EXPECT_EQ(model.GetRemoteConfig("xabcx")->at(ERemoteConfigKey::bubble_level).StringValue(), "1");
    EXPECT_EQ(model.GetRemoteConfig("zz"), nullptr);

    RemoteConfigCampaigns campaigns;
    // The unknown key is dropped from its table, and the table with an empty name is dropped as a
    // whole.
    campaigns.SetValues(R"({"spring": {"bubble_level": "2", "no_such_key": "9"}, "": {"bubble_level": "5"}})");
    EXPECT_EQ(campaigns.Campaigns().Count(), 1u);
    campaigns.SetCampaign("spring");
    int v = -1;
    EXPECT_TRUE(campaigns.TryGetValue<int>(ERemoteConfigKey::bubble_level, v));
    EXPECT_EQ(v, 2);
    // The preset -1 shows that a failed read overwrites the output with 0, so callers cannot keep
    // a default in it.
    v = -1;
    EXPECT_FALSE(campaigns.TryGetValue<int>(ERemoteConfigKey::start_coins_count, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(campaigns.CurrentCampaign()->size(), 1u);
}

TEST_F(RemoteCampaignTest, BadTablesKeepWhatTheyCan) {
    RemoteConfigCampaigns campaigns;
    campaigns.SetValues(R"({"spring": {"bubble_level": "2"}})");
    // Text that does not parse, or parses to null, leaves the earlier tables in place.
    campaigns.SetValues("{broken");
    EXPECT_EQ(campaigns.Campaigns().Count(), 1u);  // left as it was
    campaigns.SetValues("null");
    EXPECT_EQ(campaigns.Campaigns().Count(), 1u);
    // A body that is not an object ends the load; what came before it stays.
    campaigns.SetValues(R"({"summer": {"bubble_level": "3"}, "winter": 5, "autumn": {}})");
    EXPECT_TRUE(campaigns.Campaigns().Contains("summer"));
    // Once the text parses to an object, the new tables replace the old ones instead of being
    // added to them.
    EXPECT_FALSE(campaigns.Campaigns().Contains("spring"));
    EXPECT_FALSE(campaigns.Campaigns().Contains("autumn"));
    EXPECT_GE(rt->logs().CountLevel(engine::LogLevel::Exception), 2);
}

TEST_F(RemoteCampaignTest, AReloadedTableReselectsTheStoredCampaign) {
    RemoteConfigCampaigns campaigns;
    // The text matches nothing yet but is stored, which lets the later SetValues select "spring".
    campaigns.SetCampaign("promo_spring");
    EXPECT_FALSE(campaigns.IsActive());  // the table was empty
    campaigns.SetValues(R"({"spring": {"bubble_level": "2"}})");
    EXPECT_EQ(campaigns.CurrentCampaignId(), "spring");
    EXPECT_TRUE(campaigns.IsActive());
}

TEST_F(RemoteCampaignTest, AnActiveCampaignIsAskedFirstByEveryRead) {
    auto& config = game::RemoteConfigController::RemoteConfig_();
    config.SetValue(ERemoteConfigKey::bubble_level, "4", true);
    config.SetValue(ERemoteConfigKey::start_coins_count, "100", true);
    auto& campaigns = game::RemoteConfigController::RemoteConfigCampaigns_();
    campaigns.SetValues(R"({"spring": {"bubble_level": "9"}})");
    // Loading the tables alone changes nothing; the override starts when a campaign is selected.
    EXPECT_EQ(game::RemoteConfigController::GetValue<int>(ERemoteConfigKey::bubble_level, 0), 4);
    game::RemoteConfigController::SetCampaign("ua_spring");
    EXPECT_EQ(game::RemoteConfigController::GetValue<int>(ERemoteConfigKey::bubble_level, 0), 9);
    EXPECT_TRUE(rt->logs().Contains("RemoteConfigController -> GetValue from campaign = spring -> bubble_level = 9"));
    // A key the campaign does not hold falls through to the remote value.
    EXPECT_EQ(game::RemoteConfigController::GetValue<int>(ERemoteConfigKey::start_coins_count, 0), 100);
    // The text read straight from the asset ignores campaigns.
    EXPECT_EQ(config.GetValue<int>(ERemoteConfigKey::bubble_level, 0), 4);
}
