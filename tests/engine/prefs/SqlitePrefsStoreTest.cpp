/*
 * Checks the SQLite preference store against real files in a temporary folder that the fixture
 * makes anew for each test. Tests go through `OpenOrFallback`, and closing one store and opening
 * another on the same folder shows what really reached the disk. Free helpers work around the
 * store: they plant or read raw bytes, run SQL on the database file, list the copies that were
 * moved aside, or run a body in a child process that file permissions bind. Log records count as
 * results too, so many tests compare their level, number or text. Two parameterised suites reuse
 * the fixture for spoiled databases and for read-only ones.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;
using engine::IPrefsStore;
using engine::PrefKind;
using engine::SqlitePrefsStore;

namespace {

// Answers an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to a caller.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content and creates the file if needed, but not its folder. A failed write is
// not reported here.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL straight on the file, as a player or a support engineer with the sqlite3 shell would.
void Shell(const fs::path& db, const std::string& sql) {
    // `sqlite3_open` creates a missing file, which the "wrong_table" case relies on to build its
    // database from nothing.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before `sqlite3_free`, and the handle is closed before the assertion,
    // because a failing ASSERT returns at once and would skip any cleanup below it. It leaves only
    // this helper; the calling test goes on.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Lists the databases moved aside, in no particular order; an entry may be a folder.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        auto name = e.path().filename().string();
        // `rfind(prefix, 0) == 0` means "starts with". The journal names are left out so that a
        // database moved together with its `-wal` still counts as one copy.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// Runs `body` in a child process, as "nobody" when the tests run as root (file permissions do not
// bind root), and answers the text it returned; empty when the child failed.
constexpr uid_t kNobody = 65534;
// The child works on a copy of the parent's memory: `body` may read what it captured by reference,
// but its changes and its failed expectations stay in the child. Only the returned text crosses
// the pipe, so everything worth checking must be put into it.
std::string AsUser(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: once the user id is dropped, the process no longer has the right
        // to change its group.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const std::string report = body();
        if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(4);
        // `_exit` ends the child without unwinding into the test runner, so the fixture's
        // `TearDown` does not run a second time and remove the folder under the parent.
        _exit(0);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string report;
    char buf[512];
    // Reads until the child closes its end, and only then waits for it. Waiting first could hang
    // both sides if the report were larger than the pipe's buffer.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return report;
}

// Stores are locals of the test body, so they are closed before `TearDown` removes the folder.
// `logs` is a member and thus captures from before `SetUp` until after `TearDown`.
class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the presence of the variable counts; even an empty value turns the console on.
        engine::Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_TEST_LOGS") != nullptr);
        dir = testing_support::MakeTempDir("prefs-sqlite");
    }
    void TearDown() override { testing_support::RemoveDir(dir); }

    std::unique_ptr<IPrefsStore> Open() { return SqlitePrefsStore::OpenOrFallback(dir.string()); }
    fs::path DbPath() const { return dir / "prefs.db"; }
    // Tells the real store from the in-memory fallback. Both answer the same interface, so without
    // this check a test that uses a single store could pass on the fallback.
    static bool IsSqlite(const std::unique_ptr<IPrefsStore>& s) {
        return dynamic_cast<SqlitePrefsStore*>(s.get()) != nullptr;
    }

    fs::path dir;
    engine::LogCapture logs;
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopenWithTheirKinds) {
    const std::string json = R"({"f":[{"id":"a","c":1}],"text":"it's \"quoted\""})";
    // The length is given because building the string from the bare literal would stop at the NUL
    // and keep only "a".
    const std::string withNul("a\0b", 3);
    {
        auto s = Open();
        ASSERT_TRUE(IsSqlite(s));
        s->SetInt("_coins", std::numeric_limits<int>::min());
        s->SetInt("_gems", std::numeric_limits<int>::max());
        s->SetFloat("_last_idle_time", -1.25f);
        // The smallest denormal float is an ordinary number as a double, so it fits SQLite's
        // 8-byte REAL without loss.
        s->SetFloat("_tiny", std::numeric_limits<float>::denorm_min());
        s->SetString("_game_save_data", json);
        s->SetString("_nul", withNul);
        s->SetString("_empty", "");
        s->SetString("en_loc3", "Привет, мир");
        s->SetInt("_coins", 42);  // overwrite keeps one row
    }
    auto s = Open();
    ASSERT_TRUE(IsSqlite(s));
    EXPECT_EQ(s->GetInt("_coins", 0), 42);
    EXPECT_EQ(s->GetInt("_gems", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(s->GetFloat("_last_idle_time", 0.f), -1.25f);
    EXPECT_EQ(s->GetFloat("_tiny", 0.f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s->GetString("_game_save_data", ""), json);
    EXPECT_EQ(s->GetString("_nul", ""), withNul);
    // The default differs from the stored value on purpose: an empty string that is present must
    // not read as a missing key.
    EXPECT_EQ(s->GetString("_empty", "x"), "");
    EXPECT_TRUE(s->HasKey("_empty"));
    EXPECT_EQ(s->GetString("en_loc3", ""), "Привет, мир");
    EXPECT_EQ(s->KindOf("_coins"), PrefKind::Int);
    EXPECT_EQ(s->KindOf("_last_idle_time"), PrefKind::Float);
    EXPECT_EQ(s->KindOf("_game_save_data"), PrefKind::String);
    EXPECT_EQ(s->KindOf("_missing"), std::nullopt);
    // Keys are expected in byte order, each once although `_coins` was set twice: '_' (0x5f) sorts
    // before 'e' (0x65), so `en_loc3` comes last.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"_coins", "_empty", "_game_save_data", "_gems", "_last_idle_time",
                                                   "_nul", "_tiny", "en_loc3"}));
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(SqlitePrefsStoreTest, FloatSpecialValuesRoundTrip) {
    auto s = Open();
    s->SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a bound NaN into NULL, so this value cannot come back from a plain REAL column
    // as it went in. It is checked with `isnan` because NaN never equals itself.
    s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->GetFloat("inf", 0.f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s->GetFloat("nan", 0.f)));
}

TEST_F(SqlitePrefsStoreTest, ReadingWithAnotherTypeYieldsTheDefault) {
    auto s = Open();
    s->SetInt("i", 7);
    s->SetFloat("f", 2.5f);
    s->SetString("s", "12");
    // The defaults are values that no conversion would give: the int 7 read as a float would be 7,
    // and the text "12" read as an int would be 12, so -1 can only mean that the kind was refused.
    EXPECT_EQ(s->GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(s->GetString("i", "d"), "d");
    EXPECT_EQ(s->GetInt("f", -1), -1);
    EXPECT_EQ(s->GetString("f", "d"), "d");
    EXPECT_EQ(s->GetInt("s", -1), -1);
    EXPECT_EQ(s->GetFloat("s", -1.f), -1.f);
    // A set with another type replaces the value and its kind.
    s->SetString("i", "seven");
    EXPECT_EQ(s->GetInt("i", -1), -1);
    EXPECT_EQ(s->GetString("i", ""), "seven");
    EXPECT_EQ(s->KindOf("i"), PrefKind::String);
}

TEST_F(SqlitePrefsStoreTest, KeysAreDataNeverSql) {
    auto s = Open();
    const std::vector<std::string> keys = {"x'); DROP TABLE prefs; --", "a\"b", "%", "_", "", "ключ"};
    // Values start at 1 so that the default 0 can never pass for a stored value.
    for (size_t i = 0; i < keys.size(); ++i) s->SetInt(keys[i], static_cast<int>(i) + 1);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s->GetInt(keys[i], 0), static_cast<int>(i) + 1) << keys[i];
    // "%" and "_" are wildcards for LIKE. The delete must match the key exactly: "%" goes, "_" and
    // the other four stay, so five of six keys are left.
    s->DeleteKey("%");
    EXPECT_FALSE(s->HasKey("%"));
    EXPECT_TRUE(s->HasKey("_"));
    EXPECT_EQ(s->Keys().size(), keys.size() - 1);
}

TEST_F(SqlitePrefsStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        auto s = Open();
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        s->SetString("c", "3");
        s->DeleteKey("a");
        // Deleting a key that does not exist must do no harm; the next block reopens the database
        // and looks at what remains.
        s->DeleteKey("never-set");
    }
    {
        auto s = Open();
        EXPECT_FALSE(s->HasKey("a"));
        EXPECT_EQ(s->GetInt("b", 0), 2);
        s->DeleteAll();
    }
    auto s = Open();
    EXPECT_TRUE(s->Keys().empty());
    EXPECT_EQ(s->GetString("c", "gone"), "gone");
}

// What Save() asks for (the writer's checkpoint) leaves every value in the database file itself; a
// save asked inside a transaction waits for its commit.
TEST_F(SqlitePrefsStoreTest, SaveLeavesEverythingInTheDatabaseFile) {
    auto s = Open();
    s->SetInt("_coins", 9);
    s->SetString("_config", "balance_b");
    s->Save();
    s->FinishSaves();
    {
        engine::PrefsTransaction grant(*s);
        s->SetInt("_gems", 5);
        s->Save();
        s->FinishSaves();  // nothing to wait for yet: the save comes after the commit
    }
    // The transaction commits at the brace above, and the save asked for inside it follows only
    // then. This second wait is what makes `_gems` sure to be in the main file before it is
    // copied; the one inside the block cannot cover it.
    s->FinishSaves();
    ASSERT_TRUE(fs::exists(DbPath()));
    // The database file alone, copied while the store is still open, holds every value.
    auto copyDir = dir / "copy";
    fs::create_directories(copyDir);
    fs::copy_file(DbPath(), copyDir / "prefs.db");
    auto copy = SqlitePrefsStore::OpenOrFallback(copyDir.string());
    ASSERT_TRUE(IsSqlite(copy));
    EXPECT_EQ(copy->GetInt("_coins", 0), 9);
    EXPECT_EQ(copy->GetString("_config", ""), "balance_b");
    EXPECT_EQ(copy->GetInt("_gems", 0), 5);
}

TEST_F(SqlitePrefsStoreTest, DatabaseIsReadableWithTheShell) {
    {
        auto s = Open();
        s->SetInt("_coins", 5);
        s->SetFloat("_f", 0.5f);
        s->SetString("_s", "text");
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // `typeof(value)` gives SQLite's own storage class, so the test checks both the `kind` label
    // and how the value is really stored.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(fmt::format("{} {} {}", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
    sqlite3_finalize(st);
    sqlite3_close(h);
    EXPECT_EQ(rows, (std::vector<std::string>{"_coins int integer", "_f float real", "_s string text"}));
}

TEST_F(SqlitePrefsStoreTest, HandEditedValuesThatDoNotFitReadAsTheDefault) {
    { auto s = Open(); }
    // The store was opened and closed just above so that the `prefs` table exists. 4294967296 is
    // 2^32, which a careless cast to a 32-bit int would turn into 0, and 1e300 is far above the
    // largest float, about 3.4e38. The integer 3 under the kind 'float' does fit and reads as 3.
    Shell(DbPath(),
          "INSERT INTO prefs VALUES('big', 'int', 4294967296);"
          "INSERT INTO prefs VALUES('word', 'int', 'ten');"
          "INSERT INTO prefs VALUES('huge', 'float', 1e300);"
          "INSERT INTO prefs VALUES('blob', 'string', x'00ff');"
          "INSERT INTO prefs VALUES('three', 'float', 3);"
          "INSERT INTO prefs VALUES('odd', 'bool', 1);");
    auto s = Open();
    ASSERT_TRUE(IsSqlite(s));
    EXPECT_EQ(s->GetInt("big", -1), -1);
    EXPECT_EQ(s->GetInt("word", -1), -1);
    EXPECT_EQ(s->GetFloat("huge", -1.f), -1.f);
    EXPECT_EQ(s->GetString("blob", "d"), "d");
    EXPECT_EQ(s->GetFloat("three", 0.f), 3.f);
    EXPECT_EQ(s->GetInt("odd", -1), -1);
    EXPECT_EQ(s->KindOf("odd"), std::nullopt);
    // Four matches the rows whose value does not fit its own known kind: big, word, huge and blob.
    // Each is read once above; another read of one of them may change the count.
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "'big'"));
}

TEST_F(SqlitePrefsStoreTest, RawValuesAnswerWhateverAKeyHolds) {
    { auto s = Open(); }
    Shell(DbPath(),
          "INSERT INTO prefs VALUES('text', 'string', 'a\"b');"
          "INSERT INTO prefs VALUES('blob', 'string', x'00ff7b');"
          "INSERT INTO prefs VALUES('none', 'string', NULL);"
          "INSERT INTO prefs VALUES('number', 'int', -7);"
          "INSERT INTO prefs VALUES('textAsInt', 'int', '{}');"
          "INSERT INTO prefs VALUES('odd', 'bool', 'x');");
    auto s = Open();
    ASSERT_TRUE(IsSqlite(s));
    struct Case {
        const char* key;
        std::string bytes;
        bool isText;
    };
    // `isText` is expected only where the kind is 'string' and the stored value is text as well: a
    // blob or NULL under 'string' fails the second condition, and text under 'int' or 'bool' fails
    // the first. The bytes x'00ff7b' are NUL, 0xff and '{', hence the explicit length 3.
    for (const Case& c : {Case{"text", "a\"b", true}, Case{"blob", std::string("\0\xff{", 3), false},
                          Case{"none", "", false}, Case{"number", "-7", false}, Case{"textAsInt", "{}", false},
                          Case{"odd", "x", false}}) {
        auto raw = s->GetRaw(c.key);
        ASSERT_TRUE(raw) << c.key;
        EXPECT_EQ(raw->bytes, c.bytes) << c.key;
        EXPECT_EQ(raw->isText, c.isText) << c.key;
    }
    // A missing key gives no value at all, unlike the NULL row above, which gives a value with
    // empty bytes.
    EXPECT_FALSE(s->GetRaw("missing"));

    // The in-memory store answers from its typed values.
    engine::MemoryPrefsStore memory;
    memory.SetString("s", "doc");
    memory.SetInt("i", 42);
    memory.SetFloat("f", 0.5f);
    EXPECT_EQ(memory.GetRaw("s")->bytes, "doc");
    EXPECT_TRUE(memory.GetRaw("s")->isText);
    EXPECT_EQ(memory.GetRaw("i")->bytes, "42");
    EXPECT_FALSE(memory.GetRaw("i")->isText);
    EXPECT_EQ(memory.GetRaw("f")->bytes, "0.5");
    EXPECT_FALSE(memory.GetRaw("missing"));
}

// A bad database is moved aside unchanged, the error names where it went, and a fresh one works.
struct BadFile {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    // Receives the path where the store will look for its database, in a folder that is still
    // empty, and leaves something unusable there.
    std::function<void(const fs::path& db)> spoil;
};

class SqlitePrefsStoreBadFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqlitePrefsStoreBadFileTest, IsKeptAsideAndReplaced) {
    GetParam().spoil(DbPath());
    // Read before opening, since opening moves the file away. A folder has no bytes to compare, so
    // for that case the comparison below is skipped.
    const std::string before = fs::is_regular_file(DbPath()) ? ReadFile(DbPath()) : std::string();

    auto s = Open();
    ASSERT_TRUE(IsSqlite(s));
    EXPECT_TRUE(s->Keys().empty());
    s->SetInt("_coins", 3);
    EXPECT_EQ(s->GetInt("_coins", 0), 3);

    auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    if (fs::is_regular_file(copies[0])) {
        EXPECT_EQ(ReadFile(copies[0]), before);
    }
    auto records = logs.Records();
    // An error alone is not enough: the record must hold the full path of the kept copy, so that a
    // reader of the log can find it.
    auto it = std::find_if(records.begin(), records.end(), [&](const engine::LogRecord& r) {
        return r.level == engine::LogLevel::Error && r.text.find(copies[0].string()) != std::string::npos;
    });
    EXPECT_NE(it, records.end()) << "no error names the kept copy";

    // Opening again finds the fresh database healthy and leaves the kept copy alone.
    s.reset();
    auto again = Open();
    EXPECT_EQ(again->GetInt("_coins", 0), 3);
    EXPECT_EQ(CorruptCopies(dir).size(), 1u);
}

// `db` must be named `prefs.db`, because the store is given only the parent folder. The 400 values
// of 300 bytes make at least 120,000 bytes, so a cut at half the size removes many pages.
void MakeBigDatabase(const fs::path& db) {
    {
        auto s = SqlitePrefsStore::OpenOrFallback(db.parent_path().string());
        for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    }  // closing checkpoints the WAL into the file
    // With a journal left over, SQLite could take from it the pages that the caller is about to
    // cut away, and the file would not be broken as intended.
    ASSERT_FALSE(fs::exists(db.string() + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsStoreBadFileTest,
    ::testing::Values(BadFile{"garbage",
                              [](const fs::path& db) {
                                  std::string bytes;
                                  // A fixed pattern keeps the case repeatable: the bytes begin 7,
                                  // 138, 13. The first one already differs from the 'S' that opens
                                  // a SQLite file.
                                  for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) & 0xff);
                                  WriteFile(db, bytes);
                              }},
                      BadFile{"text", [](const fs::path& db) { WriteFile(db, "{\"coins\": 10}\n"); }},
                      BadFile{"truncated_header",
                              [](const fs::path& db) {
                                  MakeBigDatabase(db);
                                  // SQLite's file header is 100 bytes long, so 60 bytes cut into
                                  // the header itself.
                                  fs::resize_file(db, 60);
                              }},
                      BadFile{"truncated_half",
                              [](const fs::path& db) {
                                  MakeBigDatabase(db);
                                  // Here the header survives and still looks right; the damage
                                  // shows only in the missing pages.
                                  fs::resize_file(db, fs::file_size(db) / 2);
                              }},
                      BadFile{"wrong_table",
                              [](const fs::path& db) { Shell(db, "CREATE TABLE prefs(name TEXT, data BLOB);"); }},
                      BadFile{"folder_in_the_way", [](const fs::path& db) { fs::create_directories(db / "inside"); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsStoreTest, StaleJournalMovesAsideWithItsDatabase) {
    WriteFile(DbPath(), std::string(4096, 'x'));
    // SQLite ties a journal to its database by name alone, so one left behind would end up beside
    // the fresh `prefs.db`. It must take the copy's new name plus "-wal".
    WriteFile(dir / "prefs.db-wal", "old journal");
    auto s = Open();
    ASSERT_TRUE(IsSqlite(s));
    auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "old journal");
}

TEST_F(SqlitePrefsStoreTest, RepeatedCorruptionKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        WriteFile(DbPath(), "bad " + std::to_string(i) + std::string(1000, '!'));
        // Clears what an earlier round may have left, so that each bad file stands alone. Removing
        // a file that is not there is no error.
        fs::remove(dir / "prefs.db-wal");
        fs::remove(dir / "prefs.db-shm");
        auto s = Open();
        ASSERT_TRUE(IsSqlite(s));
    }
    auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> contents;
    // The first five characters, "bad 0" to "bad 2", tell the rounds apart. Three different ones
    // show that copies made in quick succession did not overwrite each other.
    for (auto& c : copies) contents.insert(ReadFile(c).substr(0, 5));
    EXPECT_EQ(contents, (std::set<std::string>{"bad 0", "bad 1", "bad 2"}));
}

TEST_F(SqlitePrefsStoreTest, NoUsableFolderFallsBackToMemory) {
    // A plain file in the middle of the path stops folders from being made even for root, which
    // permissions would not.
    WriteFile(dir / "plainfile", "x");
    for (const std::string& where : {(dir / "plainfile" / "data").string(), std::string()}) {
        // Cleared for each path, so the error from the first cannot satisfy the check for the
        // second.
        logs.Clear();
        auto s = SqlitePrefsStore::OpenOrFallback(where);
        ASSERT_NE(dynamic_cast<engine::MemoryPrefsStore*>(s.get()), nullptr) << where;
        s->SetInt("_coins", 1);
        EXPECT_EQ(s->GetInt("_coins", 0), 1);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "memory")) << where;
    }
}

TEST_F(SqlitePrefsStoreTest, MakesMissingFolders) {
    auto nested = dir / "a" / "b";
    auto s = SqlitePrefsStore::OpenOrFallback(nested.string());
    ASSERT_TRUE(IsSqlite(s));
    EXPECT_TRUE(fs::exists(nested / "prefs.db"));
}

TEST_F(SqlitePrefsStoreTest, UnreadableFileIsKeptAside) {
    {
        auto s = Open();
        s->SetInt("_coins", 1);
    }
    fs::permissions(DbPath(), fs::perms::none);
    // Moving a file aside needs write permission on its folder, not on the file. As root the
    // folder is handed to the user the child will become; otherwise the tester owns it already.
    if (geteuid() == 0) ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    const std::string report = AsUser([&] {
        auto s = Open();
        return fmt::format("sqlite={} coins={} copies={}", IsSqlite(s), s->GetInt("_coins", 0),
                           CorruptCopies(dir).size());
    });
    // `coins=0` shows that the child works on a fresh database and did not read the old value 1.
    EXPECT_EQ(report, "sqlite=true coins=0 copies=1");
}

// A full disk, made with a page limit (which binds root too): each key says its failure once, then
// counts it, and says the count when it writes again or when the store closes.
TEST_F(SqlitePrefsStoreTest, AFullDiskIsSaidOncePerKeyThenCounted) {
    auto s = Open();
    s->SetString("_small", "x");
    ASSERT_TRUE(s->Execute("PRAGMA max_page_count = 1"));  // clamped to the pages in use: no room to grow
    // Large enough to need new pages, which the limit refuses.
    const std::string big(20000, 'd');
    logs.Clear();
    for (int i = 0; i < 5; ++i) s->SetString("_game_save_data", big + std::to_string(i));
    for (int i = 0; i < 3; ++i) s->SetString("_events", big);
    // Five failed sets of the first key give one error and a count of 4; three of the second give
    // one error and a count of 2. That makes the two errors expected in all.
    EXPECT_EQ(logs.Count("cannot write '_game_save_data'"), 1);
    EXPECT_EQ(logs.Count("cannot write '_events'"), 1);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 2);

    ASSERT_TRUE(s->Execute("PRAGMA max_page_count = 1000000"));
    s->SetString("_game_save_data", big);
    EXPECT_EQ(s->GetString("_game_save_data", ""), big);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "'_game_save_data' is written again, after '4' more failed"));

    // The limit is clamped again, now to the larger number of pages in use after the successful
    // write.
    ASSERT_TRUE(s->Execute("PRAGMA max_page_count = 1"));
    // The fourth failure for `_events`. The key has not been written in between, so its count goes
    // on from 2 to 3, and that is the number reported at close.
    s->SetString("_events", big + "!");
    s.reset();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "'_events' failed '3' more times and was still failing at close"));
}

// A database that can be read but not written is used as it is and never moved aside (the file of a
// first run under sudo, opened by the user).
struct ReadOnlyCase {
    const char* name;
    bool lockFolder;  // the folder cannot be written either (no journal files can be made)
};

class SqlitePrefsStoreReadOnlyTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SqlitePrefsStoreReadOnlyTest, IsReadAsItIsAndNeverMoved) {
    const bool root = geteuid() == 0;
    {
        auto s = Open();
        s->SetInt("_coins", 42);
        s->SetString("_game_save_data", "{\"f\":[]}");
        ASSERT_TRUE(s->Execute("CREATE TABLE purchases(receipt TEXT PRIMARY KEY)"));
        ASSERT_TRUE(s->Execute("INSERT INTO purchases VALUES('r1')"));
    }
    // Everything must already be in `prefs.db`: the folder may be locked next, and the byte
    // comparison at the end covers that file alone.
    ASSERT_FALSE(fs::exists(dir / "prefs.db-wal"));
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // When only the file is meant to be locked, the child must own the folder, or the folder would
    // be an obstacle too.
    if (root && !GetParam().lockFolder) ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    // Read and execute stay on, so the folder can still be entered and listed.
    if (GetParam().lockFolder)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string before = ReadFile(DbPath());

    const std::string report = AsUser([&] {
        // The parent's `logs` cannot see what the child logs, so the child captures its own
        // records and sends the counts back in the report.
        engine::LogCapture childLogs;
        auto s = Open();
        auto* sqlite = dynamic_cast<SqlitePrefsStore*>(s.get());
        int rows = 0;
        s->Execute("SELECT count(*) FROM purchases", {}, [&](const engine::SqlRow& r) { rows = int(r.Int(0)); });
        std::string out = fmt::format("sqlite={} readOnly={} coins={} save={} rows={}", sqlite != nullptr,
                                      sqlite && sqlite->ReadOnly(), s->GetInt("_coins", 0),
                                      s->GetString("_game_save_data", ""), rows);
        // The game plays on in memory: writes read back, a grant commits, saving does nothing.
        {
            engine::PrefsTransaction grant(*s);
            s->SetInt("_coins", 43);
            // The result is not checked. What matters is that the grant around it still ends
            // normally and that no second error is logged, as `errors=1` in the report shows.
            s->Execute("INSERT INTO purchases VALUES('r2')");
        }
        s->Save();
        s->FinishSaves();
        out += fmt::format(" after={} told={} errors={}", s->GetInt("_coins", 0),
                           childLogs.Count("nothing is saved this run"), childLogs.CountLevel(engine::LogLevel::Error));
        return out;
    });
    EXPECT_EQ(report, "sqlite=true readOnly=true coins=42 save={\"f\":[]} rows=1 after=43 told=1 errors=1");
    // Gives the folder its write permission back, which the last `Open` needs for journal files
    // and `TearDown` needs to remove the content.
    fs::permissions(dir, fs::perms::owner_all);
    // Identical bytes show that neither the new coins nor the 'r2' row reached the file, which is
    // why the reopened store answers 42 and not 43.
    EXPECT_EQ(ReadFile(DbPath()), before);
    EXPECT_TRUE(CorruptCopies(dir).empty());
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::owner_write);
    auto s = Open();
    EXPECT_EQ(s->GetInt("_coins", 0), 42);
}

INSTANTIATE_TEST_SUITE_P(Places, SqlitePrefsStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"read_only_file", false}, ReadOnlyCase{"read_only_folder", true}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

}  // namespace
