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
    // A field object's cell, as the script commands take it.
    static std::string Place(const json& object) { return object["col"].dump() + " " + object["row"].dump(); }
    // Select, then use: a generator gives an object, a currency is collected.
    static std::string Use(const std::string& cell) { return "tap-cell " + cell + "\ntap-cell " + cell + "\nwait 1\n"; }
    // Select, then speed up with gems once the step's line is away.
    static std::string SpeedUp(const std::string& cell) {
        return "tap-cell " + cell + "\nwait 1\ndismiss-dialogues\nwait 0.5\ntap-button GemButton\nwait 2\n";
    }
    static std::string OpenChest(const std::string& cell) {
        return "tap-cell " + cell + "\nwait 1\ntap-button OpenButton\nwait 3\n";
    }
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
                    return "drag " + Place(free[i]) + " " + Place(free[j]) + "\nwait 1\n";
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
        if (step == "S8_new_level") {
            // The experience widget's finger shows once the level is up; until then the player
            // takes the quests' rewards from the strip and collects the experience on the field.
            if (Finger(doc, "ui").is_object())
                return "wait 1\ntap-button Exp\nwait 2\ntap-button ClaimButton\nwait 3\n";
            if (!doc["rewardQueue"].empty()) return "tap-button RewardItem\nwait 2\n";
            for (auto& o : doc["field"])
                if (o["chain"] == "exp" && o["available"] == true) return Use(Place(o));
        }
        const json merge = Finger(doc, "merge");
        if (merge.is_object() && merge["cells"].size() == 2)
            return "drag " + Cell(merge["cells"][0]) + " " + Cell(merge["cells"][1]) + "\nwait 1\n";
        const json click = Finger(doc, "cell");
        if (click.is_object() && !click["cells"].empty()) {
            const std::string cell = Cell(click["cells"][0]);
            if (step == "S9_open_chest") return OpenChest(cell);
            if (step == "S10_speed_up") return SpeedUp(cell);
            return Use(cell);
        }
        if (const json ui = Finger(doc, "ui"); ui.is_object()) {
            if (step == "S9_open_chest" && !ui["cells"].empty()) return OpenChest(Cell(ui["cells"][0]));
            if (step == "S9_open_chest") return "tap-button OpenButton\nwait 3\n";
        }
        // The speed-up step waits for a generator to run empty (chosen again after a restart, it
        // points at the gem button), the backpack step for any object.
        if (step == "S10_speed_up" || step == "S11_backpack") {
            const json toolbox = Object(doc, "toolbox04");
            if (toolbox.is_object())
                return step == "S10_speed_up" && !toolbox["reloadLeft"].is_null() ? SpeedUp(Place(toolbox))
                                                                                   : Use(Place(toolbox));
        }
        // Rewards wait in the strip until the player takes them.
        if (!doc["rewardQueue"].empty()) return "tap-button RewardItem\nwait 2\n";
        // No finger yet: the idle hint shows one after a few still seconds.
        return "wait 6\n";
    }
    int dumps = 0;
    std::map<std::string, json> quests, objects;
};

TEST_F(TutorialRunTest, ANewPlayerIsLedThroughEveryStepOfTheShippedContent) {
    const std::string last = "S11_backpack";
    json doc = Play("wait 1\n");
    ASSERT_TRUE(doc.is_object());
    std::vector<std::string> seen;
    json atPalletGenerator;  // the field when the pallet generator's step begins
    int stuck = 0;
    for (int round = 0; round < 160 && doc.is_object() && doc["tutorialStep"] != last; ++round) {
        const std::string step = doc["tutorialStep"].is_string() ? doc["tutorialStep"].get<std::string>() : "none";
        if (seen.empty() || seen.back() != step) {
            seen.push_back(step);
            stuck = 0;
        }
        if (step == "S6_q3_gen5" && atPalletGenerator.is_null()) atPalletGenerator = doc;
        ASSERT_LT(++stuck, 6) << "no way on from " << step << ": " << doc["tutorialFingers"] << " " << doc["popups"]
                              << " " << doc["quests"] << " " << doc["wallet"] << " " << doc["rewardQueue"] << " "
                              << Object(doc, "toolbox04") << " " << doc["dialogue"];
        const std::string act = Act(doc);
        SCOPED_TRACE(step + ": " + act);
        doc = Play(act);
    }
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["tutorialStep"], last) << "went through: " << json(seen);
    // Every step on the way was reported once, in order (the second blade step skipped: both blades
    // went into the first merge); the three quests renovated their slots.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{
                  "1_s1_dog",          "1_s1_merge1",       "1_s1_merge2",         "1_s1_merge3",
                  "2_s2_q1_gen1",      "2_s2_q1_merge1",    "2_s2_q1_merge2",      "3_s3_q1_complete",
                  "4_s4_q2_gen1",      "4_s4_q2_gen2",      "4_s4_q2_gen3",        "4_s4_q2_merge1",
                  "4_s4_q2_merge3",    "4_s4_q2_merge4",    "4_s4_q2_complete",
                  "5_s5_q3_gen1",      "5_s5_q3_gen2",      "5_s5_q3_gen3",        "5_s5_q3_gen4",
                  "6_s6_q3_waitpm1",   "6_s6_q3_waitpm4",   "6_s6_q3_gen5",        "6_s6_q3_gen6",
                  "6_s6_q3_merge1",    "6_s6_q3_merge2",    "6_s6_q3_complete",    "7_s7_get_chest",
                  "7_s7_obj_from_chest", "8_s8_new_level",  "9_s9_open_chest",     "10_s10_speed_up"}));
    EXPECT_EQ(doc["location"]["slots"], json::parse("[1,1,1,0,0]"));
    EXPECT_EQ(doc["wallet"]["level"], 2) << "claimed in the level popup";
    // The covered pallet was uncovered and merged up into the generator the next steps point at;
    // the toolbox gave one object per tap all along: twelve, less the eight taps.
    ASSERT_TRUE(atPalletGenerator.is_object()) << "went through: " << json(seen);
    const json pallet = Object(atPalletGenerator, "palletwithmaterials04");
    ASSERT_TRUE(pallet.is_object());
    EXPECT_EQ(pallet["active"], true);
    for (auto& o : atPalletGenerator["field"]) EXPECT_FALSE(o["id"] == "palletwithmaterials01" && o["available"] == false);
    const json toolbox = Object(atPalletGenerator, "toolbox04");
    ASSERT_TRUE(toolbox.is_object());
    EXPECT_TRUE(toolbox["reloadLeft"].is_null()) << "not emptied by eight taps";
    // The backpack step: the next object added ends it, the last of the chain.
    doc = Play(Act(doc));
    ASSERT_TRUE(doc.is_object());
    EXPECT_NE(doc["tutorialStep"], last);
    const auto reports = Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "11_s11_backpack");
}

}  // namespace
