// Plays the default game's field headless through the real executable: a scripted session that
// survives a restart, and a game killed at random moments that always comes back consistent.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;

// From launch to the field: a first launch shows the location, later ones wait on the menu.
constexpr const char* kToField = "menu-play\nview field\nwait 0.5\ndismiss-dialogues\n";
using e2e::ReadFile;

class FieldSessionTest : public ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }

    nlohmann::json RunAndDump(const std::string& play, int expectCode = 0) {
        std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "11", "--script", Script(play + "dump " + dump + "\n")});
        EXPECT_EQ(r.code, expectCode) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }

    // The stored text of one prefs key that ends with `suffix`, empty when there is none.
    std::string StoredText(const std::string& suffix) {
        sqlite3* db = nullptr;
        std::string text;
        if (sqlite3_open_v2((Data() + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key LIKE ?1", -1, &st, nullptr) == SQLITE_OK) {
                std::string pattern = "%" + suffix;
                sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                    text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return text;
    }

    // One stored value by its exact key, empty when there is none; `set` replaces it first.
    std::string Stored(const std::string& key, const std::string* set = nullptr) {
        sqlite3* db = nullptr;
        std::string text;
        if (sqlite3_open_v2((Data() + "/prefs.db").c_str(), &db, set ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            const char* sql = set ? "UPDATE prefs SET value = ?2 WHERE key = ?1" : "SELECT value FROM prefs WHERE key = ?1";
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (set) sqlite3_bind_text(st, 2, set->c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                    text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return text;
    }

    int dumps = 0;
};

// A stored local time `minutes` earlier, in the form it came in: "2026-03-14T09:30:15.250" (the
// field's document) or "20260314093015250" (a stored date).
std::string Earlier(const std::string& text, int minutes) {
    std::tm t{};
    int ms = 0;
    const bool compact = text.find('-') == std::string::npos;
    const int read = compact ? std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d%3d", &t.tm_year, &t.tm_mon, &t.tm_mday,
                                           &t.tm_hour, &t.tm_min, &t.tm_sec, &ms)
                             : std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d", &t.tm_year, &t.tm_mon,
                                           &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec, &ms);
    EXPECT_EQ(read, 7) << text;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    const time_t moved = timegm(&t) - minutes * 60;  // calendar arithmetic on the local reading
    std::tm m{};
    gmtime_r(&moved, &m);
    char out[40];
    std::snprintf(out, sizeof out, compact ? "%04d%02d%02d%02d%02d%02d%03d" : "%04d-%02d-%02dT%02d:%02d:%02d.%03d",
                  m.tm_year + 1900, m.tm_mon + 1, m.tm_mday, m.tm_hour, m.tm_min, m.tm_sec, ms);
    return out;
}

// What must hold in every dump: objects on distinct slots inside 7x9, balances never negative.
void ExpectConsistent(const nlohmann::json& doc, const std::string& when) {
    ASSERT_TRUE(doc.is_object()) << when;
    ASSERT_TRUE(doc.contains("field")) << when << doc.dump();
    std::set<std::pair<int, int>> slots;
    for (auto& o : doc["field"]) {
        int c = o["col"], r = o["row"];
        EXPECT_TRUE(c >= 0 && c < 7 && r >= 0 && r < 9) << when << " " << o.dump();
        EXPECT_TRUE(slots.insert({c, r}).second) << when << " shared slot " << o.dump();
    }
    for (const char* k : {"coins", "gems", "energy", "exp"}) EXPECT_GE(doc["wallet"][k].get<int>(), 0) << when << k;
}

// The parts of a dump that a restart must give back unchanged (reload timers tick on real time).
nlohmann::json Persistent(nlohmann::json doc) {
    for (auto& o : doc["field"]) o.erase("reloadLeft");
    nlohmann::json keep;
    for (const char* k : {"mode", "field", "backpack", "rewardQueue", "quests", "location", "wallet"}) keep[k] = doc[k];
    return keep;
}

nlohmann::json FindAt(const nlohmann::json& doc, int c, int r) {
    for (auto& o : doc["field"])
        if (o["col"] == c && o["row"] == r) return o;
    return nullptr;
}

TEST_F(FieldSessionTest, MergesATappedGeneratorAPauseAndARestartKeepEverything) {
    auto fresh = RunAndDump(kToField);
    ExpectConsistent(fresh, "fresh");
    EXPECT_EQ(fresh["mode"], "Default");
    ASSERT_EQ(FindAt(fresh, 2, 5)["id"], "wood01");
    ASSERT_EQ(FindAt(fresh, 4, 5)["id"], "wood01");
    ASSERT_EQ(FindAt(fresh, 3, 4)["id"], "toolbox04");
    EXPECT_EQ(fresh["location"]["index"], 1);
    int energy = fresh["wallet"]["energy"];
    size_t objects = fresh["field"].size();

    auto played = RunAndDump(
        "menu-play\nview field\nwait 0.5\ndismiss-dialogues\n"
        "drag 2 5 4 5\n"      // wood01 + wood01
        "drag 0 4 0 5\n"      // glass01 + glass01
        "tap-cell 3 4\n"      // select the generator
        "tap-cell 3 4\n"      // and tap it for energy
        "frames 2\n"
        "pause\nadvance-clock 180\nresume\n"
        "frames 2\n");
    ExpectConsistent(played, "played");
    EXPECT_EQ(FindAt(played, 2, 5), nullptr);
    EXPECT_EQ(FindAt(played, 4, 5)["id"], "wood02");
    EXPECT_EQ(FindAt(played, 0, 5)["id"], "glass02");
    // The merged slots' neighbours came within reach.
    EXPECT_EQ(FindAt(played, 4, 6)["available"], true);
    // Two merges took two objects away; the generator gave at least one back.
    EXPECT_GE(played["field"].size() + 2, objects + 1);
    // Three hours away regenerate the energy spent on the generator.
    EXPECT_EQ(played["wallet"]["energy"], energy);

    auto again = RunAndDump(kToField);
    ExpectConsistent(again, "restart");
    EXPECT_EQ(Persistent(again), Persistent(played));
}

// A first session killed before it ever paused stored neither a minimize time nor the field (the
// field then catches up a day); energy spent in it still comes back, as after a session that quit
// ninety minutes before the restart.
TEST_F(FieldSessionTest, EnergyComesBackForTheTimeAwayAfterAKillAsAfterAQuit) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        testing_support::RemoveDir(Data());
        const std::string play = std::string("menu-play\nview field\nwait 0.5\ndismiss-dialogues\ntap-cell 3 4\ntap-cell 3 4\nframes 2\n") + (killed ? "wait 3600\n" : "");
        const std::string script = Script(play);
        if (killed) {
            pid_t pid = Start({"--headless", "--data-dir", Data(), "--seed", "11", "--script", script});
            ASSERT_GT(pid, 0);
            // Until the spent energy is in the store (a bound, not a speed check).
            for (int i = 0; i < 1200; ++i) {
                const std::string energy = Stored("_energy");
                if (!energy.empty() && std::stoi(energy) < 100) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            kill(pid, SIGKILL);
            Finish(pid);
            ASSERT_TRUE(Stored("_last_minimize_time").empty());
        } else {
            auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "11", "--script", script});
            ASSERT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        }
        const std::string spent = Stored("_energy");
        ASSERT_FALSE(spent.empty());
        ASSERT_LT(std::stoi(spent), 100);

        // Ninety minutes pass: the session's stored moments move back.
        if (std::string saved = Stored("_game_save_dataDefault"); !saved.empty()) {
            auto doc = nlohmann::ordered_json::parse(saved, nullptr, false);
            ASSERT_TRUE(doc.is_object() && doc["f"].contains("lad")) << saved;
            doc["f"]["lad"] = Earlier(doc["f"]["lad"].get<std::string>(), 90);
            saved = doc.dump();
            Stored("_game_save_dataDefault", &saved);
        }
        if (std::string minimized = Stored("_last_minimize_time"); !minimized.empty()) {
            minimized = Earlier(minimized, 90);
            Stored("_last_minimize_time", &minimized);
        }
        auto after = RunAndDump(kToField);
        EXPECT_EQ(after["wallet"]["energy"], 100);
    }
}

TEST_F(FieldSessionTest, KilledAtRandomMomentsComesBackConsistent) {
    // Merges, taps and saves, over and over, with pauses that save as the field screen does.
    std::string play(kToField);
    const char* moves[] = {"drag 2 5 4 5", "drag 0 4 0 5", "drag 6 3 6 4", "drag 2 4 4 4", "tap-cell 3 4",
                           "tap-cell 3 4", "drag 4 4 5 6", "tap-cell 3 4", "drag 3 5 3 3", "tap-cell 6 5"};
    for (int round = 0; round < 30; ++round) {
        for (const char* m : moves) play += std::string(m) + "\nframes 3\n";
        play += "pause\nresume\nwait 0.05\n";
    }
    std::string script = Script(play);
    // One whole run first, timed, so every kill below has a saved game to come back to and lands
    // somewhere inside a run, however fast this machine is.
    const auto t0 = std::chrono::steady_clock::now();
    auto whole = Exec({"--headless", "--data-dir", Data(), "--seed", "99", "--script", script});
    ASSERT_EQ(whole.code, 0) << whole.err.substr(whole.err.size() > 4000 ? whole.err.size() - 4000 : 0);
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> delayMs(runMs / 10, std::max(runMs / 10 + 1, runMs));

    int compared = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        pid_t pid = Start({"--headless", "--data-dir", Data(), "--seed", std::to_string(attempt), "--script", script});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        Finish(pid);

        // What the store held at the moment of the kill must come back.
        std::string saved = StoredText("game_save_dataDefault");
        auto before = nlohmann::json::parse(saved.empty() ? "null" : saved, nullptr, false);

        auto after = RunAndDump(kToField);
        ExpectConsistent(after, "after kill " + std::to_string(attempt));
        if (!before.is_object() || !before.contains("f")) continue;
        // Every saved plain object (not a bubble, not a generator that may run out) is where it was.
        std::map<std::pair<int, int>, std::string> dumped;
        for (auto& o : after["field"]) dumped[{o["col"].get<int>(), o["row"].get<int>()}] = o["id"];
        for (auto& o : before["f"].value("cls", nlohmann::json::array())) {
            if (o.value("bb", false) || o.contains("cc") || o.contains("gs") || o.contains("rlt")) continue;
            std::pair<int, int> at{o.value("c", -1), o.value("r", -1)};
            EXPECT_EQ(dumped[at], o.value("id", "")) << "attempt " << attempt << " slot " << at.first << "," << at.second;
            ++compared;
        }
    }
    // The kills landed after saves, so there was something to compare.
    EXPECT_GT(compared, 0);
}

}  // namespace
