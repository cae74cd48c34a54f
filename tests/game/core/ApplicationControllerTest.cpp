// The application root: its start-up order, the build-version record, the open-game days, the
// purchase handler, opening the game shell and the data reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/AppDataManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameInitController.h"
#include "game/core/PrefsManager.h"
#include "game/core/ScenesController.h"
#include "game/dev/DebugLogger.h"
#include "game/dev/DebugProperties.h"
#include "game/dev/DevLogsDevGUI.h"
#include "game/dev/DevPropertiesDevGUI.h"
#include "game/dev/GUIDevController.h"
#include "game/online/AnalyticsController.h"
#include "game/shop/AdsController.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/MonetizationController.h"
#include "support/TestRuntime.h"

using game::ApplicationController;
using game::EAppEvent;
using game::EPrefsKey;
using game::PrefsManager;

namespace fs = std::filesystem;

namespace {

// Records the name of each event posted to the short tier, so that tests can count them. The
// listener is added after the base SetUp, which provides the runtime, and before any root exists,
// so events posted during start-up are recorded too.
class ApplicationControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        game::AppEventsController::onHappenedAction().Add(this, [this](EAppEvent e, const std::any&) {
            posted.push_back(std::string(engine::EnumToString(e)));
        });
    }
    // Start-up runs inside AddComponent: callers check its results straight after this call,
    // without running a frame.
    ApplicationController* Root() {
        return engine::GameObject::Create("ApplicationController")->AddComponent<ApplicationController>();
    }
    int Count(const std::string& name) { return static_cast<int>(std::count(posted.begin(), posted.end(), name)); }
    std::vector<std::string> posted;
};

TEST_F(ApplicationControllerTest, StartsEveryServiceInItsOrder) {
    std::vector<std::string> steps;
    // Has to be subscribed before the root is created, since the steps are reported while the
    // component is being added.
    ApplicationController::onStartupStep().Add(this, [&](const char* s) { steps.emplace_back(s); });
    auto* root = Root();
    EXPECT_EQ(steps, (std::vector<std::string>{"log", "tweens", "multitouch", "localization", "vibration", "game_state",
                                               "monetization", "gdata_load", "time_and_connection", "firebase", "debug",
                                               "build_version", "store", "rewards", "notifications", "ads",
                                               "game_events"}));
    EXPECT_TRUE(rt->logs().Contains("ApplicationController -> Initialize"));
    EXPECT_TRUE(rt->logs().Contains("TimeController -> CreateInstance -> Instance = "));
    EXPECT_TRUE(rt->logs().Contains("InternetConectionController -> CreateInstance -> Instance = "));
    EXPECT_TRUE(rt->logs().Contains("Ads: Initialize"));
    EXPECT_TRUE(game::AdsController::HasInstance());
    EXPECT_TRUE(ApplicationController::IsDontDestroy());

    // A second root destroys itself before doing anything.
    steps.clear();
    auto* copy = Root();
    // The frame lets the copy's destruction take effect before the roots are counted. The first
    // root must remain the instance, and the empty step list shows that the copy started no
    // service.
    rt->Frames(1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(ApplicationController::Instance(), root);
    EXPECT_EQ(engine::FindObjectsOfType<ApplicationController>().size(), 1u);
    (void)copy;
}

TEST_F(ApplicationControllerTest, TheDebugStartAndTheRemoteValuesStartTwiceAddNothing) {
    Root();
    auto* logger = game::DebugLogger::Instance();
    // The hook's id serves as a fingerprint: if the second debug start had hooked into the log
    // again, the id would have changed.
    const int hook = logger->HookId();
    ApplicationController::InitializeDebug();
    ApplicationController::InitializeFirebase();
    EXPECT_EQ(game::DebugLogger::Instance()->HookId(), hook);
    EXPECT_EQ(engine::FindObjectsOfType<game::GUIDevController>().size(), 1u);
    auto* overlay = game::GUIDevController::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject()->name(), "_GUIDevController");
    // The overlay's own section first, then the two panels in their order of registration.
    EXPECT_EQ(overlay->DevKeys(game::EDevGroup::DEV),
              (std::vector<std::string>{overlay->DevKeys(game::EDevGroup::DEV)[0], game::DevLogsDevGUI::Instance()->DevMark(),
                                        game::DevPropertiesDevGUI::Instance()->DevMark()}));
    // Each of these groups must hold exactly one section; a repeated registration would show up as
    // a second one.
    for (auto group : {game::EDevGroup::APP, game::EDevGroup::GAME, game::EDevGroup::LOCATION, game::EDevGroup::SDK,
                       game::EDevGroup::Ads, game::EDevGroup::UI, game::EDevGroup::DATA})
        EXPECT_EQ(overlay->DevKeys(group).size(), 1u) << engine::EnumToString(group);
}

TEST_F(ApplicationControllerTest, TheBuildVersionRecord) {
    const std::string current = game::AppDataManager::CurrentVersion();
    struct Case {
        const char* name;
        std::string legacy;      // empty: absent
        std::string list;        // empty: absent
        bool firstSession, newVersion;
        std::string listAfter;   // empty: absent
    };
    // A legacy version equal to the current one counts as neither first nor new, and no list is
    // written for it. An older list such as ["0.0.1"] is extended, not replaced. A list that
    // cannot be parsed is treated like a first run and replaced by one holding just the current
    // version.
    const Case cases[] = {
        {"first run", "", "", true, true, "[\"" + current + "\"]"},
        {"same version again", "", "[\"" + current + "\"]", false, false, "[\"" + current + "\"]"},
        {"legacy version equal", current, "", false, false, ""},
        {"an update", "", "[\"0.0.1\"]", false, true, "[\"0.0.1\",\"" + current + "\"]"},
        {"unreadable list", "", "not json", true, true, "[\"" + current + "\"]"},
    };
    for (const auto& c : cases) {
        // Cases must not see each other's keys, since the absence of a key is itself an input
        // here.
        PrefsManager::DeleteAll();
        if (!c.legacy.empty()) PrefsManager::SetString(EPrefsKey::buildVersion, c.legacy);
        if (!c.list.empty()) PrefsManager::SetString(EPrefsKey::build_versions, c.list);
        // Stands for an installation that has run before. Only the first-run case goes without it,
        // so there the install_time checked below must have been written by UpdateBuildVersion.
        if (!c.list.empty() || !c.legacy.empty()) PrefsManager::SetString(EPrefsKey::install_time, "x");
        auto [first, isNew] = game::AppDataManager::UpdateBuildVersion();
        EXPECT_EQ(first, c.firstSession) << c.name;
        EXPECT_EQ(isNew, c.newVersion) << c.name;
        EXPECT_EQ(PrefsManager::HasKey(EPrefsKey::build_versions), !c.listAfter.empty()) << c.name;
        if (!c.listAfter.empty()) {
            EXPECT_EQ(PrefsManager::GetString(EPrefsKey::build_versions), c.listAfter) << c.name;
        }
        EXPECT_TRUE(PrefsManager::HasKey(EPrefsKey::install_time)) << c.name;
    }
    // Comes from the unreadable list: the parse failure is logged and does not escape to the
    // caller.
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "AppDataManager -> BuildVersions"));

    // The same result must reach the root's own flags when a whole start-up runs on empty
    // preferences.
    PrefsManager::DeleteAll();
    Root();
    EXPECT_TRUE(ApplicationController::IsFirstSession());
    EXPECT_TRUE(ApplicationController::IsNewVersion());
}

TEST_F(ApplicationControllerTest, OpenGameCountsDaysByTheLocalCalendar) {
    // A fixed zero offset and a time of noon keep the local date independent of the machine's time
    // zone and well away from midnight.
    rt->clock().SetFixedOffset(engine::TimeSpan::FromHours(0));
    rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 5, 10, 12, 0, 0, 0, engine::DateTimeKind::Local));
    ApplicationController::LogOpenGame();
    // The second opening on the same date adds an App_Open but neither of the two day events.
    ApplicationController::LogOpenGame();
    EXPECT_EQ(Count("App_Open"), 2);
    EXPECT_EQ(Count("OpenGameInNewDay"), 1);
    EXPECT_EQ(Count("OpenGameInDiffDay"), 1);

    posted.clear();
    rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 5, 9, 12, 0, 0, 0, engine::DateTimeKind::Local));  // the clock set back a day
    ApplicationController::LogOpenGame();
    // The two day events differ when the clock goes back. May 9 is not later than the recorded May
    // 10, so it is no new day, yet it is a different date.
    EXPECT_EQ(Count("OpenGameInNewDay"), 0);
    EXPECT_EQ(Count("OpenGameInDiffDay"), 1);
}

TEST_F(ApplicationControllerTest, APurchaseWithoutAShopItemIsIgnored) {
    Root();
    auto* store = game::InAppPurchasesManager::Instance();
    // An empty response carries no shop item, so it must neither post the purchase event nor mark
    // the player as a payer.
    store->onPurchaseSucceed.Invoke(game::InAppResponse{});
    EXPECT_EQ(Count("inapp_purchase"), 0);
    EXPECT_FALSE(game::AnalyticsController::AdditionalData().Payer());
    store->onPurchaseSucceed.Invoke(game::InAppResponse{std::make_shared<game::BaseShopItem>(), game::EScreenId::Shop, "offer"});
    EXPECT_EQ(Count("inapp_purchase"), 1);  // subscribed once, though the store start ran remove-then-add
    EXPECT_TRUE(game::AnalyticsController::AdditionalData().Payer());
}

TEST_F(ApplicationControllerTest, OpeningTheGameLoadsTheShellOrRestartsInIt) {
    auto* root = Root();
    rt->runtime().Scenes().RegisterScene("L2_Game", nullptr);
    rt->runtime().Scenes().RegisterScene("L5_Empty", nullptr);
    // Loading is spread over frames, so the loading flag is up right after the call and the active
    // scene can be checked only once it has dropped. The second call below never raises the flag,
    // which tells a restart in place from a scene load.
    root->OpenGameScreen(true, true);
    EXPECT_TRUE(game::ScenesController::IsLoading());
    EXPECT_TRUE(game::CrossSceneController::ShowImmediateLocation());
    ASSERT_TRUE(rt->RunUntil([] { return !game::ScenesController::IsLoading(); }, 500));
    EXPECT_EQ(rt->runtime().Scenes().GetActiveScene()->name(), "L2_Game");

    // The shell is in: the game restarts in place (no fade here, so at once).
    auto* loader = engine::GameObject::Create("GameInitController")->AddComponent<game::GameInitController>();
    rt->Frames(2);
    // The controller's own start may already have logged an initialization. Clearing the log makes
    // the single entry counted below belong to the restart.
    rt->logs().Clear();
    root->OpenGameScreen(false, false);
    EXPECT_FALSE(game::CrossSceneController::ShowImmediateLocation());
    EXPECT_FALSE(game::CrossSceneController::ManualFadeout());
    EXPECT_FALSE(game::ScenesController::IsLoading());
    EXPECT_EQ(rt->logs().Count("GameInitCont roller -> Initialize"), 1);
    (void)loader;
}

class ClearDataTest : public ApplicationControllerTest {
protected:
    void SetUp() override {
        ApplicationControllerTest::SetUp();
        dir = rt->dataDir();
        // Replaces the runtime's store before a test writes preferences, so that they land in the
        // data folder's prefs.db.
        rt->runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        for (const char* f : {"analytics_events.jsonl", "remote_config_state.json", "remote_config.json", "notes.txt"})
            std::ofstream(fs::path(dir) / f) << "x";
        fs::create_directories(fs::path(dir) / "Logs");
        std::ofstream(fs::path(dir) / "Logs" / "a.log") << "x";
    }
    // True for folders as well as files, so it also serves for Logs.
    bool Has(const char* f) { return fs::exists(fs::path(dir) / f); }
    std::string dir;
};

TEST_F(ClearDataTest, APartialResetKeepsTheKeptKeysTheMarkerAndTheUsersFiles) {
    auto* root = Root();
    root->InitAfterFRC();
    game::DebugProperties::CheckEnableByDefaultFile();
    game::DebugProperties::SetIsEnableByDefault(true);
    // A precondition: without the marker on disk, its survival after the reset would prove
    // nothing.
    ASSERT_TRUE(Has("devUIbyDefault.bin"));
    // One key from each side of the partial reset: session_number is kept with its value,
    // energy_ads_used is removed.
    PrefsManager::SetInt(EPrefsKey::session_number, 7, false, true);
    PrefsManager::SetInt(EPrefsKey::energy_ads_used, 3, false, true);

    ApplicationController::ClearData(false);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::session_number), 7);
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::energy_ads_used));
    EXPECT_TRUE(Has("devUIbyDefault.bin"));
    EXPECT_TRUE(game::DebugProperties::IsEnableByDefault());
    EXPECT_TRUE(Has("prefs.db"));
    EXPECT_FALSE(Has("analytics_events.jsonl"));
    EXPECT_FALSE(Has("remote_config_state.json"));
    EXPECT_FALSE(Has("Logs"));
    EXPECT_TRUE(Has("remote_config.json"));
    EXPECT_TRUE(Has("notes.txt"));
    // The player data is gone as soon as ClearData returns, whereas the root is checked after a
    // frame, when its destruction has taken effect.
    EXPECT_EQ(ApplicationController::PlayerDataController_(), nullptr);
    EXPECT_EQ(Count("ClearData"), 1);
    rt->Frames(1);
    EXPECT_FALSE(ApplicationController::HasInstance());

    // The store was opened again on the same file.
    PrefsManager::SetInt(EPrefsKey::coins, 5, false, true);
    // The cast gives null for any other kind of store, so this shows that preferences are back on
    // a database file and not just held in memory.
    engine::SqlitePrefsStore* store = dynamic_cast<engine::SqlitePrefsStore*>(&rt->runtime().Prefs());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fs::path(store->Path()), fs::path(dir) / "prefs.db");
}

TEST_F(ClearDataTest, AFullResetDeletesEveryPreferenceEvenWithoutARoot) {
    // This key survives the partial reset, so its loss here is what sets the full reset apart.
    PrefsManager::SetInt(EPrefsKey::session_number, 7, false, true);
    ApplicationController::ClearData(true);
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::session_number));
    EXPECT_FALSE(Has("analytics_events.jsonl"));
    EXPECT_TRUE(Has("notes.txt"));
    // No root was created in this test, and the reset then works without posting its event.
    EXPECT_EQ(Count("ClearData"), 0);
    PrefsManager::SetInt(EPrefsKey::coins, 5, false, true);
    EXPECT_TRUE(Has("prefs.db"));
}

TEST_F(ClearDataTest, AFolderWithoutTheGamesPrefsIsLeftAlone) {
    // The database store is swapped out before its file is removed from disk.
    rt->runtime().SetPrefs(nullptr);  // in-memory prefs: no prefs.db
    fs::remove(fs::path(dir) / "prefs.db");
    // SQLite may keep these side files next to the database. Removing one that does not exist just
    // returns false, so no check is needed.
    for (const char* side : {"-wal", "-shm"}) fs::remove(fs::path(dir) / (std::string("prefs.db") + side));
    ApplicationController::ClearData(true);
    // The presence of prefs.db is what marks a folder as the game's own. Without it even a full
    // reset deletes nothing and logs a warning.
    EXPECT_TRUE(Has("analytics_events.jsonl"));
    EXPECT_TRUE(Has("Logs"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "holds no prefs.db: nothing deleted"));
}

}  // namespace
