#pragma once
// Reads and writes what a run left in its data folder's store (prefs.db), so a test can start the
// executable from a prepared save.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Writes one stored value (`kindAndValue` as SQL, "'int', -1"), making the store when there is none.
inline void StoreValue(const std::string& data, const std::string& key, const std::string& kindAndValue) {
    std::filesystem::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/prefs.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                            "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('" + key + "', " + kindAndValue + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The stored game document of the default mode, changed by `edit` and written back.
template <class Edit>
void EditSave(const std::string& data, Edit edit) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/prefs.db").c_str(), &db), SQLITE_OK);
    const char* key = "_game_save_dataDefault";
    sqlite3_stmt* st = nullptr;
    std::string text;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) sqlite3_close(db);
    ASSERT_TRUE(doc.is_object()) << text;
    edit(doc);
    const std::string written = doc.dump();
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, written.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// In a game document: location `index` at `slots`, every earlier step of it done, no chapter taken.
inline void SetLocation(nlohmann::json& doc, int index, const std::vector<int>& slots) {
    doc["ld"] = {{"bcls", {{"li", index}, {"up", {{"items", slots}}}}}, {"grfl", nlohmann::json::array()}};
    nlohmann::json done = nlohmann::json::array();
    for (int slot = 0; slot < 5; ++slot)
        for (int level = 0; level < slots[slot]; ++level)
            done.push_back("q" + std::to_string(index) + "_" + std::to_string(slot) + "_" + std::to_string(level));
    doc["qd"] = {{"aq", nlohmann::json::array()}, {"cq", done}};
}

}  // namespace e2e
