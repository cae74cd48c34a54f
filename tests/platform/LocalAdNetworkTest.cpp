// The local advertising network: loads after their latency, fill, the simulated ad's countdown on
// real time, the events through the dispatcher, and its settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "platform/ads/LocalAdNetwork.h"
#include "support/TestRuntime.h"

namespace {

using platform::AdEvent;
using platform::AdFormat;
using platform::AdNetworkSettings;
using platform::LocalAdNetwork;

// Gives each test a subscribed listener that records what the network reports for rewarded ads.
// `events` and `codes` grow together, one entry per event, so codes.back() belongs to
// events.back().
class LocalAdNetworkTest : public testing_support::RuntimeTest {
protected:
    // The base SetUp runs first because the settings path and the frame calls go through `rt`. The
    // listener is a member, so it and the two vectors its callback writes to live as long as the
    // fixture.
    void SetUp() override {
        RuntimeTest::SetUp();
        listener = std::make_shared<platform::AdListener>();
        listener->onEvent = [this](AdEvent e, const std::string&, int code) {
            events.push_back(e);
            codes.push_back(code);
        };
        N().Subscribe(AdFormat::Rewarded, listener);
    }
    static LocalAdNetwork& N() { return LocalAdNetwork::Instance(); }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // a LoadSettings() right after it sees the whole text.
    void WriteSettings(const std::string& text) {
        std::ofstream(std::filesystem::path(rt->dataDir()) / AdNetworkSettings::FileName, std::ios::binary) << text;
    }
    std::shared_ptr<platform::AdListener> listener;
    std::vector<AdEvent> events;
    std::vector<int> codes;
};

TEST_F(LocalAdNetworkTest, ALoadAnswersAfterItsLatencyAndAShownVideoCountsDownOnRealTime) {
    N().Load(AdFormat::Rewarded, "unit");
    // Brackets the default latency: nothing at 0.9 s, the answer by 1.1 s in total.
    rt->RunFor(0.9);
    EXPECT_TRUE(events.empty());
    rt->RunFor(0.2);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
    EXPECT_TRUE(N().IsReady(AdFormat::Rewarded, "unit"));
    EXPECT_FALSE(N().IsReady(AdFormat::Rewarded, "other"));

    ASSERT_TRUE(N().Show(AdFormat::Rewarded, "unit"));
    EXPECT_EQ(events.size(), 1u);  // never inside the call
    // Game time stopped does not stop the countdown.
    engine::Time::set_timeScale(0);
    // Brackets the end of the countdown: after 890 frames only Displayed has been added, after 910
    // the reward is there. The time scale stays 0 throughout, so a countdown on game time would
    // never get that far.
    rt->Frames(890);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Displayed}));
    rt->Frames(20);
    EXPECT_EQ(events.back(), AdEvent::RewardReceived);
    // The rewarded video waits for Close.
    ASSERT_TRUE(N().Current());
    ASSERT_TRUE(N().Close());
    // Hidden comes through the dispatcher, one frame after Close(). By then the load is used up,
    // so the unit is no longer ready, and a second Close() finds no ad and returns false.
    rt->Frames(1);
    EXPECT_EQ(events.back(), AdEvent::Hidden);
    EXPECT_FALSE(N().Current());
    EXPECT_FALSE(N().IsReady(AdFormat::Rewarded, "unit"));
    EXPECT_FALSE(N().Close());
}

TEST_F(LocalAdNetworkTest, NoFillAndDisplayFailuresReportTheirCodes) {
    AdNetworkSettings s;
    s.fillRewarded = false;
    s.latency = 0;
    s.loadFailureCode = 204;
    s.displayFailureCode = -23;
    N().ChangeSettings(s);
    N().Load(AdFormat::Rewarded, "unit");
    rt->Frames(1);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::LoadFailed});
    EXPECT_EQ(codes.back(), 204);
    EXPECT_FALSE(N().Show(AdFormat::Rewarded, "unit"));

    s.fillRewarded = true;
    s.failDisplayRewarded = true;
    N().ChangeSettings(s);
    N().Load(AdFormat::Rewarded, "unit");
    rt->Frames(1);
    // Show() returns true although the display is set to fail: the load did succeed, and the
    // failure arrives a frame later as an event with its code.
    ASSERT_TRUE(N().Show(AdFormat::Rewarded, "unit"));
    rt->Frames(1);
    EXPECT_EQ(events.back(), AdEvent::DisplayFailed);
    EXPECT_EQ(codes.back(), -23);
    EXPECT_FALSE(N().Current());
}

TEST_F(LocalAdNetworkTest, ChangedSettingsAreKeptBesideTheConsentState) {
    WriteSettings(R"({"consentDialogState": "applies"})");
    AdNetworkSettings s;
    s.fillBanner = false;
    s.latency = 2.5;
    s.rewardedSeconds = 30;
    N().ChangeSettings(s);
    std::ifstream in(std::filesystem::path(rt->dataDir()) / AdNetworkSettings::FileName);
    const auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc.at("consentDialogState"), "applies");
    // Reading the file back replaces the settings in memory, so the comparison covers what was
    // written to disk.
    N().LoadSettings();
    EXPECT_EQ(N().Settings(), s);
}

TEST_F(LocalAdNetworkTest, BadSettingsAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"not json", "is not JSON"},
        {"[1, 2]", "the document is not an object"},
        {R"({"latency": -1})", "'latency' is out of range"},
        {R"({"latency": "soon"})", "'latency' is not a number"},
        {R"({"fill": {"rewarded": "yes"}})", "'fill.rewarded' is not true or false"},
        {R"({"fill": 3})", "'fill' is not an object"},
        {R"({"videoSeconds": {"rewarded": 0}})", "'videoSeconds.rewarded' is out of range"},
        {R"({"loadFailureCode": 99999999999})", "'loadFailureCode' is not a 32-bit whole number"},
        {R"({"displayFailureCode": 1.5})", "'displayFailureCode' is not a 32-bit whole number"},
    };
    for (const Case& c : cases) {
        WriteSettings(c.text);
        // Cleared for each case, so a warning left by the one before cannot satisfy the check.
        rt->logs().Clear();
        N().LoadSettings();
        EXPECT_EQ(N().Settings(), AdNetworkSettings{}) << c.text;
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, c.problem)) << c.text;
    }
    // A file far larger than any settings is not read at all.
    WriteSettings(std::string(100 * 1024, ' ') + "{}");
    // Spaces before {} are valid JSON, so at 102402 bytes only the size can be the reason for the
    // refusal.
    rt->logs().Clear();
    N().LoadSettings();
    EXPECT_TRUE(rt->logs().Contains("too large"));
}

}  // namespace
