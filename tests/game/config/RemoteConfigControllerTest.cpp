/*
 * Follows remote config values from the shipped asset through the cached texts and the platform
 * fetch to the typed reads. The fixture writes a small asset, starts a runtime on it, and lets
 * each case provide a server file or a scripted fetch before Start runs initialization and some
 * frames. RemoteConfigController then registers the current texts as defaults, fetches, applies
 * the result, tells its listeners and caches the texts. A failed fetch ends in the same applied
 * state, while a pending one stops after the defaults. RemoteConfigValues adds checks on top of
 * the raw reads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

#include "game/config/RemoteConfigController.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/online/FirebaseController.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "support/TestRuntime.h"

using game::ApplicationController;
using game::EPrefsKey;
using game::ERemoteConfigKey;
using game::PrefsManager;
using game::RemoteConfigController;
using platform::RemoteConfigService;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(path, std::ios::binary) << text;
}

// A runtime whose RemoteConfig asset holds a few shipped texts.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testing_support::MakeTempDir("brindlemoor-assets");
        // The texts are chosen for their edge cases: a plain number, one that is no number, an
        // empty text, a name and a boolean in capitals. The file is written before the runtime
        // that is given this folder is created.
        WriteFile(std::filesystem::path(assets) / "Configs/RemoteConfig.json", R"({"_items": {
            "start_coins_count": {"_value": "100"}, "start_gems_count": {"_value": "abc"},
            "ab_group": {"_value": ""}, "config": {"_value": "Default"}, "enable_gem_bubble": {"_value": "TRUE"}}})");
        testing_support::TestRuntimeOptions o;
        o.assetsDir = assets;
        rt = std::make_unique<testing_support::TestRuntime>(o);
    }
    void TearDown() override {
        // The runtime goes first, so nothing still uses the folder when it is removed.
        rt.reset();
        testing_support::RemoveDir(assets);
    }
    // The fetch reads its answer from this file in the runtime's data folder, so call this before
    // Start. Without the file the fetch fails.
    void Server(const std::string& json) { WriteFile(std::filesystem::path(rt->dataDir()) / "remote_config.json", json); }
    RemoteConfigService& Service() { return RemoteConfigService::Instance(); }
    std::string DefaultOf(const std::string& key) {
        for (auto& [k, v] : Service().Defaults())
            if (k == key) return v;
        return "<none>";
    }
    // Scripts a fetch that stays unanswered, for cases that need to look at the state before
    // remote values are applied.
    static RemoteConfigService::FetchScript Pending() {
        RemoteConfigService::FetchScript s;
        s.kind = RemoteConfigService::FetchScript::Kind::Pending;
        return s;
    }
    // A missing preference reads as "null" and becomes a null value. With exceptions off, broken
    // text gives a discarded value instead of a throw, so check is_object before indexing.
    nlohmann::json Cache() {
        return nlohmann::json::parse(PrefsManager::GetString(EPrefsKey::remote_configs, "null"), nullptr, false);
    }
    // Initialization spreads over several frames, so the results are ready after the frames have
    // run and not right after the first call.
    void Start(int frames = 5) {
        ApplicationController::InitializeFirebase();
        rt->Frames(frames);
    }

    std::string assets;
    std::unique_ptr<testing_support::TestRuntime> rt;
};

}  // namespace

TEST_F(RemoteConfigTest, CachedTextsOverlayTheAssetAndBecomeTheRegisteredDefaults) {
    // The cached 150 must beat the shipped 100, and a name that is no config key must be ignored.
    PrefsManager::SetString(EPrefsKey::remote_configs, R"({"start_coins_count":"150","not_a_key":"1"})");
    RemoteConfigController::Initialize();  // the platform is not up yet: only the cache is read
    EXPECT_TRUE(RemoteConfigController::IsLoadedValues());
    EXPECT_FALSE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(RemoteConfigController::GetValue<int>(ERemoteConfigKey::start_coins_count, 0), 150);
    EXPECT_TRUE(rt->logs().Contains("RemoteConfigController -> Get cached value: start_coins_count"));

    // Holds the fetch open, so the defaults registered before it can be examined without fetched
    // values on top.
    Service().ScriptFetch(Pending());
    Start();
    EXPECT_EQ(DefaultOf("start_coins_count"), "150");
    EXPECT_EQ(DefaultOf("NONE"), "");            // every member is registered, the empty ones too
    EXPECT_EQ(DefaultOf("bubble_level"), "");    // not in the asset
    // One default per enum member, no more: the unknown cached name is not registered.
    EXPECT_EQ(Service().Defaults().size(), engine::EnumEntries<ERemoteConfigKey>().size());
}

TEST_F(RemoteConfigTest, AFailedFirstFetchStillAppliesAndCachesTheDefaults) {
    // No server file: the fetch fails at once.
    Start();
    EXPECT_TRUE(rt->logs().Contains("Fetch encountered an error."));
    EXPECT_TRUE(rt->logs().Contains("Fetch failed for unknown reason"));
    // The flag means that the fetch has finished and values were applied, not that the server
    // answered.
    EXPECT_TRUE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100);
    nlohmann::json cache = Cache();
    ASSERT_TRUE(cache.is_object());
    EXPECT_EQ(cache["start_coins_count"], "100");
    EXPECT_EQ(cache["bubble_level"], "");
    // The cache holds each config key, including those with an empty text, so its size equals the
    // number of enum members.
    EXPECT_EQ(cache.size(), engine::EnumEntries<ERemoteConfigKey>().size());
    EXPECT_GE(RemoteConfigController::LoadingTime(), 0.0);
}

TEST_F(RemoteConfigTest, APendingFetchLeavesOnlyTheDefaults) {
    Service().ScriptFetch(Pending());
    Start();
    EXPECT_TRUE(RemoteConfigController::IsLoadedValues());  // the defaults are registered
    EXPECT_FALSE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_TRUE(rt->logs().Contains("Latest Fetch call still pending."));
    // The cache is written after the fetch has ended, so an unanswered one leaves no preference
    // behind.
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::remote_configs));
}

TEST_F(RemoteConfigTest, FetchedValuesWinAndEveryFetchedNameIsCached) {
    Server(R"({"start_coins_count": "500", "ab_group": "b", "someone_elses_key": "x"})");
    std::vector<std::pair<ERemoteConfigKey, std::string>> heard;
    // Subscribed before Start, because the values are announced while they are applied.
    RemoteConfigController::onSetParameter().Add(this, [&](ERemoteConfigKey k, const std::string& v) { heard.emplace_back(k, v); });
    Start();
    ASSERT_TRUE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 500);
    EXPECT_EQ(game::RemoteConfigValues::ab_group(), "b");
    EXPECT_TRUE(rt->logs().Contains("Remote data loaded and ready; last fetch time = "));
    // No enum member has this name, yet the cache keeps it.
    EXPECT_EQ(Cache()["someone_elses_key"], "x");
    auto it = std::find(heard.begin(), heard.end(), std::pair(ERemoteConfigKey::ab_group, std::string("b")));
    EXPECT_NE(it, heard.end());
}

TEST_F(RemoteConfigTest, NumbersThatDoNotParseReadAsTheShippedValueWithAWarning) {
    Start();
    // Shipped "abc" itself: the caller's default.
    EXPECT_EQ(RemoteConfigController::GetValue<int>(ERemoteConfigKey::start_gems_count, 7), 7);
    // A number outside the enum has no item and must read as the caller's default.
    EXPECT_EQ(RemoteConfigController::GetValue<int>(static_cast<ERemoteConfigKey>(9999), 7), 7);  // no item
    // The asset says "TRUE"; booleans are read without regard to case.
    EXPECT_TRUE(game::RemoteConfigValues::enable_gem_bubble());
    EXPECT_EQ(game::RemoteConfigValues::app_terms(), "");

    auto& config = RemoteConfigController::RemoteConfig_();
    // Each text fails as an int in its own way: letters, exponent form, one above the maximum, one
    // below the minimum, empty, and digits followed by words.
    for (const std::string text : {"abc", "1e20", "2147483648", "-2147483649", "", "12 coins"}) {
        rt->logs().Clear();
        config.SetValue(ERemoteConfigKey::start_coins_count, text, false);
        // Read twice on purpose: both reads give the shipped 100, but the warning appears once per
        // bad text. The log is cleared on each pass, so the count belongs to the current text.
        EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100) << text;
        EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100) << text;
        EXPECT_EQ(rt->logs().Count("'start_coins_count' = '" + text + "' is not a number; '100' applies"), 1) << text;
    }
    config.SetValue(ERemoteConfigKey::shop_sale_update_intervalH, "soon", false);
    EXPECT_EQ(game::RemoteConfigValues::shop_sale_update_intervalH(), 0.f);  // nothing shipped: the default
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "'shop_sale_update_intervalH' = 'soon' is not a number"));
    // Surrounding spaces are accepted, and so is the smallest int itself; the limit is crossed one
    // below it.
    config.SetValue(ERemoteConfigKey::start_coins_count, " -2147483648 ", false);
    EXPECT_EQ(game::RemoteConfigValues::Get<int>(ERemoteConfigKey::start_coins_count, 0),
              std::numeric_limits<int>::min());
}

TEST_F(RemoteConfigTest, AStartBalanceBelowZeroReadsAsTheShippedOne) {
    Server(R"({"start_coins_count": "-5"})");
    Start();
    ASSERT_TRUE(RemoteConfigController::IsRemoteLoaded());
    // The raw read passes -5 through, since it is a valid number. The rule against a negative
    // start balance sits in RemoteConfigValues, so code that reads through the controller does not
    // get it.
    EXPECT_EQ(RemoteConfigController::GetValue<int>(ERemoteConfigKey::start_coins_count, 0), -5);
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning,
                                    "RemoteConfigValues -> start_coins_count -> '-5' is below zero; the shipped '100' applies"));
}

TEST_F(RemoteConfigTest, ADeveloperFetchesWithoutCacheExpiry) {
    struct Case {
        bool dev;
        double hours;
    } cases[] = {{false, 4.0}, {true, 0.0}};
    for (auto& c : cases) {
        // The fetch runs once per runtime, so each case needs a new one; the fixture's own SetUp
        // and TearDown are called by hand to get it.
        TearDown();
        SetUp();
        auto* go = engine::GameObject::Create("Root");
        auto* app = go->AddComponent<ApplicationController>();
        // Must be set before Start, because the cache time is chosen when the fetch is made: 4
        // hours for a player, 0 for a developer.
        app->IsDevUser = c.dev;
        Start();
        EXPECT_DOUBLE_EQ(Service().LastCacheExpiration().TotalHours(), c.hours) << c.dev;
    }
}

TEST_F(RemoteConfigTest, StartingTwiceRegistersOneHandlerAndRunsOnce) {
    RemoteConfigController::Initialize();
    RemoteConfigController::Initialize();
    // The second Initialize must not subscribe again, or the start would run twice once the
    // platform is up.
    EXPECT_EQ(game::FirebaseController::onInitialized().Count(), 1);
    ApplicationController::InitializeFirebase();
    ApplicationController::InitializeFirebase();
    rt->Frames(5);
    ApplicationController::InitializeFirebase();  // the platform is up now: straight to the (done) start
    rt->Frames(5);
    // Five start calls in total still lead to a single fetch and a single load of the cache.
    EXPECT_EQ(Service().FetchCount(), 1);
    EXPECT_EQ(rt->logs().Count("RemoteConfigController -> Initialize -> "), 1);
    EXPECT_EQ(rt->logs().Count("RemoteConfigController -> LoadSaved"), 1);
}

TEST_F(RemoteConfigTest, AThrowingHandlerIsLoggedAndTheOthersGoOn) {
    int heard = 0;
    // The two subscribers use different owners, &heard and this, so that they count as separate
    // ones.
    RemoteConfigController::onSetParameter().Add(&heard, [](ERemoteConfigKey k, const std::string&) {
        if (k == ERemoteConfigKey::start_coins_count) throw std::runtime_error("boom");
    });
    RemoteConfigController::onSetParameter().Add(this, [&](ERemoteConfigKey, const std::string&) { ++heard; });
    Start();
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error,
                                    "RemoteConfigController -> CheckAdviceParameters start_coins_count error call onSetParameter"));
    // The second handler hears each key, including start_coins_count, on which the first one
    // threw. An exception therefore stops neither the other handlers nor the remaining keys.
    EXPECT_EQ(heard, static_cast<int>(engine::EnumEntries<ERemoteConfigKey>().size()));
    EXPECT_TRUE(RemoteConfigController::IsRemoteLoaded());
}

TEST_F(RemoteConfigTest, WithoutThePlatformTheAssetAndTheCacheServe) {
    Service().ScriptDependencies(platform::DependencyStatus::UnavailableOther);
    Start();
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(game::FirebaseController::Initialized());
    // Neither a cache nor registered defaults exist here, so the flag stays false although the
    // asset's values can be read.
    EXPECT_FALSE(RemoteConfigController::IsLoadedValues());
    EXPECT_EQ(Service().FetchCount(), 0);
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100);
}

TEST_F(RemoteConfigTest, AnUnreadableCacheCountsAsLoadedAndTheAssetStays) {
    PrefsManager::SetString(EPrefsKey::remote_configs, "{not json");
    RemoteConfigController::Initialize();
    EXPECT_TRUE(rt->logs().CountLevel(engine::LogLevel::Exception) > 0);
    // The flag records that the cache was looked at, not that it held usable texts. The parse
    // error is logged and does not reach the caller.
    EXPECT_TRUE(RemoteConfigController::IsLoadedValues());
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100);
}

TEST_F(RemoteConfigTest, ADelayedFetchAppliesWhenItAnswers) {
    platform::RemoteConfigService::FetchScript s;
    s.kind = platform::RemoteConfigService::FetchScript::Kind::Success;
    s.values = {{"start_coins_count", "321"}};
    s.delaySeconds = 1.0;
    Service().ScriptFetch(s);
    Start(3);
    // The answer is due after 1.0 second. Half a second and three frames are too early; a further
    // second passes the mark.
    rt->RunFor(0.5);
    EXPECT_FALSE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 100);
    rt->RunFor(1.0);
    EXPECT_TRUE(RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 321);
}

TEST_F(RemoteConfigTest, AThrottledFetchSaysUntilWhen) {
    platform::RemoteConfigService::FetchScript s;
    s.kind = platform::RemoteConfigService::FetchScript::Kind::Failure;
    s.reason = platform::FetchFailureReason::Throttled;
    s.throttle = engine::TimeSpan::FromMinutes(30);
    Service().ScriptFetch(s);
    Start();
    EXPECT_TRUE(rt->logs().Contains("Fetch throttled until "));
    // A throttled fetch is handled like other failures: the defaults are applied and loading ends.
    EXPECT_TRUE(RemoteConfigController::IsRemoteLoaded());
}

TEST_F(RemoteConfigTest, ADeveloperHearsEveryAppliedBalanceName) {
    auto* app = engine::GameObject::Create("Root")->AddComponent<ApplicationController>();
    app->IsDevUser = true;
    Server(R"({"config": "spring"})");
    Start();
    // The fetched text replaces the shipped one before the values are applied.
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "Set balance name spring"));
    EXPECT_FALSE(rt->logs().Contains("Set balance name Default"));
}

TEST_F(RemoteConfigTest, LogsCanBeSwitchedOff) {
    // Switched off before Start, so that the messages of the initialization itself are covered as
    // well.
    RemoteConfigController::SetEnableLogs(false);
    Start();
    EXPECT_FALSE(rt->logs().Contains("RemoteConfigController -> "));
    EXPECT_FALSE(rt->logs().Contains("RemoteConfig -> SetValue"));
}

TEST_F(RemoteConfigTest, TypedWritesGoThroughTheConverters) {
    // Each type is stored as text, and the checks below read that text back: 0.5 as "0.5", true as
    // "true" and 6 as "6".
    auto& config = RemoteConfigController::RemoteConfig_();
    config.SetValue(ERemoteConfigKey::shop_sale_update_intervalH, 0.5f, false);
    config.SetValue(ERemoteConfigKey::notif_ret_enable, true, false);
    config.SetValue(ERemoteConfigKey::bubble_level, 6, false);
    // C++ prefers converting a string literal to bool over std::string, so this write makes sure
    // that the text is stored and not "true".
    config.SetValue(ERemoteConfigKey::app_terms, "terms", false);
    EXPECT_EQ(config.GetItem(ERemoteConfigKey::shop_sale_update_intervalH, false)->StringValue(), "0.5");
    EXPECT_EQ(config.GetItem(ERemoteConfigKey::notif_ret_enable, false)->StringValue(), "true");
    EXPECT_EQ(config.GetItem(ERemoteConfigKey::bubble_level, false)->StringValue(), "6");
    EXPECT_EQ(game::RemoteConfigValues::app_terms(), "terms");
    // The second argument decides what a missing key gives: null with false, an item with true.
    EXPECT_EQ(config.GetItem(ERemoteConfigKey::exchange_items, false), nullptr);
    EXPECT_NE(config.GetItem(ERemoteConfigKey::exchange_items, true), nullptr);
    EXPECT_TRUE(rt->logs().Contains("RemoteConfig -> SetValue: bubble_level - 6"));
}

// Runs outside the fixture, whose SetUp would write the asset that has to be absent here.
TEST(RemoteConfigWithoutAsset, ReadsFallToTheCallersDefaultsAndTheMissingAssetIsLoggedOnce) {
    std::string assets = testing_support::MakeTempDir("brindlemoor-noassets");
    testing_support::TestRuntimeOptions o;
    o.assetsDir = assets;
    {
        // The inner scope ends the runtime before its folder is removed.
        testing_support::TestRuntime rt(o);
        EXPECT_EQ(RemoteConfigController::GetValue<int>(ERemoteConfigKey::bubble_level, 3), 3);
        EXPECT_EQ(game::RemoteConfigValues::start_coins_count(), 0);
        // A value can be set without an asset, and from then on it wins over the caller's default.
        RemoteConfigController::RemoteConfig_().SetValue(ERemoteConfigKey::bubble_level, "8", false);
        EXPECT_EQ(RemoteConfigController::GetValue<int>(ERemoteConfigKey::bubble_level, 3), 8);
        // Several reads and a write have needed the asset by now, yet its absence is reported a
        // single time.
        EXPECT_EQ(rt.logs().Count("Not found asset on Configs/RemoteConfig"), 1);
    }
    testing_support::RemoveDir(assets);
}
