/*
 * Exercises the network probes, the downloader and the link opener against sockets on the local
 * machine. Pings go to a bare listening socket and are waited for by sleeping, while downloads go
 * to a LocalHttpServer and need PumpUntil(), which also runs frames. The download tests register
 * the server's answers first, start the fetches, wait until they are done and then read the
 * results. The last tests cover a cancelled fetch, a runtime that ends during a download, and
 * recorded links.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/device/LinkOpener.h"
#include "platform/net/HttpFetch.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/Ping.h"
#include "platform/LocalHttpServer.h"
#include "support/TestRuntime.h"

using namespace testing_support;

namespace {

// A TCP listener on 127.0.0.1 with a free port; closing it leaves a port nobody answers on.
struct Listener {
    // -1 stands for closed, which lets Close() be called by a test and again by the destructor.
    int fd = -1;
    int port = 0;
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        // Nothing ever calls accept(): the system completes the connection for a listening socket
        // by itself, which is all a TCP ping needs.
        listen(fd, 4);
        socklen_t len = sizeof(addr);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    ~Listener() { Close(); }
};

bool WaitDone(platform::IPing& ping) {
    // Waits 2 s or a little more at most, and runs no frames, so the ping has to finish without
    // the main loop.
    for (int i = 0; i < 2000 && !ping.isDone(); ++i) usleep(1000);
    return ping.isDone();
}

}  // namespace

TEST_F(RuntimeTest, TcpPingAnswersForAnOpenPortAndFailsForAClosedOne) {
    Listener open;
    platform::TcpPing reply("127.0.0.1", open.port);
    ASSERT_TRUE(WaitDone(reply));
    EXPECT_GE(reply.time(), 0);

    Listener gone;
    // The port was really assigned a moment ago and is then released, so a connection to it is
    // refused at once and needs no long timeout.
    const int port = gone.port;
    gone.Close();
    platform::TcpPing refused("127.0.0.1", port);
    ASSERT_TRUE(WaitDone(refused));
    EXPECT_LT(refused.time(), 0);
}

TEST_F(RuntimeTest, TcpPingRefusesWhatIsNotAnAddressWithoutSendingAnything) {
    for (auto [host, port] : {std::pair<std::string, int>{"localhost", 80}, {"", 80}, {"127.0.0.1", 0},
                              {"127.0.0.1", 70000}}) {
        platform::TcpPing ping(host, port);
        // Checked straight after construction, with no wait: a refused address is done from the
        // start, and its negative time marks the failure. 70000 is above the highest port, 65535.
        EXPECT_TRUE(ping.isDone()) << host << ":" << port;
        EXPECT_LT(ping.time(), 0);
    }
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "TcpPing -> TcpPing -> not an IPv4 address"));
}

TEST_F(RuntimeTest, ReachabilityOverrideStandsInForTheInterfaces) {
    platform::NetworkReachability::SetOverride(false);
    EXPECT_FALSE(platform::NetworkReachability::IsReachable());
    platform::NetworkReachability::SetOverride(true);
    EXPECT_TRUE(platform::NetworkReachability::IsReachable());
    platform::NetworkReachability::SetOverride(std::nullopt);
    // Without an override the answer depends on the machine running the test, so it is compared
    // with the interface check and not with a fixed value.
    EXPECT_EQ(platform::NetworkReachability::IsReachable(), platform::NetworkReachability::InterfacesUp());
}

TEST_F(RuntimeTest, HttpFetchDeliversTheBodyOnTheMainThreadAndDecodesPictures) {
    LocalHttpServer server;
    server.Set("/text", {200, "hello", "", false});
    server.Set("/pic.png", {200, PngBytes(3, 2, rt->dataDir()), "", false});
    // The redirect leads to the picture above, so the image fetch passes only if it follows the
    // Location header and decodes what it finds there.
    server.Set("/moved", {302, "", server.Url("/pic.png"), false});

    auto text = platform::HttpFetch::Start(server.Url("/text"));
    auto pic = platform::HttpFetch::Start(server.Url("/moved"), platform::HttpFetch::Kind::Image);
    ASSERT_TRUE(PumpUntil(*rt, [&] { return text->isDone() && pic->isDone(); }));
    EXPECT_TRUE(text->result().ok);
    EXPECT_EQ(text->result().body, "hello");
    EXPECT_EQ(text->result().status, 200);
    ASSERT_TRUE(pic->result().ok) << pic->result().error;
    ASSERT_TRUE(pic->result().image);
    EXPECT_EQ(pic->result().image->width(), 3);
    EXPECT_EQ(pic->result().image->height(), 2);
}

TEST_F(RuntimeTest, HttpFetchFailuresCarryAReason) {
    LocalHttpServer server;
    server.Set("/big", {200, std::string(5000, 'x'), "", false});
    server.Set("/hang", {200, "", "", true});
    server.Set("/toftp", {302, "", "ftp://127.0.0.1/a.png", false});
    server.Set("/toschemeless", {302, "", "file:///etc/hostname", false});
    server.Set("/text", {200, "not a picture", "", false});
    server.Set("/wide.png", {200, PngBytes(40, 30, rt->dataDir()), "", false});
    // These defaults apply to the fetches below that get no settings of their own. The limits are
    // chosen to be crossed: /big has 5000 bytes, and /wide.png has 40 * 30 = 1200 pixels.
    platform::HttpFetch::DefaultSettings().maxBytes = 1000;
    platform::HttpFetch::DefaultSettings().maxPixels = 1000;
    platform::HttpFetchSettings shortWait;
    // The other cases keep the default timeout, so a slow machine does not turn their errors into
    // timeouts.
    shortWait.timeoutMs = 300;  // only for the answer that never comes

    struct Case {
        std::string url;
        platform::HttpFetch::Kind kind;
        std::string reason;  // a part of the error text
    };
    // The first three are refused for the address itself; the rest need an answer, or the lack of
    // one, from the server. "imed out" leaves out the first letter to match either case of it.
    const std::vector<Case> cases = {
        {"ftp://127.0.0.1/a.png", platform::HttpFetch::Kind::Bytes, "only http and https"},
        {"file:///etc/hostname", platform::HttpFetch::Kind::Bytes, "only http and https"},
        {"http://", platform::HttpFetch::Kind::Bytes, "only http and https"},
        {server.Url("/missing"), platform::HttpFetch::Kind::Bytes, "HTTP error 404"},
        {server.Url("/big"), platform::HttpFetch::Kind::Bytes, "larger than 1000 bytes"},
        {server.Url("/hang"), platform::HttpFetch::Kind::Bytes, "imed out"},
        {server.Url("/toftp"), platform::HttpFetch::Kind::Bytes, ""},
        {server.Url("/toschemeless"), platform::HttpFetch::Kind::Bytes, ""},
        {server.Url("/text"), platform::HttpFetch::Kind::Image, "not a picture"},
        {server.Url("/wide.png"), platform::HttpFetch::Kind::Image, "larger than 1000 pixels"},
    };
    std::vector<std::shared_ptr<platform::HttpFetch>> fetches;
    for (const auto& c : cases)
        fetches.push_back(c.url.ends_with("/hang") ? platform::HttpFetch::Start(c.url, c.kind, shortWait)
                                                   : platform::HttpFetch::Start(c.url, c.kind));
    ASSERT_TRUE(PumpUntil(*rt, [&] {
        for (auto& f : fetches)
            if (!f->isDone()) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& r = fetches[i]->result();
        EXPECT_FALSE(r.ok) << cases[i].url;
        EXPECT_FALSE(r.error.empty()) << cases[i].url;
        EXPECT_NE(r.error.find(cases[i].reason), std::string::npos) << cases[i].url << ": " << r.error;
    }
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "HttpFetch -> Start -> only http and https addresses"));
    // The first request did reach the server, so the failure comes from the redirect target and
    // not from the original address.
    EXPECT_EQ(server.Hits("/toftp"), 1);
}

TEST_F(RuntimeTest, ACancelledFetchNeverCompletesAndTheRuntimeEndsWithADownloadInFlight) {
    LocalHttpServer server;
    server.Set("/hang", {200, "", "", true});
    auto cancelled = platform::HttpFetch::Start(server.Url("/hang"));
    auto left = platform::HttpFetch::Start(server.Url("/hang"));
    // Both requests must have arrived before the cancel, so that it hits a download already under
    // way and not one still waiting to start.
    ASSERT_TRUE(PumpUntil(*rt, [&] { return server.Hits("/hang") == 2; }));
    cancelled->Cancel();
    // A few frames give a completion that was wrongly left queued the chance to show itself.
    rt->Frames(3);
    EXPECT_FALSE(cancelled->isDone());
    // `left` is still held here, so the fetch object outlives the runtime and can be asked
    // afterwards whether it completed.
    rt.reset();  // joins the workers, the pending download is stopped
    EXPECT_FALSE(left->isDone());
}

TEST_F(RuntimeTest, LinksAreRecordedUnlessTheDesktopOpenerIsInstalled) {
    // Under the test runtime links go to a recorder, so Open() reports success and the address can
    // be read back without starting a program.
    auto* recording = platform::LinkOpener::Recording();
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(platform::LinkOpener::Open("mailto:a@b.c"));
    EXPECT_EQ(recording->opened, std::vector<std::string>{"mailto:a@b.c"});
    EXPECT_TRUE(rt->logs().Contains("LinkOpener -> Open -> url = 'mailto:a@b.c'"));
}
