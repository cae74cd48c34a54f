// A new player's first tutorial steps through the executable, headless: the location screen marks
// the first line, the field reports the dog's step, the player merges where the merge finger shows
// and uses the generator where the click finger points; every restart finds the same step again
// and a done step's line is not said again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ReadFile;

class TutorialFlowTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    // Plays from launch to the field, then `play`, and answers the dump taken at the end.
    nlohmann::json Play(const std::string& play, std::string* log = nullptr) {
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "3", "--script",
                       Script("menu-play\ndismiss-dialogues\nview field\nwait 0.5\ndismiss-dialogues\n" + play + "dump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        if (log) *log = r.err;
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
    // The finger of that kind in a dump, null without one.
    static nlohmann::json Finger(const nlohmann::json& doc, const std::string& kind) {
        for (auto& f : doc["tutorialFingers"])
            if (f["kind"] == kind) return f;
        return nullptr;
    }
    // The tutorial reports in the analytics file, in order.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        std::ifstream in(Data() + "/analytics_events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || event["name"] != "tutorial") continue;
            for (auto& p : event["params"])
                if (p["key"] == "step_name") out.push_back(p["value"]);
        }
        return out;
    }
    int dumps = 0;
};

TEST_F(TutorialFlowTest, TheFirstMergesAndTheGeneratorFollowTheFingers) {
    // The idle hint finds its pair after a few seconds; the merge finger follows it.
    auto doc = Play("wait 5\ndismiss-dialogues\n");
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["tutorialStep"], "S1_merge1");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1_s1_dog"}));

    for (const char* next : {"S1_merge2", "S1_merge3", "S2_q1_gen1"}) {
        SCOPED_TRACE(next);
        const auto merge = Finger(doc, "merge");
        ASSERT_TRUE(merge.is_object()) << doc["tutorialFingers"];
        const auto& cells = merge["cells"];
        ASSERT_EQ(cells.size(), 2u);
        const std::string drag = "drag " + cells[0][0].dump() + " " + cells[0][1].dump() + " " + cells[1][0].dump() +
                                 " " + cells[1][1].dump() + "\n";
        doc = Play("wait 5\ndismiss-dialogues\n" + drag + "wait 1\ndismiss-dialogues\nwait 4\n");
        EXPECT_EQ(doc["tutorialStep"], next);
    }

    // The click finger points at the toolbox: select it, then use it.
    const auto click = Finger(doc, "cell");
    ASSERT_TRUE(click.is_object()) << doc["tutorialFingers"];
    const std::string cell = click["cells"][0][0].dump() + " " + click["cells"][0][1].dump();
    bool toolbox = false;
    for (auto& o : doc["field"])
        if (o["id"] == "toolbox04" && o["col"] == click["cells"][0][0] && o["row"] == click["cells"][0][1]) toolbox = true;
    EXPECT_TRUE(toolbox);
    doc = Play("wait 2\ndismiss-dialogues\ntap-cell " + cell + "\ntap-cell " + cell + "\nwait 1\n");
    EXPECT_EQ(doc["tutorialStep"], "S2_q1_merge1");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1_s1_dog", "1_s1_merge1", "1_s1_merge2", "1_s1_merge3",
                                                   "2_s2_q1_gen1"}));

    // After a restart the same step is current; its line comes again, the done step's does not.
    std::string log;
    doc = Play("wait 2\n", &log);
    EXPECT_EQ(doc["tutorialStep"], "S2_q1_merge1");
    EXPECT_NE(log.find("member = 'ShowNarrativeTutorial_Step2_02'"), std::string::npos);
    EXPECT_EQ(log.find("member = 'ShowNarrativeTutorial_Step2_01'"), std::string::npos);
    EXPECT_EQ(log.find("member = 'ShowL1Dog1'"), std::string::npos);
}

TEST_F(TutorialFlowTest, FinishingTheTutorialByDeveloperActionLeavesTheBackpackStep) {
    auto doc = Play("wait 1\ndev-action tutorial-finish-all\nwait 1\n");
    EXPECT_EQ(doc["tutorialStep"], "S11_backpack");
    EXPECT_EQ(doc["tutorialFingers"], nlohmann::json::array());
}

}  // namespace
