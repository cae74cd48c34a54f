// A new player on the real field screen, headless through the executable: how the screen looks at
// the start, after a merge and with a quest's popup open; and the first location quest made ready
// by merging and tapping the generator over several restarts, then completed in the location view.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "e2e/ExecutableFixture.h"
#include "engine/render/Bitmap.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using e2e::ReadFile;

constexpr const char* kQuestCard =
    "FieldScreen/Canvas/SafeArea/QuestStripPlace/QuestPanel/Viewport/Content/Quest_q1_0_0/QuestButton";

class GameScreenTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }

    e2e::RunResult Play(const std::string& play) {
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "1", "--script", Script(play)});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return r;
    }
    nlohmann::json PlayAndDump(const std::string& play) {
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        Play(play + "dump " + dump + "\n");
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
    ::testing::AssertionResult Looks(const std::string& shot, const std::string& reference) {
        auto bitmap = engine::Bitmap::LoadFile(shot);
        if (!bitmap) return ::testing::AssertionFailure() << "no screenshot " << shot;
        return screens_test::MatchesReferenceScreen(*bitmap, reference);
    }
    int dumps = 0;
};

nlohmann::json At(const nlohmann::json& doc, int c, int r) {
    for (auto& o : doc["field"])
        if (o["col"] == c && o["row"] == r) return o;
    return nullptr;
}

// A wt01 the generator made, other than the one on (5, 6); (-1, -1) when there is none.
std::pair<int, int> NewScrewdriver(const nlohmann::json& doc) {
    for (auto& o : doc["field"])
        if (o["id"] == "wt01_screwdriver" && o["available"] == true && !(o["col"] == 5 && o["row"] == 6))
            return {o["col"].get<int>(), o["row"].get<int>()};
    return {-1, -1};
}

TEST_F(GameScreenTest, TheFieldScreenAtStartAfterAMergeAndWithAQuestPopup) {
    const std::string start = dir + "/start.png", merged = dir + "/merged.png", popup = dir + "/popup.png";
    Play("menu-play\nview field\nwait 0.5\ndismiss-dialogues\nscreenshot " + start + "\n" +
         "drag 2 4 4 4\nwait 1\nscreenshot " + merged + "\n" +
         "tap " + kQuestCard + "\nwait 1\nscreenshot " + popup + "\n");
    EXPECT_TRUE(Looks(start, "game_start"));
    EXPECT_TRUE(Looks(merged, "game_after_merge"));
    EXPECT_TRUE(Looks(popup, "game_quest_popup"));
}

TEST_F(GameScreenTest, ButtonsTappedByNameOpenAndCloseTheQuestPopup) {
    const std::string open = dir + "/open.json", closed = dir + "/closed.json";
    Play("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ntap-button QuestButton\nwait 1\ndump " + open + "\ntap-button Close\nwait 1\ndump " + closed + "\n");
    const auto popups = nlohmann::json::parse(ReadFile(open), nullptr, false)["popups"];
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["name"], "UIQuestScreen");
    EXPECT_EQ(popups[0]["state"], "OPEN");
    EXPECT_TRUE(popups[0]["canClose"].get<bool>());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(closed), nullptr, false)["popups"], nlohmann::json::array());
}

TEST_F(GameScreenTest, ANewPlayerMakesTheFirstQuestReadyAndCompletesItInTheLocation) {
    auto fresh = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    ASSERT_TRUE(fresh.is_object());
    ASSERT_EQ(fresh["quests"].size(), 1u);
    EXPECT_EQ(fresh["quests"][0]["id"], "q1_0_0");
    EXPECT_EQ(fresh["quests"][0]["ready"], false);
    const int energy = fresh["wallet"]["energy"];

    // Two screwdrivers make a spatula; the toolbox gives more screwdrivers for energy.
    auto played = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ndrag 2 4 4 4\ntap-cell 3 4\ntap-cell 3 4\nframes 5\n");
    ASSERT_EQ(At(played, 4, 4)["id"], "wt02_spatula");
    EXPECT_LT(played["wallet"]["energy"].get<int>(), energy);
    std::pair<int, int> screwdriver = NewScrewdriver(played);
    for (int taps = 0; screwdriver.first < 0 && taps < 6; ++taps) {
        played = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ntap-cell 3 4\ntap-cell 3 4\nframes 5\n");
        screwdriver = NewScrewdriver(played);
    }
    ASSERT_GE(screwdriver.first, 0) << "the generator never made a screwdriver";

    // A second spatula, then the trowel the first quest asks for.
    const std::string c = std::to_string(screwdriver.first), r = std::to_string(screwdriver.second);
    auto ready = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ndrag 5 6 " + c + " " + r + "\ndrag 4 4 " + c + " " + r + "\nwait 2\n");
    EXPECT_EQ(At(ready, screwdriver.first, screwdriver.second)["id"], "wt03_trowel");
    EXPECT_EQ(ready["quests"][0]["ready"], true);

    // Its card moves the view down to the location with the slot's quest open; Complete renovates
    // the slot, and its objects change on screen.
    const std::string asked = dir + "/asked.json", done = dir + "/done.json";
    Play("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ntap " + std::string(kQuestCard) + "\nwait 2\nexpect-view location\ndump " + asked +
         "\ntap-button CompleteButton\nwait 3\ndump " + done +
         "\nexpect-dialogue ShownL1Anna4\ndismiss-dialogues\nwait 1\nscreenshot " + dir + "/first_quest.png\n");
    auto open = nlohmann::json::parse(ReadFile(asked), nullptr, false);
    ASSERT_EQ(open["popups"].size(), 1u);
    EXPECT_EQ(open["popups"][0]["name"], "UIQuestScreen");
    EXPECT_EQ(open["location"]["states"], nlohmann::json::parse("[0,0,0,0,0]"));
    auto completed = nlohmann::json::parse(ReadFile(done), nullptr, false);
    EXPECT_EQ(completed["view"], "location");
    EXPECT_EQ(completed["location"]["slots"], nlohmann::json::parse("[1,0,0,0,0]"));
    EXPECT_EQ(completed["location"]["states"], nlohmann::json::parse("[1,0,0,0,0]"));
    EXPECT_EQ(At(completed, screwdriver.first, screwdriver.second), nullptr);
    EXPECT_TRUE(Looks(dir + "/first_quest.png", "location1_first_quest"));

    // Quit and start again: the menu waits for Play, the field comes first, the slot stays done.
    auto again = PlayAndDump("menu-play\nexpect-view field\nview location\n");
    EXPECT_EQ(again["location"]["slots"], completed["location"]["slots"]);
    EXPECT_EQ(again["location"]["states"], completed["location"]["states"]);
    EXPECT_EQ(again["quests"], completed["quests"]);
    EXPECT_EQ(again["wallet"]["coins"], completed["wallet"]["coins"]);
}

}  // namespace
