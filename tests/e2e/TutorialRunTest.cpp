// A new player's first session through the executable, headless: from the first launch on the
// location screen through the tutorial's steps, doing at each step what its finger, its quest or
// its popup shows, as a player would, one short play and a restart at a time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/ExecutableFixture.h"
#include "BuildPaths.h"

namespace {

using e2e::ReadFile;
using nlohmann::json;

constexpr const char* kQuestCards = "FieldScreen/Canvas/SafeArea/QuestStripPlace/QuestPanel/Viewport/Content/";

class TutorialRunTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    // Plays from launch to the field, then `play`, and answers the dump taken at the end.
    json Play(const std::string& play, std::string* log = nullptr) {
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "5", "--script",
                       Script("menu-play\ndismiss-dialogues\nview field\nwait 0.5\ndismiss-dialogues\n" + play +
                              "dismiss-dialogues\ndump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << play << "\n" << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        if (log) *log = r.err;
        return json::parse(ReadFile(dump), nullptr, false);
    }
    static json Finger(const json& doc, const std::string& kind) {
        for (auto& f : doc["tutorialFingers"])
            if (f["kind"] == kind) return f;
        return nullptr;
    }
    static std::string Cell(const json& cell) { return cell[0].dump() + " " + cell[1].dump(); }
    static json Object(const json& doc, const std::string& id) {
        for (auto& o : doc["field"])
            if (o["id"] == id) return o;
        return nullptr;
    }
    // The tutorial's reports in the analytics file, in order.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        std::ifstream in(Data() + "/analytics_events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = json::parse(line, nullptr, false);
            if (!event.is_object() || event["name"] != "tutorial") continue;
            for (auto& p : event["params"])
                if (p["key"] == "step_name") out.push_back(p["value"]);
        }
        return out;
    }

    // The shipped default balance's quests and objects by id.
    void SetUp() override {
        ExecutableTest::SetUp();
        const auto balance = json::parse(ReadFile(std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Balances/default.json"));
        for (auto& q : balance["Quests"]["DEFAULT"]["Quests"]) quests[q["id"]] = q;
        for (auto& o : balance["Objects"]["DEFAULT"]["Objects"]) objects[o["id"]] = o;
    }
    // A drag that merges two equal objects towards what the quest asks for (the highest first),
    // empty when the field holds no such pair.
    std::string MergeTowards(const json& doc, const std::string& want) const {
        if (!objects.count(want)) return {};
        const json& goal = objects.at(want);
        std::vector<json> free;
        for (auto& o : doc["field"])
            if (o["active"] == true && o["available"] == true && o["bubble"] == false && o["chain"] == goal["type"] &&
                o["level"].get<int>() < goal["chain_level"].get<int>())
                free.push_back(o);
        std::stable_sort(free.begin(), free.end(), [](const json& a, const json& b) { return a["level"] > b["level"]; });
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (free[i]["id"] == free[j]["id"])
                    return "drag " + free[i]["col"].dump() + " " + free[i]["row"].dump() + " " + free[j]["col"].dump() +
                           " " + free[j]["row"].dump() + "\nwait 1\n";
        return {};
    }

    // What a player does at this step with what the dump shows.
    std::string Act(const json& doc) const {
        const std::string step = doc["tutorialStep"].is_string() ? doc["tutorialStep"].get<std::string>() : "";
        if (step == "S3_q1_complete" || step == "S4_q2_complete" || step == "S6_q3_complete") {
            // The ready quest's card takes the view to the location with its popup open.
            for (auto& q : doc["quests"])
                if (q["ready"] == true)
                    return "tap " + std::string(kQuestCards) + "Quest_" + q["id"].get<std::string>() +
                           "/QuestButton\nwait 2\ntap-button CompleteButton\nwait 3\ndismiss-dialogues\nwait 2\n"
                           "dismiss-dialogues\nview field\nwait 1\n";
            // Not ready: the player merges towards what it asks for (no finger shows that).
            for (auto& q : doc["quests"]) {
                const auto quest = quests.find(q["id"].get<std::string>());
                if (quest == quests.end() || !quest->second.contains("get_object1")) continue;
                const std::string drag = MergeTowards(doc, quest->second["get_object1"]);
                if (!drag.empty()) return drag;
            }
        }
        if (step == "S7_get_chest") return "wait 1\ntap-button RewardItem\nwait 2\n";
        if (step == "S8_new_level") return "wait 1\ntap-button Exp\nwait 2\ntap-button ClaimButton\nwait 3\n";
        const json merge = Finger(doc, "merge");
        if (merge.is_object() && merge["cells"].size() == 2)
            return "drag " + Cell(merge["cells"][0]) + " " + Cell(merge["cells"][1]) + "\nwait 1\n";
        const json click = Finger(doc, "cell");
        if (click.is_object() && !click["cells"].empty()) {
            const std::string cell = Cell(click["cells"][0]);
            if (step == "S9_open_chest") return "tap-cell " + cell + "\nwait 1\ntap-button OpenButton\nwait 3\n";
            if (step == "S10_speed_up") return "tap-cell " + cell + "\nwait 1\ntap-button GemButton\nwait 2\n";
            return "tap-cell " + cell + "\ntap-cell " + cell + "\nwait 1\n";
        }
        if (Finger(doc, "ui").is_object()) {
            if (step == "S9_open_chest") return "tap-button OpenButton\nwait 3\n";
            if (step == "S10_speed_up") return "tap-button GemButton\nwait 2\n";
        }
        // No finger yet: the idle hint shows one after a few still seconds.
        return "wait 6\n";
    }
    int dumps = 0;
    std::map<std::string, json> quests, objects;
};

TEST_F(TutorialRunTest, ANewPlayerIsLedThroughTheFirstTwoQuestsAndTheToolboxSteps) {
    // The shipped first field starts its pallets uncovered, so nothing ever uncovers
    // "palletwithmaterials01" and the pallet step that follows waits; the run goes up to it.
    const std::string last = "S6_q3_waitPM1";
    json doc = Play("wait 1\n");
    ASSERT_TRUE(doc.is_object());
    std::vector<std::string> seen;
    int stuck = 0;
    for (int round = 0; round < 80 && doc.is_object() && doc["tutorialStep"] != last; ++round) {
        const std::string step = doc["tutorialStep"].is_string() ? doc["tutorialStep"].get<std::string>() : "none";
        if (seen.empty() || seen.back() != step) {
            seen.push_back(step);
            stuck = 0;
        }
        ASSERT_LT(++stuck, 6) << "no way on from " << step << ": " << doc["tutorialFingers"] << " " << doc["popups"]
                              << " " << doc["quests"] << " " << doc["wallet"] << " " << Object(doc, "toolbox04") << " "
                              << doc["dialogue"];
        const std::string act = Act(doc);
        SCOPED_TRACE(step + ": " + act);
        doc = Play(act);
    }
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["tutorialStep"], last) << "went through: " << json(seen);
    // Every step on the way was reported once, in order; both quests renovated their slots.
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "1_s1_dog", "1_s1_merge1", "1_s1_merge2", "1_s1_merge3", "2_s2_q1_gen1", "2_s2_q1_merge1",
                             "2_s2_q1_merge2", "3_s3_q1_complete", "4_s4_q2_gen1", "4_s4_q2_gen2", "4_s4_q2_gen3",
                             "4_s4_q2_merge1", "4_s4_q2_merge2", "4_s4_q2_merge3", "4_s4_q2_merge4",
                             "4_s4_q2_complete", "5_s5_q3_gen1", "5_s5_q3_gen2", "5_s5_q3_gen3", "5_s5_q3_gen4"}));
    EXPECT_EQ(doc["location"]["slots"], json::parse("[1,1,0,0,0]"));
    // The toolbox gave one object per tap all along: twelve, less the eight taps.
    const json toolbox = Object(doc, "toolbox04");
    ASSERT_TRUE(toolbox.is_object());
    EXPECT_TRUE(toolbox["reloadLeft"].is_null()) << "not emptied by eight taps";
}

}  // namespace
