/*
 * Checks the typed preference layer over a key-value store: key names, the stored form of bools
 * and dates, the move of global values to per-user keys, autosave, change reports and
 * transactions. The fixture installs a counting store in the runtime, so tests can look beneath
 * PrefsManager at raw keys and flushes, and it collects change reports in a list. Per-user keys
 * take their prefix from a provider, which UseLanguage installs; without it they fall back to the
 * global form. Since setup writes are reported and counted too, tests clear the list or the
 * counter before the step they measure.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/core/IntSaver.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "support/TestRuntime.h"

using engine::DateTime;
using game::EPrefsKey;
using game::PrefsManager;
using game::PrefsValue;

namespace {

// Delegates to memory and counts flushes, so autosave can be seen.
class CountingStore final : public engine::IPrefsStore {
public:
    // Number of Save calls since a test last set it to 0.
    int saves = 0;
    int GetInt(std::string_view k, int d) override { return _m.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) override { return _m.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) override { return _m.GetString(k, d); }
    void SetInt(std::string_view k, int v) override { _m.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { _m.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { _m.SetString(k, v); }
    bool HasKey(std::string_view k) override { return _m.HasKey(k); }
    void DeleteKey(std::string_view k) override { _m.DeleteKey(k); }
    void DeleteAll() override { _m.DeleteAll(); }
    // Counting is enough: a value is already in _m once its setter returns.
    void Save() override { ++saves; }
    void FinishSaves() override {}
    std::vector<std::string> Keys() override { return _m.Keys(); }
    std::optional<engine::PrefKind> KindOf(std::string_view k) override { return _m.KindOf(k); }
    // Transactions go through to the memory store, so a rollback really restores values and tables
    // there.
    void BeginTransaction() override { _m.BeginTransaction(); }
    bool EndTransaction(bool commit) override { return _m.EndTransaction(commit); }
    bool InTransaction() override { return _m.InTransaction(); }
    bool Execute(std::string_view sql, std::initializer_list<engine::SqlValue> params,
                 const engine::SqlRowHandler& onRow) override {
        return _m.Execute(sql, params, onRow);
    }

private:
    engine::MemoryPrefsStore _m;
};

// One change report. The value is a variant, so comparing it checks the stored type as well as the
// content. The postfix isn't part of a report.
struct Change {
    EPrefsKey key;
    PrefsValue value;
};

class PrefsManagerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto s = std::make_unique<CountingStore>();
        // The raw pointer is taken before the move, since the runtime owns the store afterwards.
        // It is valid just as long as that runtime, so a test that replaces rt must let go of it
        // first.
        store = s.get();
        rt->runtime().SetPrefs(std::move(s));
        // The fixture's address is the listener's identity, and the lambda writes into this
        // fixture's list.
        PrefsManager::onChangeValue().Add(this, [this](EPrefsKey k, const PrefsValue& v) {
            changes.push_back({k, v});
        });
    }
    // The provider reads the member each time it is called, so a later UseLanguage changes the
    // prefix of keys built from then on.
    void UseLanguage(std::string code) {
        language = std::move(code);
        PrefsManager::SetUserIdProvider([this] { return language; });
    }

    CountingStore* store = nullptr;
    std::vector<Change> changes;
    std::string language;
};

// The result is dereferenced without a check, so pass real calendar dates only.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, ms);
}

TEST_F(PrefsManagerTest, GetKeyBuildsPrefixSeparatorNameAndPostfix) {
    UseLanguage("en");
    struct Case {
        EPrefsKey key;
        bool withUserId;
        std::string postfix;
        std::string expected;
    };
    // A key is the user id, an underscore, the enum name and the postfix. Without the user id the
    // underscore stays in front: "_coins". With "en" and the postfix "3", loc gives "en_loc3".
    const Case cases[] = {
        {EPrefsKey::coins, false, "", "_coins"},
        {EPrefsKey::loc, true, "3", "en_loc3"},
        {EPrefsKey::ETutorialStep, false, "Merge_Tutor", "_ETutorialStepMerge_Tutor"},
        {EPrefsKey::config, true, "", "en_config"},
        {EPrefsKey::SocialConnectedTo, false, "Facebook", "_SocialConnectedToFacebook"},
        {EPrefsKey::first_feeded_gen_state, false, "", "_first_feeded_gen_state"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrefsManager::GetKey(c.key, c.withUserId, c.postfix), c.expected);
    // An empty user id gives the same text as a global key.
    UseLanguage("");
    EXPECT_EQ(PrefsManager::GetKey(EPrefsKey::loc, true, "3"), "_loc3");
}

TEST_F(PrefsManagerTest, KeyNamesAndNumbersAreFixed) {
    // The numbers are fixed in the enum and have gaps between them. The names matter as well:
    // GetKey puts them into stored keys, so renaming a member would lose sight of values saved
    // under the old name.
    const std::pair<EPrefsKey, int> spots[] = {
        {EPrefsKey::app_abgroup, 0},
        {EPrefsKey::last_open_game_date, 23},
        {EPrefsKey::objects_chain_opened, 25},
        {EPrefsKey::give_first_coins, 35},
        {EPrefsKey::ads_banner_active, 37},
        {EPrefsKey::leaderboard_temp_scores, 95},
        {EPrefsKey::iap_item, 101},
        {EPrefsKey::first_feeded_gen_state, 112},
    };
    for (auto [k, v] : spots) EXPECT_EQ(static_cast<int>(k), v) << engine::EnumToString(k);
    auto entries = engine::EnumEntries<EPrefsKey>();
    EXPECT_EQ(entries.size(), 106u);
    // Strictly rising numbers also prove that no two names share one.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(static_cast<int>(entries[i - 1].value), static_cast<int>(entries[i].value)) << entries[i].name;
    EXPECT_EQ(engine::ParseEnumName<EPrefsKey>("useDevConfig"), EPrefsKey::useDevConfig);
}

TEST_F(PrefsManagerTest, BoolIsStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    PrefsManager::SetBool(EPrefsKey::fb_like, true);
    EXPECT_EQ(store->KindOf("_fb_like"), engine::PrefKind::Int);
    EXPECT_EQ(store->GetInt("_fb_like", -1), 1);
    PrefsManager::SetBool(EPrefsKey::fb_like, false);
    EXPECT_EQ(store->GetInt("_fb_like", -1), 0);

    struct Case {
        std::function<void()> stored;
        bool defaultValue;
        bool expected;
    };
    // A stored int other than 1 is false even when the default is true, as the rows with 2, -1 and
    // 0 show. The default counts when the key is absent or holds another type.
    const Case cases[] = {
        {[&] { store->SetInt("_payer", 1); }, false, true},     {[&] { store->SetInt("_payer", 2); }, true, false},
        {[&] { store->SetInt("_payer", -1); }, true, false},    {[&] { store->SetInt("_payer", 0); }, true, false},
        {[&] { store->DeleteKey("_payer"); }, true, true},      {[&] { store->DeleteKey("_payer"); }, false, false},
        {[&] { store->SetString("_payer", "1"); }, true, true},  // another type: the default
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The rows share one key and run in order; this step puts the store in the row's state
        // before the read.
        cases[i].stored();
        EXPECT_EQ(PrefsManager::GetBool(EPrefsKey::payer, cases[i].defaultValue), cases[i].expected) << "case " << i;
    }
}

TEST_F(PrefsManagerTest, DateIsStoredAsDigitTextAndReadExactly) {
    const DateTime when = At(2024, 3, 5, 14, 7, 9, 45);
    PrefsManager::SetDateTime(EPrefsKey::last_minimize_time, when);
    // The fields run from year to milliseconds at fixed width, 17 digits in all: 2024 03 05 14 07
    // 09 045. The 45 milliseconds are padded to three digits.
    EXPECT_EQ(store->GetString("_last_minimize_time", ""), "20240305140709045");
    // The default lies far from the stored date, so a failed read can't pass for a good one.
    EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, DateTime::MaxValue()), when);

    for (DateTime edge : {DateTime::MinValue(), DateTime::MaxValue(), At(1999, 12, 31, 23, 59, 59, 999)}) {
        PrefsManager::SetDateTime(EPrefsKey::daily7_next_open_time, edge);
        EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::daily7_next_open_time), edge) << edge.ToString();
    }

    const DateTime fallback = At(2000, 1, 1);
    // Each text breaks the format in its own way: dashes, nothing at all, 16 digits, 18 digits,
    // month 13, 30 February, a letter in the last place, a leading space, and full-width digits.
    // The reader must refuse them and not repair or cut them.
    for (std::string bad : {"2024-03-05", "", "2024030514070904", "202403051407090450", "20241305140709045",
                            "20240230140709045", "2024030514070904x", " 20240305140709045", "２０２４0305140709045"}) {
        store->SetString("_bubble_last_time", bad);
        EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::bubble_last_time, fallback), fallback) << "'" << bad << "'";
    }
    // A number under the key isn't taken as date text, even though its digits look like a date.
    store->SetInt("_bubble_last_time", 20240305);
    EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::bubble_last_time, fallback), fallback);
    // With no default given and nothing stored, the answer is the earliest date.
    EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::install_time), DateTime::MinValue());
}

TEST_F(PrefsManagerTest, IncIntAddsToTheStoredValueAndReportsTheTotal) {
    // An absent key counts as 0, so the first increment stores 3.
    PrefsManager::IncInt(EPrefsKey::session_number, 3);
    EXPECT_EQ(store->GetInt("_session_number", -1), 3);
    PrefsManager::IncInt(EPrefsKey::gen_array_used, "Box1", -2);
    EXPECT_EQ(store->GetInt("_gen_array_usedBox1", 0), -2);
    PrefsManager::IncInt(EPrefsKey::session_number, 4);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::session_number), 7);
    // Reports carry the new total and not the step: the third is 7, from 3 plus 4. The postfixed
    // counter in between has its own key and doesn't disturb that sum.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].key, EPrefsKey::session_number);
    EXPECT_EQ(changes[0].value, PrefsValue(3));
    EXPECT_EQ(changes[1].value, PrefsValue(-2));
    EXPECT_EQ(changes[2].value, PrefsValue(7));
}

TEST_F(PrefsManagerTest, IncIntClampsAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start, add, expected;
        bool warns;
    };
    // A sum outside the int range stops at its end and warns: kMax - 1 plus 5 gives kMax. Landing
    // exactly on the end is no overflow, so kMax - 1 plus 1 is silent, and kMax plus kMin is
    // simply -1.
    const Case cases[] = {
        {kMax - 1, 1, kMax, false}, {kMax - 1, 5, kMax, true}, {kMax, kMax, kMax, true}, {kMin + 1, -1, kMin, false},
        {kMin + 1, -5, kMin, true}, {kMin, kMin, kMin, true},  {kMax, kMin, -1, false},
    };
    for (const auto& c : cases) {
        // Cleared for each row, because the check below searches the whole log and would find the
        // warning of an earlier row.
        rt->logs().Clear();
        PrefsManager::SetInt(EPrefsKey::coins, c.start);
        PrefsManager::IncInt(EPrefsKey::coins, c.add);
        EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(rt->logs().Contains(engine::LogLevel::Warning, "PrefsManager -> IncInt"), c.warns)
            << c.start << " + " << c.add;
        // The last report is the one from IncInt, after that of SetInt, and it must hold the
        // clamped value.
        EXPECT_EQ(std::get<int>(changes.back().value), c.expected);
    }
}

TEST_F(PrefsManagerTest, EverySetterReportsItsValueAndDeletesReportNothing) {
    const DateTime when = At(2025, 6, 1, 8);
    PrefsManager::SetBool(EPrefsKey::settings_sound, false);
    // With a postfix, the report still names just the enum key, so a listener can't tell which
    // postfix was written.
    PrefsManager::SetInt(EPrefsKey::ETutorialStep, "Merge_Tutor", -1);
    PrefsManager::SetFloat(EPrefsKey::last_idle_time, 2.5f);
    PrefsManager::SetString(EPrefsKey::game_save_data, "main", "{}");
    PrefsManager::SetDateTime(EPrefsKey::install_time, when);
    const std::vector<std::pair<EPrefsKey, PrefsValue>> expected = {
        {EPrefsKey::settings_sound, PrefsValue(false)}, {EPrefsKey::ETutorialStep, PrefsValue(-1)},
        {EPrefsKey::last_idle_time, PrefsValue(2.5f)},  {EPrefsKey::game_save_data, PrefsValue(std::string("{}"))},
        {EPrefsKey::install_time, PrefsValue(when)},
    };
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].key, expected[i].first);
        EXPECT_EQ(changes[i].value, expected[i].second) << "change " << i;
    }

    changes.clear();
    // Three ways to delete: by enum key and postfix, by the full stored key, and all at once.
    PrefsManager::DeleteKey(EPrefsKey::game_save_data, "main");
    PrefsManager::DeleteKey("_install_time", true);
    PrefsManager::DeleteAll(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(PrefsManagerTest, AutosaveFlushesOnlyWhenAsked) {
    struct Case {
        const char* what;
        std::function<void()> op;
        int saves;
    };
    // The last bool of these calls is autosave and the one before it selects the per-user key.
    // DeleteAll takes autosave alone.
    const Case cases[] = {
        {"SetInt", [] { PrefsManager::SetInt(EPrefsKey::coins, 1); }, 0},
        {"SetInt autosave", [] { PrefsManager::SetInt(EPrefsKey::coins, 1, false, true); }, 1},
        {"SetString autosave", [] { PrefsManager::SetString(EPrefsKey::config, "", "b", true, true); }, 1},
        {"IncInt autosave", [] { PrefsManager::IncInt(EPrefsKey::exp, 1, false, true); }, 1},
        {"DeleteKey", [] { PrefsManager::DeleteKey(EPrefsKey::coins); }, 0},
        {"DeleteKey autosave", [] { PrefsManager::DeleteKey(EPrefsKey::coins, "", false, true); }, 1},
        {"DeleteAll autosave", [] { PrefsManager::DeleteAll(true); }, 1},
        {"Save", [] { PrefsManager::Save(); }, 1},
    };
    for (const auto& c : cases) {
        store->saves = 0;
        c.op();
        EXPECT_EQ(store->saves, c.saves) << c.what;
    }
}

TEST_F(PrefsManagerTest, PerUserReadMovesTheGlobalValueOnceThenLanguagesStayApart) {
    UseLanguage("en");
    PrefsManager::SetInt(EPrefsKey::loc, "3", 5);  // global, as an older build wrote it
    // The setup write was reported too; clearing leaves just what the read itself causes.
    changes.clear();
    store->saves = 0;

    // The per-user key en_loc3 is absent and _loc3 holds 5, so the read writes 5 to en_loc3,
    // deletes _loc3 and returns 5. A plain read can therefore change the store, flush it and call
    // listeners.
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::loc, "3", 0, true), 5);
    EXPECT_FALSE(store->HasKey("_loc3"));
    EXPECT_EQ(store->GetInt("en_loc3", 0), 5);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].key, EPrefsKey::loc);
    EXPECT_EQ(changes[0].value, PrefsValue(5));
    EXPECT_EQ(store->saves, 2);  // the write and the delete both save

    UseLanguage("ru");
    // The first language to read took the global value with it, so Russian finds neither key and
    // gets the default. Its counter then starts from 0 and reaches 2.
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::loc, "3", 0, true), 0);
    PrefsManager::IncInt(EPrefsKey::loc, "3", 2, true);
    EXPECT_EQ(store->GetInt("ru_loc3", 0), 2);
    UseLanguage("en");
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::loc, "3", 0, true), 5);

    // A per-user value already there wins, and the global one is left alone.
    PrefsManager::SetString(EPrefsKey::config, "global");
    PrefsManager::SetString(EPrefsKey::config, "mine", true);
    // The default "asset" would show if both keys were missed, and "global" if the order of lookup
    // were wrong.
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::config, "asset", true), "mine");
    EXPECT_EQ(store->GetString("_config", ""), "global");
}

TEST_F(PrefsManagerTest, EveryTypedReadMigrates) {
    UseLanguage("es");
    PrefsManager::SetBool(EPrefsKey::completed_location, "1", true);
    PrefsManager::SetFloat(EPrefsKey::show_dont_use_stars_for_location, "1", 0.5f);
    PrefsManager::SetString(EPrefsKey::devConfig, "dev_b");
    PrefsManager::SetDateTime(EPrefsKey::last_quest, At(2024, 1, 2));
    EXPECT_TRUE(PrefsManager::GetBool(EPrefsKey::completed_location, "1", false, true));
    EXPECT_EQ(PrefsManager::GetFloat(EPrefsKey::show_dont_use_stars_for_location, "1", 0.f, true), 0.5f);
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::devConfig, "default", true), "dev_b");
    EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::last_quest, DateTime::MaxValue(), true), At(2024, 1, 2));
    // The complete key list shows that all four values moved: none of the global keys, which begin
    // with an underscore, is left.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"es_completed_location1", "es_devConfig", "es_last_quest",
                                                       "es_show_dont_use_stars_for_location1"}));
}

TEST_F(PrefsManagerTest, MigrationLeavesAValueOfAnotherTypeInPlace) {
    UseLanguage("en");
    PrefsManager::SetString(EPrefsKey::config, "balance_b");
    // The global value is text, so an int read can't move it. It returns its default and leaves
    // the text for a read of the right type, which does the move below.
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::config, 7, true), 7);
    EXPECT_EQ(store->GetString("_config", ""), "balance_b");
    EXPECT_FALSE(store->HasKey("en_config"));
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::config, "", true), "balance_b");
    EXPECT_FALSE(store->HasKey("_config"));
}

TEST_F(PrefsManagerTest, WithoutAUserIdProviderPerUserKeysAreGlobalAndOneErrorIsLogged) {
    // With no provider the prefix is empty, so the per-user key and the global key are the same
    // "_loc2".
    PrefsManager::SetInt(EPrefsKey::loc, "2", 4, true);
    EXPECT_EQ(store->GetInt("_loc2", 0), 4);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::loc, "2", 0, true), 4);
    // Asked after the read on purpose: a move that wrote and then deleted that one shared key
    // would have lost the value.
    EXPECT_TRUE(PrefsManager::HasKey(EPrefsKey::loc, "2", true));
    // Three per-user calls were made above, but the missing provider is reported once for the
    // runtime.
    EXPECT_EQ(rt->logs().Count("no user id provider"), 1);
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Error), 1);

    // The next runtime starts with no provider, no listeners and logs again.
    store = nullptr;
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    PrefsManager::GetString(EPrefsKey::config, "", true);
    EXPECT_EQ(rt->logs().Count("no user id provider"), 1);
    // The fixture's listener was added under the earlier runtime and must not carry over.
    EXPECT_TRUE(PrefsManager::onChangeValue().Empty());
}

TEST_F(PrefsManagerTest, TextLiteralPostfixIsNeverTakenForABool) {
    // In C++ a text literal converts to bool more readily than to a string class, so a call with a
    // literal could pick the overload that takes a bool. Here that would miss the postfixed key
    // and return true; the stored 0 under "COINS" gives false.
    store->SetInt("_set_default_inventory_itemCOINS", 0);
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::set_default_inventory_item, "COINS", true));
    PrefsManager::SetBool(EPrefsKey::set_default_inventory_item, "GEMS", true);
    EXPECT_EQ(store->GetInt("_set_default_inventory_itemGEMS", 0), 1);
    PrefsManager::SetString(EPrefsKey::game_save_data, "event", "{\"f\":[]}");
    EXPECT_EQ(store->GetString("_game_save_dataevent", ""), "{\"f\":[]}");
    // With two literals the first is the postfix and the second the default; the next line shows
    // the default for a postfix that was not written.
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::game_save_data, "event", "none"), "{\"f\":[]}");
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::game_save_data, "other", "none"), "none");
    EXPECT_FALSE(store->HasKey("_game_save_data"));
}

TEST_F(PrefsManagerTest, SaverWithoutKeyBuilderUsesNameAndPostfixAndItsPlainSetIsSilent) {
    game::IntSaver saver;
    // Without a key builder there is neither prefix nor separator, even when the user id is asked
    // for.
    EXPECT_EQ(saver.GetKey(EPrefsKey::loc, true, "3"), "loc3");
    saver.SetValue(EPrefsKey::coins, 5, false, false);
    EXPECT_EQ(store->GetInt("coins", 0), 5);
    EXPECT_TRUE(changes.empty());
    // The overload with a postfix reports its change even when the postfix is empty, unlike the
    // one above.
    saver.SetValue(EPrefsKey::coins, "", 6, false, false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, PrefsValue(6));
    EXPECT_EQ(saver.GetValue(EPrefsKey::coins, 0, false), 6);
}

}  // namespace

// Listeners hear only what was kept: after the outermost scope commits, in the order written.
TEST_F(PrefsManagerTest, ScopeReportsChangesOnceCommittedAndNeverWhenUndone) {
    {
        game::PrefsTransactionScope grant;
        PrefsManager::SetInt(EPrefsKey::coins, 5);
        {
            // This scope ends normally, but its change stays held back because the outer scope is
            // still open.
            game::PrefsTransactionScope inner;
            PrefsManager::SetBool(EPrefsKey::payer, true);
        }
        try {
            // Leaving by an exception undoes this scope alone: gems is dropped, while coins and
            // payer stay pending in the outer one.
            game::PrefsTransactionScope failing;
            PrefsManager::SetInt(EPrefsKey::gems, 9);
            throw std::runtime_error("half-way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(PrefsManager::InTransaction());
        // Reads inside the scope already see the uncommitted 5, although no listener has heard of
        // it.
        EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), 5);
    }
    // The outer scope has committed. Its two kept changes arrive in the order written, and gems is
    // missing from both the reports and the store.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].key, EPrefsKey::coins);
    EXPECT_EQ(std::get<int>(changes[0].value), 5);
    EXPECT_EQ(changes[1].key, EPrefsKey::payer);
    EXPECT_FALSE(store->HasKey("_gems"));

    changes.clear();
    {
        game::PrefsTransactionScope undone;
        PrefsManager::SetInt(EPrefsKey::coins, 6);
        // SQL statements run in the same transaction as the key writes, so one Rollback must undo
        // both the new coins value and the table.
        ASSERT_TRUE(PrefsManager::Execute("CREATE TABLE ledger(id TEXT)"));
        // The ?1 stands for the first value in the list, "r1".
        ASSERT_TRUE(PrefsManager::Execute("INSERT INTO ledger VALUES(?1)", {"r1"}));
        undone.Rollback();
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(PrefsManager::InTransaction());
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), 5);
    EXPECT_FALSE(PrefsManager::Execute("SELECT id FROM ledger"));  // the table went with the rollback
    PrefsManager::SetInt(EPrefsKey::coins, 7);  // outside a scope: at once, as ever
    EXPECT_EQ(changes.size(), 1u);
}
