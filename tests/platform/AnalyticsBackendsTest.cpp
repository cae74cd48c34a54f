/*
 * Drives the event tracker and the attribution SDK through a test runtime and reads back the JSON
 * lines they leave in its data directory. Events collect in a buffer and reach the file on an
 * explicit send, on pause, on quit or when the buffer is full. The tracker has to be activated
 * from its template before it accepts events, and the attribution SDK has to be initialised and
 * then started. Attribution callbacks come a frame after the start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/EventTrackerSdk.h"
#include "support/TestRuntime.h"

using platform::AttributionSdk;
using platform::EventTrackerSdk;

namespace {

class AnalyticsBackendsTest : public testing_support::RuntimeTest {
protected:
    // Parses one JSON document per line. A file that does not exist gives an empty list, so
    // "nothing written yet" can be checked the same way; a broken line throws and fails the test.
    std::vector<nlohmann::json> Lines(const char* file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(std::filesystem::path(rt->dataDir()) / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Activation happens by instantiating the template, as a scene would do it. The template must
    // be ensured first, since it is looked up by its path.
    EventTrackerSdk& Activated() {
        auto& assets = rt->runtime().Assets();
        EventTrackerSdk::EnsureActivationTemplate(assets, EventTrackerSdk::ActivationTemplatePath);
        assets.Instantiate(EventTrackerSdk::ActivationTemplatePath);
        return EventTrackerSdk::Instance();
    }
};

}  // namespace

TEST_F(AnalyticsBackendsTest, EventLinesKeepOrderTypesAndUtcTime) {
    rt->clock().SetUtc(*engine::DateTime::FromCivil(2024, 3, 5, 14, 7, 9, 45));
    auto& sdk = EventTrackerSdk::Instance();
    // This event is lost, not queued: the file ends up with the two later events only.
    sdk.ReportEvent("before_activation");  // the back-end is not up yet
    EXPECT_FALSE(sdk.IsActivated());
    Activated();
    ASSERT_TRUE(sdk.IsActivated());
    platform::EventParams p;
    // The names are added out of alphabetical order, so a container that sorts its keys would fail
    // the comparison below.
    p.emplace("zeta", "text");
    p.emplace("alpha", 3);
    p.emplace("mid", 1.5);
    p.emplace("flag", true);
    p.emplace("none", nullptr);
    sdk.ReportEvent("first", p);
    sdk.ReportEvent("second");
    EXPECT_TRUE(Lines(EventTrackerSdk::FileName).empty());  // buffered until sent
    sdk.SendEventsBuffer();

    auto lines = Lines(EventTrackerSdk::FileName);
    ASSERT_EQ(lines.size(), 2u);
    // The 45 milliseconds are padded to three digits, and the Z marks UTC.
    EXPECT_EQ(lines[0]["time"], "2024-03-05T14:07:09.045Z");
    EXPECT_EQ(lines[0]["name"], "first");
    // The parameters are an array of key, type and value, because a plain nlohmann::json object
    // sorts its keys and would lose the order.
    auto expected = nlohmann::json::parse(R"([
        {"key": "zeta", "type": "string", "value": "text"}, {"key": "alpha", "type": "int", "value": 3},
        {"key": "mid", "type": "float", "value": 1.5}, {"key": "flag", "type": "bool", "value": true},
        {"key": "none", "type": "null", "value": null}])");
    EXPECT_EQ(lines[0]["params"], expected);
    EXPECT_EQ(lines[1]["params"], nlohmann::json::array());
}

TEST_F(AnalyticsBackendsTest, PauseAndQuitWriteTheBuffers) {
    auto& events = Activated();
    auto& attribution = AttributionSdk::Instance();
    attribution.InitSDK("secret-key-123", "brindlemoor.free", {});
    attribution.StartSDK();
    events.ReportEvent("a");
    attribution.SendEvent("b", {{"k", "1"}});
    // Nobody asks for a send here: the pause itself has to write both buffers, since a mobile
    // system may end a paused app without further notice.
    rt->runtime().Pause(true);
    EXPECT_EQ(Lines(EventTrackerSdk::FileName).size(), 1u);
    auto attributed = Lines(AttributionSdk::FileName);
    ASSERT_EQ(attributed.size(), 1u);
    EXPECT_EQ(attributed[0]["params"][0], nlohmann::json::parse(R"({"key": "k", "type": "string", "value": "1"})"));
    rt->runtime().Pause(false);

    events.ReportEvent("c");
    rt->runtime().Quit();
    // Two lines are "a" from the pause and "c" from the quit, so a later write appends and does
    // not repeat what was already written.
    EXPECT_EQ(Lines(EventTrackerSdk::FileName).size(), 2u);
    // The key reaches no file.
    for (auto& entry : std::filesystem::directory_iterator(rt->dataDir())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text.find("secret-key-123"), std::string::npos) << entry.path();
    }
    EXPECT_FALSE(rt->logs().Contains("secret-key-123"));
}

TEST_F(AnalyticsBackendsTest, ALongSessionWritesAsItGoes) {
    auto& sdk = Activated();
    for (size_t i = 0; i < platform::JsonlEventLog::AutoFlushLines; ++i) sdk.ReportEvent("e");
    // The event that fills the buffer to the limit triggers the write itself, so all lines are in
    // the file and none waits.
    EXPECT_EQ(Lines(EventTrackerSdk::FileName).size(), platform::JsonlEventLog::AutoFlushLines);
    EXPECT_EQ(sdk.Log().Buffered(), 0u);
}

TEST_F(AnalyticsBackendsTest, AttributionCallbacksArriveAfterTheStart) {
    auto& sdk = AttributionSdk::Instance();
    std::vector<std::string> got;
    // Both answers are scripted before the SDK is initialised and must be held until it has
    // started.
    sdk.ScriptConversionData(R"({"campaign": "Spring"})");
    sdk.ScriptAppOpenAttribution("brindlemoor://open");
    sdk.InitSDK("", "brindlemoor.free",
                {[&](const std::string& d) { got.push_back("conv:" + d); }, [&](const std::string& l) { got.push_back("link:" + l); }});
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AttributionSdk -> InitSDK -> no developer key is set"));
    sdk.StartSDK();
    // StartSDK does not call back from inside itself. The callbacks come with the next frame,
    // conversion data before the link.
    EXPECT_TRUE(got.empty());
    rt->Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{R"(conv:{"campaign": "Spring"})", "link:brindlemoor://open"}));
    EXPECT_FALSE(sdk.GetAppsFlyerId().empty());
    // Two calls give the same id, so it is not made anew for each call.
    EXPECT_EQ(sdk.GetAppsFlyerId(), sdk.GetAppsFlyerId());
}
