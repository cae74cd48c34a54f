// The location view through the real executable, headless: a first launch shows location 1; from a
// save one step before the end of location 1 the last quest is completed, the end popup opens, its
// button brings location 2, which stays over a restart; location 8 finished shows the end-of-all
// panel. The screens are compared with their references.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "e2e/ExecutableFixture.h"
#include "e2e/StoredValues.h"
#include "engine/render/Bitmap.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using e2e::ReadFile;
using nlohmann::json;

class LocationFlowTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }

    e2e::RunResult Play(const std::string& play) {
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "3", "--script", Script(play)});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return r;
    }
    json Dump(const std::string& name) { return json::parse(ReadFile(dir + "/" + name + ".json"), nullptr, false); }
    std::string DumpLine(const std::string& name) { return "dump " + dir + "/" + name + ".json\n"; }
    std::string ShotLine(const std::string& name) { return "screenshot " + dir + "/" + name + ".png\n"; }
    ::testing::AssertionResult Looks(const std::string& name, const std::string& reference) {
        auto bitmap = engine::Bitmap::LoadFile(dir + "/" + name + ".png");
        if (!bitmap) return ::testing::AssertionFailure() << "no screenshot " << name;
        return screens_test::MatchesReferenceScreen(*bitmap, reference);
    }

    template <class Edit>
    void EditSave(Edit edit) {
        e2e::EditSave(Data(), edit);
    }
    static void SetLocation(json& doc, int index, const std::vector<int>& slots) { e2e::SetLocation(doc, index, slots); }
};

TEST_F(LocationFlowTest, TheLastQuestOfLocationOneOpensTheEndPopupWhoseButtonBringsLocationTwo) {
    // A first launch: location 1, fresh.
    // Anna's first line is tapped away first, as a player would.
    Play("menu-play\ndismiss-dialogues\nwait 1\n" + DumpLine("fresh") + ShotLine("fresh"));
    json fresh = Dump("fresh");
    EXPECT_EQ(fresh["view"], "location");
    EXPECT_EQ(fresh["location"]["index"], 1);
    EXPECT_EQ(fresh["location"]["states"], json::parse("[0,0,0,0,0]"));
    EXPECT_EQ(fresh["location"]["template"], "LocationUpgrades/LocationUpgrades1");
    EXPECT_TRUE(Looks("fresh", "location1_fresh"));

    // One step before the end, with the last quest's stone and shears on the field's empty row.
    EditSave([](json& doc) {
        SetLocation(doc, 1, {4, 4, 4, 4, 3});
        doc["f"]["cls"].push_back({{"id", "stone02"}, {"t", "stone"}, {"ot", 0}, {"c", 0}, {"r", 1}});
        doc["f"]["cls"].push_back({{"id", "st03_shears"}, {"t", "cutters"}, {"ot", 0}, {"c", 1}, {"r", 1}});
    });
    // The end question is answered yes: Tom and Anna speak, then the end popup opens.
    Play("menu-play\nview location\ncomplete-location-quest Fourth\nwait 5\nexpect-dialogue ShownL1Anna9\n"
         "dismiss-dialogues yes\nwait 2\n" + DumpLine("finished") +
         ShotLine("finished") + "tap-button OpenButton\nwait 4\nmenu-play\n" + DumpLine("next"));
    json finished = Dump("finished");
    EXPECT_EQ(finished["location"]["states"], json::parse("[4,4,4,4,4]"));
    ASSERT_EQ(finished["popups"].size(), 1u);
    EXPECT_EQ(finished["popups"][0]["name"], "UILocationEndScreen");
    EXPECT_EQ(finished["popups"][0]["location"], 1);
    EXPECT_FALSE(finished["popups"][0]["canClose"].get<bool>());
    EXPECT_TRUE(Looks("finished", "location1_end_popup"));
    json next = Dump("next");
    EXPECT_EQ(next["view"], "location");
    EXPECT_EQ(next["location"]["index"], 2);
    EXPECT_EQ(next["location"]["slots"], json::parse("[0,0,0,0,0]"));
    EXPECT_EQ(next["location"]["template"], "LocationUpgrades/LocationUpgrades2");
    EXPECT_EQ(next["popups"], json::array());

    // Kept over a restart.
    Play("menu-play\n" + DumpLine("again"));
    json again = Dump("again");
    EXPECT_EQ(again["location"]["index"], 2);
    EXPECT_EQ(again["location"]["slots"], json::parse("[0,0,0,0,0]"));
}

TEST_F(LocationFlowTest, TheLastLocationFinishedShowsTheEndOfAllPanel) {
    Play("menu-play\n");
    EditSave([](json& doc) { SetLocation(doc, 8, {4, 4, 4, 4, 4}); });
    Play("menu-play\nview location\nwait 2\n" + DumpLine("last") + ShotLine("last"));
    json last = Dump("last");
    EXPECT_EQ(last["location"]["index"], 8);
    EXPECT_EQ(last["location"]["states"], json::parse("[4,4,4,4,4]"));
    EXPECT_EQ(last["popups"], json::array());
    EXPECT_TRUE(Looks("last", "location8_end_of_all"));
}

}  // namespace
