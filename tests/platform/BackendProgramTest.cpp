// The backend program over HTTP, started as the game starts it: accounts and their link rules,
// weekly statistics, refused requests, a corrupt store, and its end with the game.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "BuildPaths.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendProcess.h"
#include "support/TestRuntime.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class BackendProgramTest : public ::testing::Test {
protected:
    // Every test gets its own directory and backend process, so accounts and statistics do not
    // leak between tests. Start returns the base address, or an empty text with the reason in
    // error. The flag set to true opens the admin path, which the weekly test needs to move the
    // clock.
    void SetUp() override {
        dir = testing_support::MakeTempDir("backend-test");
        std::string error;
        base = process.Start(BRINDLEMOOR_BACKEND_BINARY, dir, true, 5000, error);
        ASSERT_FALSE(base.empty()) << error;
        // The port follows the last colon; the first one belongs to "http:".
        port = std::stoi(base.substr(base.rfind(':') + 1));
    }
    // The process stops before its directory is removed, because it keeps its store there.
    void TearDown() override {
        process.Stop();
        testing_support::RemoveDir(dir);
    }
    // The raw HTTP answer's document.
    json Post(const std::string& path, const std::string& body, const std::string& ticket = {}, int* status = nullptr) {
        httplib::Client c("127.0.0.1", port);
        httplib::Headers h;
        // Without a ticket no header is sent at all, so the login calls go out as a new client
        // would send them.
        if (!ticket.empty()) h.emplace("X-Authorization", ticket);
        auto r = c.Post(path.c_str(), h, body, "application/json");
        // No answer at all gives a null document and leaves status untouched, so a check on "code"
        // or "error" then fails instead of crashing.
        if (!r) return json();
        if (status) *status = r->status;
        // Exceptions are switched off: a body that is not JSON comes back as a discarded value.
        return json::parse(r->body, nullptr, false);
    }
    // For well-formed bodies only. Cut or badly encoded bodies go through Post as raw text,
    // because dump() throws on bytes that are not UTF-8.
    json Call(const std::string& path, const json& body, const std::string& ticket = {}) {
        return Post(path, body.dump(), ticket);
    }
    // Creates the account at the first use of a device name and returns the ticket that the calls
    // for that player must carry.
    std::string Login(const std::string& device) {
        auto r = Call("/Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", device}, {"CreateAccount", true}});
        return r["data"]["SessionTicket"].get<std::string>();
    }
    // The backend hands out the social tokens as well, so the tests need no outside service. A
    // link or a login then presents the token in place of the profile name.
    std::string SocialToken(const std::string& profile) {
        auto r = Call("/Social/Login", {{"Profile", profile}, {"Permissions", {"public_profile"}}});
        return r["data"]["AccessToken"].get<std::string>();
    }

    std::string dir, base;
    int port = 0;
    platform::BackendProcess process;
};

TEST_F(BackendProgramTest, DeviceAndSocialLoginsFollowTheLinkAndForceRules) {
    // A device login without creation finds nobody.
    EXPECT_EQ(Call("/Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "d1"}, {"CreateAccount", false}})["error"],
              "AccountNotFound");
    auto first = Call("/Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "d1"}, {"CreateAccount", true}})["data"];
    std::string id1 = first["PlayFabId"];
    // The account id is 16 upper-case hexadecimal digits.
    EXPECT_EQ(id1.size(), 16u);
    EXPECT_EQ(id1.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(first["NewlyCreated"].get<bool>());
    std::string t1 = first["SessionTicket"];
    std::string t2 = Login("d2");

    std::string anna = SocialToken("anna");
    EXPECT_EQ(Call("/Client/LinkFacebookAccount", {{"AccessToken", anna}}, t1)["code"], 200);
    // Claimed by the first account: refused without force, moved with it.
    EXPECT_EQ(Call("/Client/LinkFacebookAccount", {{"AccessToken", anna}}, t2)["error"], "LinkedAccountAlreadyClaimed");
    EXPECT_EQ(Call("/Client/LinkFacebookAccount", {{"AccessToken", anna}, {"ForceLink", true}}, t2)["code"], 200);
    auto viaSocial = Call("/Client/LoginWithFacebook", {{"AccessToken", anna}, {"CreateAccount", false}})["data"];
    // The login by the social account is not allowed to create anything, so getting the second
    // account's id proves that the forced link moved it there.
    EXPECT_EQ(viaSocial["PlayFabId"], Call("/Client/GetAccountInfo", json::object(), t2)["data"]["AccountInfo"]["PlayFabId"]);
    // An account with another social login linked refuses a second one until it unlinks.
    std::string boris = SocialToken("boris");
    // Force takes a login away from another account but does not replace the one this account
    // already has: "anna" is still linked here, so "boris" is refused even with ForceLink.
    EXPECT_EQ(Call("/Client/LinkFacebookAccount", {{"AccessToken", boris}, {"ForceLink", true}}, t2)["error"],
              "AccountAlreadyLinked");
    EXPECT_EQ(Call("/Client/UnlinkFacebookAccount", json::object(), t2)["code"], 200);
    // No force is needed now, since the account has no social login left and nobody else has
    // claimed this one.
    EXPECT_EQ(Call("/Client/LinkFacebookAccount", {{"AccessToken", boris}}, t2)["code"], 200);
    // A device of another account moves only with force.
    EXPECT_EQ(Call("/Client/LinkAndroidDeviceID", {{"AndroidDeviceId", "d1"}}, t2)["error"], "LinkedDeviceAlreadyClaimed");
    EXPECT_EQ(Call("/Client/LinkAndroidDeviceID", {{"AndroidDeviceId", "d1"}, {"ForceLink", true}}, t2)["code"], 200);
    // A made-up ticket or token is refused.
    EXPECT_EQ(Call("/Client/GetAccountInfo", json::object(), "nope")["error"], "NotAuthenticated");
    EXPECT_EQ(Call("/Client/LoginWithFacebook", {{"AccessToken", "tok-made-up"}})["error"], "InvalidFacebookToken");
}

TEST_F(BackendProgramTest, WeeklyStatisticsSumIncrementsAndKeepLastWeek) {
    std::string t = Login("d1");
    // The nested braces build an array with a single object, the form in which the call takes its
    // statistics. The value is passed as JSON so that wrong types can be sent too.
    auto add = [&](const json& value, const std::string& name = "Weekly_Android") {
        return Call("/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}}, t);
    };
    EXPECT_EQ(add(30)["code"], 200);
    EXPECT_EQ(add(20)["code"], 200);
    // Outside 1..100,000, of another kind, or another statistic: refused, nothing added.
    for (const json& bad : {json(0), json(-5), json(100001), json("7"), json(1.5)}) EXPECT_NE(add(bad)["code"], 200) << bad;
    EXPECT_EQ(add(5, "Coins")["error"], "StatisticNotFound");

    // Asks for two versions, the current week and the one before it. A week that does not exist
    // yet is left out of the answer, not filled with zero.
    auto player = [&] {
        return Call("/Client/ExecuteCloudScript",
                    {{"FunctionName", "getPlayerLeaderboard"},
                     {"FunctionParameter", {{"statisticName", "Weekly_Android"}, {"countVersions", 2}}}},
                    t)["data"]["FunctionResult"];
    };
    auto now = player();
    ASSERT_EQ(now["Stats"].size(), 1u);  // no previous week yet
    // 30 + 20 = 50: updates are added up instead of overwriting each other, and the refused values
    // left no trace.
    EXPECT_EQ(now["Stats"][0]["StatValue"], 50);
    int week = now["Stats"][0]["Version"];

    // Seven days forward raise the version by exactly one, so a version stands for one week.
    ASSERT_EQ(Call("/Admin/AdvanceClock", {{"Days", 7}})["data"]["Version"], week + 1);
    auto next = player();
    ASSERT_EQ(next["Stats"].size(), 2u);
    // The newest week comes first. It starts at 0 without any update, while the 50 stays with the
    // old version in second place.
    EXPECT_EQ(next["Stats"][0]["StatValue"], 0);
    EXPECT_EQ(next["Stats"][1]["StatValue"], 50);
    EXPECT_EQ(next["Stats"][1]["Version"], week);

    // A leaderboard is at most 100 rows, best first; the old week is still there to read.
    auto top = Call("/Client/ExecuteCloudScript",
                    {{"FunctionName", "getLeaderboard"},
                     {"FunctionParameter", {{"statisticName", "Weekly_Android"}, {"maxResultsCount", 100}, {"version", week}}}},
                    t)["data"]["FunctionResult"];
    // The test itself creates a single account, so the other rows come from the backend. The size
    // is asserted because the loop indexes all 100 rows.
    ASSERT_EQ(top["Leaderboard"].size(), 100u);
    for (size_t i = 1; i < 100; ++i) {
        // Positions count from 0. The loop starts at 1 because each row is also compared with the
        // one before it; equal values are allowed.
        EXPECT_EQ(top["Leaderboard"][i]["Position"], int(i));
        EXPECT_GE(top["Leaderboard"][i - 1]["StatValue"], top["Leaderboard"][i]["StatValue"]);
    }
    EXPECT_EQ(top["Version"], week);
    // One row over the limit is refused, not cut down to 100.
    EXPECT_NE(Call("/Client/GetLeaderboard", {{"StatisticName", "Weekly_Android"}, {"MaxResultsCount", 101}}, t)["code"], 200);
}

TEST_F(BackendProgramTest, MalformedAndOversizedRequestsGetAnError) {
    int status = 0;
    EXPECT_EQ(Post("/Client/LoginWithAndroidDeviceID", "{\"AndroidDeviceId\": ", {}, &status)["error"], "InvalidRequest");
    EXPECT_EQ(status, 400);
    // Valid JSON that is not an object counts as an unreadable request. An object with a field of
    // the wrong type is a different error, as the next check shows.
    EXPECT_EQ(Post("/Client/LoginWithAndroidDeviceID", "[1,2]")["error"], "InvalidRequest");
    EXPECT_EQ(Call("/Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", 12}})["error"], "InvalidParams");
    EXPECT_EQ(Call("/Client/NoSuchCall", json::object())["error"], "APINotFound");
    std::string t = Login("d1");
    EXPECT_EQ(Call("/Client/UpdateUserTitleDisplayName", {{"DisplayName", std::string(26, 'x')}}, t)["error"], "InvalidParams");
    // Text that is not UTF-8 does not even read as JSON.
    EXPECT_EQ(Post("/Client/UpdateUserTitleDisplayName", "{\"DisplayName\": \"\xff\xfe\"}", t)["error"], "InvalidRequest");
    // Past the request cap the library answers by itself; the backend keeps serving.
    httplib::Client c("127.0.0.1", port);
    auto big = c.Post("/Client/GetAccountInfo", std::string(200 * 1024, ' '), "application/json");
    // The client must still get an answer: a connection dropped during the upload would leave no
    // result here.
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(Call("/Client/GetAccountInfo", json::object(), t)["code"], 200);
}

TEST(BackendProgramStoreTest, ACorruptStoreIsMovedAsideAndAFreshOneServes) {
    std::string dir = testing_support::MakeTempDir("backend-store");
    {
        // The inner block closes the stream, so the words are on disk before the backend opens the
        // file.
        std::ofstream out(dir + "/backend.db", std::ios::binary);
        out << "this is no database at all, only words that fill the first page of a file";
    }
    platform::BackendProcess p;
    std::string error;
    // This time the admin flag is false, which the last request of the test relies on.
    std::string base = p.Start(BRINDLEMOOR_BACKEND_BINARY, dir, false, 5000, error);
    ASSERT_FALSE(base.empty()) << error;
    // The corrupt store is renamed, not deleted. Only the start of the new name is checked, as the
    // rest is not fixed here.
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir)) aside = aside || e.path().filename().string().rfind("backend.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    httplib::Client c("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
    // Creating an account makes the fresh store take a write, which says more than a start without
    // an error.
    auto r = c.Post("/Client/LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"x","CreateAccount":true})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The admin path exists only when asked for.
    auto admin = c.Post("/Admin/AdvanceClock", R"({"Days":1})", "application/json");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 404);
    p.Stop();
    testing_support::RemoveDir(dir);
}

// A destructor cannot stop the backend here, because SIGKILL ends the game without running any
// code. The backend has to notice by itself that the game is gone. The pipe carries its pid out of
// the forked process, since the test must watch a process that is not its own child.
TEST(BackendProgramLifeTest, TheBackendEndsWhenTheGameIsKilled) {
    std::string dir = testing_support::MakeTempDir("backend-life");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // Stands for the game: starts its backend, says the pid, waits to be killed.
        close(fds[0]);
        platform::BackendProcess p;
        std::string error;
        p.Start(BRINDLEMOOR_BACKEND_BINARY, dir, false, 5000, error);
        pid_t pid = p.pid();
        // _exit leaves the forked copy at once, without running the exit handlers or flushing the
        // buffers it shares in content with the test process.
        if (write(fds[1], &pid, sizeof pid) != sizeof pid) _exit(3);
        for (;;) pause();
    }
    // The parent closes its write end. Otherwise the read below would wait for ever if the child
    // ended without writing.
    close(fds[1]);
    pid_t backend = -1;
    // Blocks until the child has started its backend, so the kill cannot come too early.
    ASSERT_EQ(read(fds[0], &backend, sizeof backend), ssize_t(sizeof backend));
    close(fds[0]);
    // Must hold before the pid is used: kill() with 0 or -1 would signal a whole group of
    // processes instead of one.
    ASSERT_GT(backend, 0);
    kill(game, SIGKILL);
    // Reaps the killed child, so that the game is truly gone and does not stay behind as a zombie.
    waitpid(game, nullptr, 0);
    bool gone = false;
    // Up to 200 rounds of 20 ms, so the backend has about 4 seconds to end.
    for (int i = 0; i < 200 && !gone; ++i) {
        // Reparented: once it ends it is no longer there to signal (or only a zombie of init's).
        std::ifstream stat("/proc/" + std::to_string(backend) + "/stat");
        std::string all;
        std::getline(stat, all);
        // In the stat file the state letter follows the command name in brackets, so ") Z " marks
        // a zombie. A file that cannot be opened or read means the process has gone.
        gone = !stat || all.find(") Z ") != std::string::npos;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone);
    // A backend that failed to end is killed here, so that a failing test leaves no process
    // behind.
    if (!gone) kill(backend, SIGKILL);
    testing_support::RemoveDir(dir);
}

TEST(BackendClientAnswerTest, AnswersOfAnotherFormAreFailures) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        const char* error;
    };
    // An error the backend reports keeps its own name, while an answer of the wrong form becomes
    // BadAnswer whatever its HTTP status. The oversized body is valid JSON after 2000 spaces, so
    // only its length can make it fail.
    const Case cases[] = {
        {"good", 200, R"({"code":200,"status":"OK","data":{"a":1}})", true, ""},
        {"backend error", 400, R"({"code":400,"error":"InvalidParams","errorMessage":"x"})", false, "InvalidParams"},
        {"truncated", 200, R"({"code":200,"status":"OK","da)", false, "BadAnswer"},
        {"garbage", 200, "\x01\x02<html>", false, "BadAnswer"},
        {"data not an object", 200, R"({"code":200,"data":[1,2]})", false, "BadAnswer"},
        {"no code", 200, R"({"data":{}})", false, "BadAnswer"},
        {"oversized", 200, std::string(2000, ' ') + R"({"code":200,"data":{}})", false, "BadAnswer"},
    };
    for (const auto& c : cases) {
        // The last argument is the largest body accepted, 1000 bytes. The other cases are far
        // shorter.
        auto r = platform::BackendClient::ReadAnswer(c.status, c.body, 1000);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
    }
}

TEST(BackendClientAddressTest, OnlyLoopbackAddressesAreTaken) {
    // The whole 127 range counts as loopback, not just its first address, and a closing slash is
    // allowed. Both result pointers may be null when only the yes or no matters.
    for (const char* good : {"http://127.0.0.1:8080", "http://127.3.2.1:1/"})
        EXPECT_TRUE(platform::BackendClient::ParseLoopbackUrl(good, nullptr, nullptr)) << good;
    // The host must be a numeric address, so even "localhost" is refused, and a port from 1 to
    // 65535 is required. Two entries only begin like a loopback address: in one it is the start of
    // a longer host name, in the other it is the user part before the "@". Comparing the beginning
    // of the text would let both through.
    for (const char* bad : {"http://10.0.0.1:80", "https://127.0.0.1:80", "http://localhost:80", "http://127.0.0.1",
                            "http://127.0.0.1:0", "http://127.0.0.1:99999", "http://127.0.0.1.evil.com:80",
                            "http://128.0.0.1:80", "http://127.0.0.1:80@evil.com"})
        EXPECT_FALSE(platform::BackendClient::ParseLoopbackUrl(bad, nullptr, nullptr)) << bad;
}

}  // namespace
