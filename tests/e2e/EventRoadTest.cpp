// The timed event's road through the real executable, headless, as a player takes it: the location's
// events list starts the event, its button enters the event's field, a side quest fills the bag,
// the event runs out on its field, the rewards popup (no close buttons) hands the bag to the
// default game; a later start gives a fresh field; a restart past an end still lets the bag be
// claimed from the location's button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ReadFile;
using nlohmann::json;

// The jam quest's card opens its popup, whose button completes it.
constexpr const char* kJamQuest =
    "tap FieldScreen/Canvas/SafeArea/QuestStripPlace/QuestPanel/Viewport/Content/Quest_ev_sq_jam/QuestButton\n"
    "wait 1\ntap-button CompleteButton\n";
// The shipped event lasts 48 hours.
constexpr int kPastTheEndMinutes = 48 * 60 + 1;

class EventRoadTest : public e2e::ExecutableTest {
protected:
    void SetUp() override {
        ExecutableTest::SetUp();
        std::filesystem::create_directories(Data());
        // Unlocked from the first quest on.
        std::ofstream(Data() + "/remote_config.json") << R"({"anna_cooking_start_grades": "0"})";
    }
    std::string Data() const { return dir + "/data"; }
    e2e::RunResult Play(const std::string& play) {
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "3", "--script", Script(play)});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return r;
    }
    json Dump(const std::string& name) {
        json doc = json::parse(ReadFile(dir + "/" + name + ".json"), nullptr, false);
        if (doc.is_object()) return doc;
        ADD_FAILURE() << "no dump " << name;
        return json::object();
    }
    std::string DumpLine(const std::string& name) { return "dump " + dir + "/" + name + ".json\n"; }
    static json PopupNames(const json& dump) {
        json names = json::array();
        for (const auto& p : dump["popups"]) names.push_back(p["name"]);
        return names;
    }
    static bool HasObjectAt(const json& dump, const std::string& id, int col, int row) {
        for (const auto& o : dump["field"])
            if (o["id"] == id && o["col"] == col && o["row"] == row) return true;
        return false;
    }
    // The stored event's last start moved back by `hours`.
    void MoveStartBack(int hours) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Data() + "/prefs.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        std::string text;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = '_game_events_data'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        json doc = json::parse(text, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << text;
        // "la" is "yyyy-MM-ddTHH:mm:ss.fff" local time; whole days back keep it simple.
        ASSERT_EQ(hours % 24, 0);
        std::string la = doc["events_data"][0]["la"];
        std::tm t{};
        ASSERT_TRUE(strptime(la.c_str(), "%Y-%m-%dT%H:%M:%S", &t)) << la;
        t.tm_mday -= hours / 24;
        t.tm_isdst = -1;
        std::mktime(&t);
        char buf[32];
        std::strftime(buf, sizeof(buf), "%Y-%m-%dT%H:%M:%S", &t);
        doc["events_data"][0]["la"] = std::string(buf) + la.substr(19);
        const std::string written = doc.dump();
        sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = '_game_events_data'", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, written.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // From the location: the list, the start, the button into the event's field.
    static std::string StartFromTheLocation() {
        return "menu-play\nview location\nwait 2\ntap-button GameEventsListButton\nwait 1\ndismiss-dialogues\nwait 1\ntap-button StartButton\nwait 2\n"
               "tap-button GameEventButton\nwait 4\n";
    }
};

TEST_F(EventRoadTest, StartedFromTheLocationPlayedRunOutAndItsBagTakenIntoTheDefaultGame) {
    Play(StartFromTheLocation() + DumpLine("entered") +
         // Two cherries make a strawberry, two strawberries an apple: the jam quest is ready.
         "drag 2 5 4 5\nwait 1\ndrag 4 5 2 4\nwait 1\n" + kJamQuest + "wait 3\n" + DumpLine("collected") +
         "advance-clock " + std::to_string(kPastTheEndMinutes) + "\nwait 2\n" + DumpLine("ended") +
         "tap-button GreenButton\nwait 6\n" + DumpLine("claimed"));
    json entered = Dump("entered");
    EXPECT_EQ(entered["mode"], "VoraZadever");
    EXPECT_EQ(entered["view"], "field");
    EXPECT_EQ(entered["event"]["state"], "running");
    EXPECT_EQ(entered["event"]["endsIn"], 48 * 60);

    json collected = Dump("collected");
    ASSERT_TRUE(collected["event"]["bag"].is_object());
    EXPECT_FALSE(collected["event"]["bag"].empty()) << collected["event"].dump();
    const json bag = collected["event"]["bag"];

    json ended = Dump("ended");
    EXPECT_EQ(ended["event"]["state"], "waiting");
    EXPECT_EQ(ended["event"]["bag"], bag);
    ASSERT_EQ(PopupNames(ended), json::parse(R"(["UIGameEventRewardsScreen"])"));
    EXPECT_FALSE(ended["popups"][0]["canClose"].get<bool>());

    json claimed = Dump("claimed");
    EXPECT_EQ(claimed["mode"], "Default");
    EXPECT_EQ(claimed["event"]["state"], "idle") << "closed";
    EXPECT_TRUE(claimed["event"]["bag"].empty());
    // The jam pays coins and experience: through the default game's queue into the wallet.
    EXPECT_GT(claimed["wallet"]["coins"], ended["wallet"]["coins"]);
    EXPECT_GT(claimed["wallet"]["exp"], ended["wallet"]["exp"]);

    // A later start: a fresh field, the merges of the last one gone.
    Play(StartFromTheLocation() + DumpLine("again"));
    json again = Dump("again");
    EXPECT_EQ(again["mode"], "VoraZadever");
    EXPECT_EQ(again["event"]["state"], "running");
    EXPECT_TRUE(again["event"]["bag"].empty());
    EXPECT_TRUE(HasObjectAt(again, "ev_fruit01", 2, 5)) << again["field"].dump();
}

TEST_F(EventRoadTest, ARestartPastTheEndStillLetsTheBagBeClaimedFromTheLocation) {
    Play(StartFromTheLocation() + "drag 2 5 4 5\nwait 1\ndrag 4 5 2 4\nwait 1\n" + kJamQuest + "wait 3\n" +
         DumpLine("collected"));
    const json bag = Dump("collected")["event"]["bag"];
    ASSERT_FALSE(bag.empty());
    MoveStartBack(48);

    Play("menu-play\nview location\nwait 2\n" + DumpLine("after") + "tap-button GameEventButton\nwait 2\n" +
         DumpLine("popup") + "tap-button Close\nwait 2\n" + DumpLine("claimed"));
    json after = Dump("after");
    EXPECT_EQ(after["event"]["state"], "waiting") << after["event"].dump();
    EXPECT_EQ(after["event"]["bag"], bag);
    json popup = Dump("popup");
    ASSERT_EQ(PopupNames(popup), json::parse(R"(["UIGameEventRewardsScreen"])"));
    EXPECT_TRUE(popup["popups"][0]["canClose"].get<bool>());
    json claimed = Dump("claimed");
    EXPECT_EQ(claimed["mode"], "Default");
    EXPECT_TRUE(claimed["event"]["bag"].empty());
    EXPECT_EQ(claimed["event"]["state"], "idle") << "closed";
    // The jam pays coins and experience: through the default game's queue into the wallet.
    EXPECT_GT(claimed["wallet"]["coins"], after["wallet"]["coins"]);
    EXPECT_GT(claimed["wallet"]["exp"], after["wallet"]["exp"]);
}

}  // namespace
