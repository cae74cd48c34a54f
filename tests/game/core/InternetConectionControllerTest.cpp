/*
 * Tests the connection probe, which sends a ping on a schedule and combines its result with the
 * platform's reachability. Most tests use ProbeTest, where a factory hands out pings that are
 * answered by writing to a shared PingState; the probe picks the answer up on a following frame.
 * Address, factory and log switch are static settings, so they are put in place before
 * CreateInstance. The last two tests go without that factory: one connects to a real loopback
 * socket, the other reads the settings from files.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/core/InternetConectionController.h"
#include "game/online/AnalyticsController.h"
#include "platform/net/NetworkReachability.h"
#include "support/TestRuntime.h"

using game::InternetConectionController;
using namespace testing_support;

namespace {

// A ping the test answers by hand; its state outlives the ping the probe drops.
struct PingState {
    // Setting done alone reports a failed ping, because ms starts negative and a negative time
    // counts as offline.
    bool done = false;
    int ms = -1;
};
// The state is held by shared_ptr in both the ping and the fixture, so a test can still answer
// after the probe has let go of the ping.
struct FakePing : platform::IPing {
    std::shared_ptr<PingState> state = std::make_shared<PingState>();
    bool isDone() override { return state->done; }
    int time() const override { return state->ms; }
};

class ProbeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Forces the reachability answer, so the results do not depend on the network of the
        // machine running the tests.
        platform::NetworkReachability::SetOverride(true);
        InternetConectionController::SetPingAddress("127.0.0.1", 9);
        InternetConectionController::SetPingFactory([this](const std::string& host, int port) {
            auto ping = std::make_unique<FakePing>();
            // One state is stored per ping created, so the size of pings tells how many checks
            // have been started.
            pings.push_back(ping->state);
            asked.emplace_back(host, port);
            return ping;
        });
    }
    PingState* Last() { return pings.empty() ? nullptr : pings.back().get(); }
    void StartProbe() {
        InternetConectionController::CreateInstance();
        rt->Frames(1);  // its first frame starts the schedule
    }
    std::vector<std::shared_ptr<PingState>> pings;
    std::vector<std::pair<std::string, int>> asked;
};

}  // namespace

TEST_F(ProbeTest, OfflineUntilTheFirstReplyThenOnline) {
    InternetConectionController::SetEnableLogs(true);
    StartProbe();
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::string, int>{"127.0.0.1", 9}));
    EXPECT_TRUE(rt->logs().Contains("InternetConectionController - start check"));
    // An unanswered ping leaves the probe offline, even though the network is reachable.
    rt->Frames(10);
    EXPECT_FALSE(InternetConectionController::HasConection());

    Last()->done = true;
    Last()->ms = 12;
    rt->Frames(1);
    EXPECT_TRUE(InternetConectionController::HasConection());
    EXPECT_TRUE(rt->logs().Contains("InternetConectionController - connection exists. 12ms"));

    game::AnalyticsController::Params params;
    game::AnalyticsController::AddInternetConnection(params);
    EXPECT_EQ(params.at("connection"), "1");
}

TEST_F(ProbeTest, ReachabilityDecidesAtOnceWhateverTheLastCheckSaid) {
    StartProbe();
    Last()->done = true;
    // Zero milliseconds is a valid reply; only negative times mean failure.
    Last()->ms = 0;
    rt->Frames(1);
    ASSERT_TRUE(InternetConectionController::HasConection());

    platform::NetworkReachability::SetOverride(false);
    EXPECT_FALSE(InternetConectionController::HasConection());
    EXPECT_FALSE(InternetConectionController::CheckReachability());
    game::AnalyticsController::Params params;
    game::AnalyticsController::AddInternetConnection(params);
    EXPECT_EQ(params.at("connection"), "0");

    // No new ping is needed here. The last good result was kept while the network was unreachable
    // and applies again as soon as it returns.
    platform::NetworkReachability::SetOverride(true);
    EXPECT_TRUE(InternetConectionController::HasConection());
}

TEST_F(ProbeTest, AReplyAfterTheWaitOrANegativeTimeCountsAsOffline) {
    InternetConectionController::SetEnableLogs(true);
    StartProbe();
    // The raw pointer stays valid because pings still owns the state, whatever the probe does with
    // its ping.
    PingState* late = Last();
    // Passes the 2 s limit in steps of 0.1 s, so the probe gives up on its own before the answer
    // below is written.
    rt->RunFor(2.5, 0.1f);
    EXPECT_TRUE(rt->logs().Contains("InternetConectionController - No connection. 2 delay"));
    EXPECT_EQ(pings.size(), 1u);
    late->done = true;  // the reply came after 2.5 s: too late
    late->ms = 2500;
    rt->Frames(5);
    EXPECT_FALSE(InternetConectionController::HasConection());

    // The next check comes 20 s after the first; a failed ping reports a negative time.
    rt->RunFor(18.0, 0.1f);
    ASSERT_EQ(pings.size(), 2u);
    Last()->done = true;
    Last()->ms = -1;
    rt->Frames(1);
    EXPECT_FALSE(InternetConectionController::HasConection());
}

TEST_F(ProbeTest, ChecksRepeatEveryTwentySecondsAlsoWhileTheGameIsPaused) {
    StartProbe();
    engine::Time::set_timeScale(0.f);
    rt->Frames(78, 0.25f);  // 19.5 s of frames while game time stands still
    EXPECT_EQ(pings.size(), 1u);
    // Four more frames bring the total to 20.5 s, and the 80 after them to 40.5 s, each just past
    // another multiple of 20 s. The schedule must therefore count unscaled frame time.
    rt->Frames(4, 0.25f);
    EXPECT_EQ(pings.size(), 2u);
    rt->Frames(80, 0.25f);
    EXPECT_EQ(pings.size(), 3u);
}

TEST_F(ProbeTest, WithoutAHostNothingIsSentAndReachabilityAloneDecides) {
    // An empty host means no ping is created, even though a factory is set, so the status has no
    // reply to wait for.
    InternetConectionController::SetPingAddress("", 0);
    StartProbe();
    rt->Frames(1);
    EXPECT_TRUE(pings.empty());
    EXPECT_TRUE(InternetConectionController::HasConection());
    platform::NetworkReachability::SetOverride(false);
    EXPECT_FALSE(InternetConectionController::HasConection());
}

TEST_F(ProbeTest, ADestroyedProbeChecksNoMoreAndASecondCopyGoesAway) {
    StartProbe();
    auto* probe = InternetConectionController::Instance();
    ASSERT_NE(probe, nullptr);
    // The Ref turns false once its object is destroyed, which lets the test see that the extra
    // copy removed itself while the first instance stayed.
    engine::Ref<engine::GameObject> copy(engine::GameObject::Create("copy"));
    copy->AddComponent<InternetConectionController>();
    rt->Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(InternetConectionController::Instance(), probe);

    engine::GameObject::Destroy(probe->gameObject());
    rt->Frames(1);
    EXPECT_FALSE(InternetConectionController::HasInstance());
    const size_t made = pings.size();
    pings.clear();  // the probe forgot its ping
    // 45 s is more than two check intervals, so a schedule that outlived its object would have
    // created new pings by now.
    rt->RunFor(45.0, 0.5f);
    EXPECT_TRUE(pings.empty()) << made;
}

TEST(ProbeOnTheLoopback, AListenerAnswersAndAClosedPortDoesNot) {
    for (bool listening : {true, false}) {
        TestRuntime rt;
        platform::NetworkReachability::SetOverride(true);
        InternetConectionController::SetEnableLogs(true);
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, so the system picks a free one, and getsockname reads it
        // back for the probe.
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        // The system completes incoming connections for a listening socket by itself, so the test
        // never has to call accept.
        listen(fd, 4);
        socklen_t len = sizeof(addr);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // Closing the socket after its port is known gives an address where nothing listens any
        // more.
        if (!listening) close(fd);
        InternetConectionController::SetPingAddress("127.0.0.1", ntohs(addr.sin_port));
        InternetConectionController::CreateInstance();
        // Small frames, so the 2 s wait of frame time outlasts the moment of real time the
        // connection needs.
        bool ended = false;
        for (int i = 0; i < 1500 && !ended; ++i) {
            rt.Frames(1, 0.001f);
            ended = rt.logs().Contains("InternetConectionController - connection exists.");
            // Frames advance only simulated time, so this pause supplies the real time: at least
            // 0.3 s if all 1500 passes are used.
            if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(ended) << listening;
        EXPECT_EQ(InternetConectionController::HasConection(), listening);
        if (listening) close(fd);
    }
}

TEST_F(RuntimeTest, ProbeSettingsComeFromTheDataFolder) {
    struct Case {
        std::string file;  // empty: no file
        std::string host;
        int port;
        bool warns;
    };
    // A missing file and an empty host are both accepted silently. Broken JSON, a host that is not
    // text and a port above 65535 each warn and leave the defaults; in the last case the valid
    // host is dropped along with the bad port.
    const std::vector<Case> cases = {
        {"", "", 0, false},
        {R"({"pingHost": "127.0.0.1", "pingPort": 8080})", "127.0.0.1", 8080, false},
        {R"({"pingHost": "", "pingPort": 0})", "", 0, false},
        {"{not json", "", 0, true},
        {R"({"pingHost": 7})", "", 0, true},
        {R"({"pingHost": "127.0.0.1", "pingPort": 70000})", "", 0, true},
    };
    const std::string path = rt->dataDir() + "/" + InternetConectionController::SettingsFileName;
    for (const auto& c : cases) {
        std::remove(path.c_str());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadSettings reads it.
        if (!c.file.empty()) std::ofstream(path) << c.file;
        // Cleared for each case, or a warning from an earlier one would be counted again.
        rt->logs().Clear();
        InternetConectionController::LoadSettings(rt->dataDir());
        EXPECT_EQ(InternetConectionController::pingAddress(), c.host) << c.file;
        EXPECT_EQ(InternetConectionController::pingPort(), c.port) << c.file;
        const bool warned = rt->logs().Contains(engine::LogLevel::Warning, "InternetConectionController -> LoadSettings");
        EXPECT_EQ(warned, c.warns) << c.file;
    }
}
