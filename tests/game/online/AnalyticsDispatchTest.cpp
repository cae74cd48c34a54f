/*
 * Sends events and purchases through AnalyticsController and the AnalyticsManager dispatcher, then
 * checks what reached the back-ends and the log. With the AnalyticsTest fixture nothing is
 * delivered until a test calls Connect(), which hands the dispatcher two recording back-ends that
 * write into one shared journal. Routing, group stamping, developer mode and log mode are read
 * from that journal, so tests clear it when earlier calls must not count. The last tests use the
 * real attribution code instead and check its output file, its received links and the set-up from
 * settings.json.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/ApplicationController.h"
#include "game/dev/DevProperties.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AppsFlyerAnalyticsManagerCore.h"
#include "game/online/AnalyticsTestRecorder.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/EventTrackerSdk.h"

using analytics_test::AnalyticsTest;
using game::AnalyticsController;
using game::EAnalyticsFlags;
using game::StringObjectDictionary;

namespace {

StringObjectDictionary Map(std::initializer_list<std::pair<const char*, nlohmann::json>> entries) {
    StringObjectDictionary m;
    for (auto& [k, v] : entries) m.emplace(std::string(k), nlohmann::json(v));
    return m;
}

}  // namespace

// Three calls of different kinds are made before Connect(): an event with a map, one without, and
// a purchase. All wait in one queue, so the purchase keeps its place between the second and third
// events.
TEST_F(AnalyticsTest, CallsBeforeTheBackEndsAreQueuedAndGoOutFirstInOrder) {
    auto a = Map({{"n", 1}});
    AnalyticsController::TrackEvent("first", &a, EAnalyticsFlags::AppMetrica);
    AnalyticsController::TrackEvent("second", nullptr, EAnalyticsFlags::AppMetrica);
    manager->TrackPayment("t1", "pack", 1.99f, "EUR", EAnalyticsFlags::ALL);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AnalyticsManager -> Cache event: first"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AnalyticsManager -> Cache event: payment"));
    // Two events and one purchase share the count.
    EXPECT_EQ(manager->CachedCount(), 3u);
    a["n"] = 2;  // the queued event keeps what it was built with

    Connect();
    EXPECT_TRUE(journal->calls.empty());  // nothing goes out until the next call
    auto c = Map({});
    AnalyticsController::TrackEvent("third", &c, EAnalyticsFlags::AppMetrica);
    // The third event drains the queue ahead of itself, giving 3 queued calls + 1 new one = 4
    // entries.
    ASSERT_EQ(journal->calls.size(), 4u);
    EXPECT_EQ(journal->calls[0].name, "first");
    EXPECT_EQ(journal->calls[0].params->at("n"), 1);
    EXPECT_EQ(journal->calls[1].name, "second");
    // A null map stays absent through the queue and does not come back as an empty map.
    EXPECT_FALSE(journal->calls[1].params.has_value());
    // The recorder formats the amount with std::to_string, which prints six decimals, so 1.99f
    // reads 1.990000. Only the AppsFlyer recorder journals payments, so a purchase flagged ALL
    // leaves one entry here.
    EXPECT_EQ(journal->calls[2].purchase, "pack|1.990000|EUR");
    EXPECT_EQ(journal->calls[3].name, "third");
    EXPECT_EQ(manager->CachedCount(), 0u);

    // With the queue empty, an event goes straight out on its own call.
    auto d = Map({});
    AnalyticsController::TrackEvent("fourth", &d, EAnalyticsFlags::AppMetrica);
    EXPECT_EQ(journal->calls.back().name, "fourth");
}

TEST_F(AnalyticsTest, FlagsChooseTheBackEnds) {
    Connect();
    auto m = Map({});
    AnalyticsController::TrackEvent("metrica", &m, EAnalyticsFlags::AppMetrica);
    AnalyticsController::TrackEvent("both", &m, EAnalyticsFlags::ALL);
    // Neither recording back-end answers to Firebase, so this call leaves no journal entry.
    AnalyticsController::TrackEvent("nobody", &m, EAnalyticsFlags::Firebase);
    manager->TrackPayment("t", "pack", 2.5f, "USD", EAnalyticsFlags::ALL);
    std::vector<std::string> got;
    for (auto& c : journal->calls) got.push_back(c.backend + ":" + c.name);
    // For an event sent to ALL, AppMetrica comes before AppsFlyer, the order in which Connect()
    // lists them.
    EXPECT_EQ(got, (std::vector<std::string>{"AppMetrica:metrica", "AppMetrica:both", "AppsFlyer:both", "AppsFlyer:payment"}));

    // Switched-off back-ends apply to purchases only.
    game::AnalyticsManager::SetEnableAnalytics(EAnalyticsFlags::AppsFlyer, false);
    EXPECT_TRUE(rt->logs().Contains("SetEnableStatistic: AppsFlyer False"));
    // Clearing here makes the count below cover only the calls made after the switch.
    journal->calls.clear();
    manager->TrackPayment("t", "pack", 2.5f, "USD", EAnalyticsFlags::ALL);
    AnalyticsController::TrackEvent("still", &m, EAnalyticsFlags::AppsFlyer);
    ASSERT_EQ(journal->calls.size(), 1u);
    // The single entry is the event: the purchase was held back by the switch, while an event
    // flagged AppsFlyer still reached the same back-end.
    EXPECT_EQ(journal->calls[0].name, "still");
}

// Covers the three shapes a call can have: a map with its own ab_group, a map without one, and no
// map.
TEST_F(AnalyticsTest, TheGroupIsStampedOnlyWhereAMapHasNone) {
    Connect();
    AnalyticsController::AdditionalData().SetAbGroup("b");
    auto own = Map({{"ab_group", "mine"}});
    auto plain = Map({{"k", 1}});
    AnalyticsController::TrackEvent("own", &own, EAnalyticsFlags::AppMetrica);
    AnalyticsController::TrackEvent("plain", &plain, EAnalyticsFlags::AppMetrica);
    AnalyticsController::TrackEvent("bare", nullptr, EAnalyticsFlags::AppMetrica);
    EXPECT_EQ(journal->calls[0].params->at("ab_group"), "mine");
    // The stamped key comes after the caller's keys. The dictionary keeps insertion order; sorted
    // keys would put ab_group before k.
    EXPECT_EQ(analytics_test::AnalyticsTest::Keys(journal->calls[1]), (std::vector<std::string>{"k", "ab_group"}));
    EXPECT_EQ(journal->calls[1].params->at("ab_group"), "b");
    // No map is created just to carry the group, so a name-only event stays name-only.
    EXPECT_FALSE(journal->calls[2].params.has_value());
    EXPECT_TRUE(rt->logs().Contains("TrackEvent: bare"));
}

TEST_F(AnalyticsTest, ADeveloperSendsOnlyWhenTheSwitchSaysSo) {
    Connect();
    auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
    app->IsDevUser = true;
    // Drops whatever adding the controller may have sent, so the cases start from an empty
    // journal.
    journal->calls.clear();
    // One row per combination checked. DEFAULT follows the user, holding a developer back and
    // letting a player through; ENABLE sends even for a developer, and DISABLE stops even a
    // player.
    struct Case {
        game::EDevAnalytics mode;
        bool dev;
        bool sent;
    } cases[] = {
        {game::EDevAnalytics::DEFAULT, true, false}, {game::EDevAnalytics::ENABLE, true, true},
        {game::EDevAnalytics::DISABLE, false, false}, {game::EDevAnalytics::DEFAULT, false, true},
    };
    for (auto& c : cases) {
        game::DevProperties::DevAnalytics().SetValue(c.mode);
        app->IsDevUser = c.dev;
        journal->calls.clear();
        auto m = Map({{"k", 1}});
        AnalyticsController::TrackEvent("e", &m, EAnalyticsFlags::AppMetrica);
        // The streamed mode and dev values tell which row failed, since all rows share this line.
        EXPECT_EQ(!journal->calls.empty(), c.sent) << static_cast<int>(c.mode) << " dev " << c.dev;
    }
    // A developer sees the whole map in the log.
    game::DevProperties::DevAnalytics().SetValue(game::EDevAnalytics::DEFAULT);
    app->IsDevUser = true;
    auto m = Map({{"k", 1}});
    AnalyticsController::TrackEvent("shown", &m, EAnalyticsFlags::AppMetrica);
    // The line appears although DEFAULT keeps a developer's event from being sent, as the first
    // row above shows. It also shows the map after the group key was added.
    EXPECT_TRUE(rt->logs().Contains(R"(AnalyticsManager -> TrackEvent: shown -> {"k":1,"ab_group":""})"));
}

// ENABLE puts the whole map in the bridge's log line, and DISABLE leaves the bridge's line for the
// event out.
TEST_F(AnalyticsTest, TheLogModeSwitchShapesTheBridgeLine) {
    Connect();
    auto m = Map({{"k", "v"}});
    game::DevProperties::DevAnalyticLogs().SetValue(game::EDevAnalytics::ENABLE);
    AnalyticsController::TrackEvent("full", &m, EAnalyticsFlags::AppMetrica);
    EXPECT_TRUE(rt->logs().Contains(R"(AnalyticsBridge -> LogEvent: full -> {"k":"v","ab_group":""})"));
    game::DevProperties::DevAnalyticLogs().SetValue(game::EDevAnalytics::DISABLE);
    AnalyticsController::TrackEvent("quiet", &m, EAnalyticsFlags::AppMetrica);
    EXPECT_FALSE(rt->logs().Contains("AnalyticsBridge -> LogEvent -> eventName = quiet"));
    // Both events were delivered, so the switch changes logging and not sending.
    EXPECT_EQ(journal->calls.size(), 2u);
}

// Uses plain TEST with its own runtime because the AnalyticsTest fixture would place a dispatcher.
// Without one the event is not even logged as cached.
TEST(AnalyticsNoDispatcher, EventsAreDroppedSilently) {
    testing_support::TestRuntime rt;
    AnalyticsController::TrackTechnicalStep(game::ETechnicalStep::menu_start, EAnalyticsFlags::AppMetrica);
    EXPECT_FALSE(rt.logs().Contains("AnalyticsManager"));
}

// Runs the real attribution back-end and reads back the file its SDK writes, one JSON object per
// line.
TEST_F(AnalyticsTest, TheAttributionBackEndSendsTextsAndPurchases) {
    game::AppsFlyerAnalyticsManagerCore backend("", "brindlemoor.free", false);
    EXPECT_TRUE(backend.IsInitialized());
    // One value of each kind, to pin down how each is turned into text.
    auto m = Map({{"i", 5}, {"f", 0.25}, {"b", true}, {"missing", nullptr}, {"s", "x"}});
    backend.TrackEvent("e", &m);
    backend.TrackEvent("bare");
    backend.TrackPayment("tx", "pack_small", 0.99f, "EUR");
    // The file is read right after this, so the buffered events must be written out first.
    platform::AttributionSdk::Instance().Flush();
    std::ifstream in(std::filesystem::path(rt->dataDir()) / platform::AttributionSdk::FileName);
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 3u);
    // Turns a line's parameter list into key=value strings. The get<std::string>() calls throw if
    // a value was written as a number or boolean, so this also checks that all values are texts.
    auto texts = [](const nlohmann::json& line) {
        std::vector<std::string> out;
        for (auto& p : line["params"]) out.push_back(p["key"].get<std::string>() + "=" + p["value"].get<std::string>());
        return out;
    };
    // Numbers become plain text, true becomes "True" with a capital, and the null entry is left
    // out altogether, so five inputs give four parameters.
    EXPECT_EQ(texts(lines[0]), (std::vector<std::string>{"i=5", "f=0.25", "b=True", "s=x"}));
    EXPECT_TRUE(texts(lines[1]).empty());
    EXPECT_EQ(lines[2]["name"], "af_purchase");
    // The price must read 0.99; widening the float 0.99f to double and printing it in full would
    // give 0.9900000095. The quantity of 1 is added by the back-end, and the transaction id tx is
    // not among the parameters.
    EXPECT_EQ(texts(lines[2]),
              (std::vector<std::string>{"af_content_id=pack_small", "af_revenue=0.99", "af_currency=EUR", "af_quantity=1"}));
}

TEST_F(AnalyticsTest, ConversionDataAndAppOpenLinks) {
    // Broken JSON must end up in the log as an exception and not be thrown at the caller.
    game::AppsFlyerAnalyticsManagerCore::OnReceiveConversionData("{not json");
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "OnReceiveConversionData"));
    // Without this the exception logged just above would be counted in the check below.
    rt->logs().Clear();
    game::AppsFlyerAnalyticsManagerCore::OnReceiveConversionData(R"({"campaign": "Summer_UA"})");
    game::AppsFlyerAnalyticsManagerCore::OnReceiveConversionData("");
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Exception), 0);

    game::AppsFlyerAnalyticsManagerCore::OnReceiveAppOpenAttribution("link1");
    // A link that arrives before any listener was added here is kept, so it can be picked up later
    // by polling.
    EXPECT_EQ(game::AppsFlyerAnalyticsManagerCore::GetReceivedAppOpenAttribution(), (std::vector<std::string>{"link1"}));
    std::vector<std::string> heard;
    game::AppsFlyerAnalyticsManagerCore::onReceiveAppOpenAttribution().Add(this, [&](const std::string& l) { heard.push_back(l); });
    game::AppsFlyerAnalyticsManagerCore::OnReceiveAppOpenAttribution("link2");
    // Only link2 is heard: adding a listener does not replay links that came earlier.
    EXPECT_EQ(heard, (std::vector<std::string>{"link2"}));
    game::AppsFlyerAnalyticsManagerCore::ClearReceivedAppOpenAttribution();
    EXPECT_TRUE(game::AppsFlyerAnalyticsManagerCore::GetReceivedAppOpenAttribution().empty());
}

TEST_F(AnalyticsTest, TheRealBackEndsComeFromTheConfiguration) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load() reads it.
    std::ofstream(std::filesystem::path(rt->dataDir()) / "settings.json") << R"({"attribution_dev_key": "k-9"})";
    auto configs = game::AnalyticsConfigs::Load();
    EXPECT_EQ(configs->keys()._appsflyer, "k-9");
    EXPECT_EQ(configs->keys()._yandexMetricaTemplateName, platform::EventTrackerSdk::ActivationTemplatePath);
    // The keys must be in place before Initialize(), which here gets no back-end list and builds
    // the real ones from the configuration.
    manager->analyticsConfigs().androidKeys() = configs->keys();
    manager->Initialize();
    EXPECT_EQ(manager->EventManagersCount(), 2u);
    EXPECT_EQ(manager->PurchaseManagersCount(), 2u);
    EXPECT_TRUE(platform::AttributionSdk::Instance().HasDevKey());
    EXPECT_EQ(platform::AttributionSdk::Instance().AppId(), "brindlemoor.free");
    ASSERT_NE(game::YandexAppMetricaAnalyticsManagerCore::Instance(), nullptr);
    EXPECT_TRUE(game::YandexAppMetricaAnalyticsManagerCore::Instance()->IsInitialized());
    // One frame runs before the device id is read.
    rt->Frames(1);
    EXPECT_EQ(game::YandexAppMetricaAnalyticsManagerCore::DeviceId().size(), 32u);
    // Initialising again makes new back-ends but one callback object.
    manager->Initialize();
    EXPECT_EQ(engine::FindObjectsOfType<game::AppsFlyerTrackerCallbacks>().size(), 1u);
    // Checked last so that it covers both initialisations: the key itself must not show up in any
    // log line.
    EXPECT_FALSE(rt->logs().Contains("k-9"));
}
