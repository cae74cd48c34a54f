// The backend login chain and the leaderboard service against a backend of the test's own.
#include <gtest/gtest.h>

#include "game/core/PrefsManager.h"
#include "game/online/FacebookController.h"
#include "game/online/LeaderboardItemData.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabController.h"
#include "game/online/PlayFabLeaderboardController.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "platform/backend/BackendSession.h"
#include "platform/social/SocialSdk.h"
#include "support/TestRuntime.h"

namespace {

using namespace game;
using online_test::Call;
using online_test::Inject;
using online_test::Settle;
using online_test::WaitFor;

// Runs the real service against the local backend. Account and Ticket talk to that backend
// directly, so the tests can compare what it stored with what the game believes.
class LeaderboardServiceTest : public testing_support::RuntimeTest {
protected:
    // The settings are made from the test's own data folder and the service is enabled before its
    // instance is first fetched. The login itself is left to the tests, as some prepare faults
    // before it.
    void SetUp() override {
        RuntimeTest::SetUp();
        OnlineSettings::Configure(rt->dataDir());
        PlayFabController::SetIsEnable(true);
        service = PlayFabController::Instance();
    }
    // Goes through the social login as a player would: start the SDK, ask, pick the profile, grant
    // all the permissions asked for. A failed ASSERT leaves just this helper, so the calling test
    // goes on and fails at its own checks.
    void SocialLogin(const std::string& profile) {
        FacebookController::Initialize();
        ASSERT_TRUE(WaitFor(*rt, [] { return FacebookController::IsInit(); }));
        FacebookController::LogIn();
        auto& sdk = platform::SocialSdk::Current();
        ASSERT_TRUE(WaitFor(*rt, [&] { return sdk.HasPendingPrompt(); }));
        platform::SocialPromptAnswer a;
        a.kind = platform::SocialPromptAnswer::Kind::Pick;
        a.profile = profile;
        a.permissions = FacebookController::Permissions();
        sdk.Answer(a);
        ASSERT_TRUE(WaitFor(*rt, [] { return FacebookController::IsLogin(); }));
    }
    // Reads the account from the backend with a ticket of its own, past the game's controllers, so
    // it shows what was really linked and named.
    nlohmann::json Account() {
        return Call(*rt, "/Client/GetAccountInfo", nlohmann::json::object(), Ticket()).data["AccountInfo"];
    }
    // Uses the game's own device id with CreateAccount off, so it reaches the account the game
    // made and can never create a second one by accident.
    std::string Ticket() {
        // The ticket stays inside the session; a second login of the same device reads the account.
        auto r = Call(*rt, "/Client/LoginWithAndroidDeviceID",
                      {{"AndroidDeviceId", PlayFabAuthController::DeviceId()}, {"CreateAccount", false}});
        return r.data.value("SessionTicket", "");
    }
    PlayFabController* service = nullptr;
};

TEST_F(LeaderboardServiceTest, DeviceLoginThenASocialLoginLinksAndNamesTheAccount) {
    service->Login();
    ASSERT_TRUE(WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    // Kept as a copy, because the steps below log out and in again and must come back to the same
    // account.
    std::string id = PlayFabAuthController::PlayFabId();
    EXPECT_EQ(id.size(), 16u);
    // The service becomes available before its follow-up requests are done. They are let finish
    // here so they don't mix with the social login.
    Settle(*rt);

    // The social login logs out of the backend and in again: its own login finds no account, so
    // the device path follows and links the social account by force, then takes its name.
    SocialLogin("anna");
    ASSERT_TRUE(Settle(*rt));
    EXPECT_TRUE(PlayFabController::IsAvailable());
    // The social account was linked to the existing device account, so the player keeps the id and
    // the scores that belong to it.
    EXPECT_EQ(PlayFabAuthController::PlayFabId(), id);
    auto account = Account();
    EXPECT_EQ(account["FacebookInfo"]["FacebookId"], "fb-anna");
    EXPECT_EQ(account["TitleInfo"]["DisplayName"], "Anna Fenwick");
    EXPECT_NE(account["TitleInfo"]["AvatarUrl"].get<std::string>().find("/avatars/1"), std::string::npos);
    EXPECT_TRUE(rt->logs().Contains("PlayFabAuthController -> LoginWithFacebook -> OnFailure"));
    EXPECT_TRUE(rt->logs().Contains("PlayFabAuthController -> SetAccountInfo -> result = 'true'"));

    // Next time the social path itself logs in.
    service->Logout();
    service->Login();
    ASSERT_TRUE(Settle(*rt));
    EXPECT_EQ(PlayFabAuthController::PlayFabId(), id);
    EXPECT_TRUE(rt->logs().Contains("PlayFabAuthController -> LoginWithFacebook -> OnSuccess"));
}

TEST_F(LeaderboardServiceTest, AFailedSocialLoginFallsBackToTheDeviceAndLinksByForce) {
    SocialLogin("boris");
    Settle(*rt);
    service->Logout();
    // Another device took the social account first.
    ASSERT_TRUE(PlayFabController::IsEnable());
    // A second account for another device. The forced link two lines below moves the social
    // account to it and away from the player.
    auto other = Call(*rt, "/Client/LoginWithAndroidDeviceID", {{"AndroidDeviceId", "other"}, {"CreateAccount", true}});
    auto token = FacebookController::AccessToken()->token;
    Call(*rt, "/Client/LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, other.data["SessionTicket"]);
    // Without this fault the social login would succeed and enter the other device's account. The
    // failure sends the chain to the device path instead.
    Inject(*rt, "/Client/LoginWithFacebook", "error");
    service->Login();
    ASSERT_TRUE(Settle(*rt));
    ASSERT_TRUE(PlayFabController::IsAvailable());
    // The player is back in the own account, and the forced link that follows a device login has
    // taken the social account back from the other device.
    EXPECT_NE(PlayFabAuthController::PlayFabId(), other.data["PlayFabId"].get<std::string>());
    EXPECT_EQ(Account()["FacebookInfo"]["FacebookId"], "fb-boris");
}

TEST_F(LeaderboardServiceTest, AFailedDeviceLoginLeavesEveryRequestUnavailable) {
    Inject(*rt, "/Client/LoginWithAndroidDeviceID", "error");
    service->Login();
    Settle(*rt);
    EXPECT_FALSE(PlayFabController::IsAvailable());
    EXPECT_TRUE(rt->logs().Contains("PlayFabAuthController -> LoginWithDeviceId -> OnFailure"));
    // Answered inside the call.
    int version = 0;
    bool answered = false;
    PlayFabLeaderboardController::GetCustomLeaderboard("Weekly_Android", 100, std::nullopt,
                                                       [&](const auto& rows, auto reset, int v) {
                                                           // True just when both the rows and the reset time
                                                           // are missing, so an answer that has one of them
                                                           // does not pass as a failure.
                                                           answered = !rows && !reset;
                                                           version = v;
                                                       });
    EXPECT_TRUE(answered);
    // A failed request reports version -1. The variable starts at 0, so a callback that never set
    // it would show.
    EXPECT_EQ(version, -1);
    // While the service is unavailable new points are not even kept as pending, so the counter has
    // to stay where it was.
    int before = PlayFabController::TempScores();
    service->AddLeaderboardScore(50, true);
    EXPECT_EQ(PlayFabController::TempScores(), before);
}

TEST_F(LeaderboardServiceTest, UploadsMovePendingPointsAndAFailureRestoresThem) {
    service->Login();
    ASSERT_TRUE(WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    Settle(*rt);
    // Two counters: points still waiting to be sent (30) and points counted as sent (100). An
    // upload moves the first into the second.
    PlayFabController::SetTempScores(30);
    PlayFabController::SetGetScores(100);
    bool done = false;
    service->UploadLeaderboardTempScore([&] { done = true; });
    // Checked before the answer can arrive: the points move at the start of the upload, 30 to 0
    // and 100 to 130. A second upload started meanwhile would find nothing left to send twice.
    EXPECT_EQ(PlayFabController::TempScores(), 0);
    EXPECT_EQ(PlayFabController::GetScores(), 130);
    ASSERT_TRUE(WaitFor(*rt, [&] { return done; }));
    EXPECT_EQ(PlayFabController::TempScores(), 0);
    EXPECT_EQ(PlayFabController::GetScores(), 130);

    PlayFabController::SetTempScores(30);
    // The next upload fails, so its 30 points must return to the pending counter and leave the
    // sent one at 130, not at 160.
    Inject(*rt, "/Client/UpdatePlayerStatistics", "error");
    done = false;
    service->UploadLeaderboardTempScore([&] { done = true; });
    ASSERT_TRUE(WaitFor(*rt, [&] { return done; }));
    EXPECT_EQ(PlayFabController::TempScores(), 30);
    EXPECT_EQ(PlayFabController::GetScores(), 130);

    // The week's statistic holds the sum of what arrived.
    service->UploadLeaderboardTempScore(nullptr);
    Settle(*rt);
    service->LoadCurrentPlayerStats();
    Settle(*rt);
    ASSERT_TRUE(service->CurrentLeaderboardUserStats);
    // Two uploads of 30 arrived and the failed one added nothing, which makes 60. The 100 set by
    // hand was never sent.
    EXPECT_EQ(service->CurrentLeaderboardUserStats->Score, 60);
    // Loading the player's row replaces the local count with the backend's: 130 plus the last 30
    // would be 160, but 60 is what the backend holds.
    EXPECT_EQ(PlayFabController::GetScores(), 60);
    EXPECT_FALSE(service->PreviousLeaderboardUserStats);  // a first week has no previous row
}

TEST_F(LeaderboardServiceTest, BadAnswersAreTheFailureValueAndChangeNothing) {
    service->Login();
    ASSERT_TRUE(WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    Settle(*rt);
    for (const char* fault : {"truncated", "garbage", "form", "oversized", "error"}) {
        // The fault is set anew on each pass, just before the request it has to spoil.
        Inject(*rt, "/Client/ExecuteCloudScript", fault);
        // Fresh variables for each fault, so an earlier answer cannot pass for this one. The
        // callback refers to them, and the wait below keeps them alive until it has run.
        bool answered = false, none = false;
        int version = 0;
        PlayFabLeaderboardController::GetCustomLeaderboard("Weekly_Android", 100, std::nullopt,
                                                           [&](const auto& rows, auto, int v) {
                                                               answered = true;
                                                               none = !rows;
                                                               version = v;
                                                           });
        ASSERT_TRUE(WaitFor(*rt, [&] { return answered; })) << fault;
        EXPECT_TRUE(none) << fault;
        EXPECT_EQ(version, -1) << fault;
    }
    EXPECT_TRUE(rt->logs().Contains("PlayFabLeaderboardController -> GetCustomLeaderboard -> OnFailure"));
    // Five bad answers in a row do not log the player out: a failed request is its own failure,
    // not the session's.
    EXPECT_TRUE(PlayFabController::IsAvailable());
}

TEST_F(LeaderboardServiceTest, HundredRowsAroundThePlayerAndNamesAsTheRowsShowThem) {
    service->Login();
    ASSERT_TRUE(WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    Settle(*rt);
    // Switched on before the request, so the answer with all its rows goes through the log and the
    // search below has something to look at.
    PlayFabController::SetEnableLogs(true);
    std::vector<PlayerLeaderboardEntry> rows;
    PlayFabLeaderboardController::GetCustomLeaderboard(
        "Weekly_Android", 100, std::nullopt, [&](const auto& r, auto, int) { rows = r.value_or(std::vector<PlayerLeaderboardEntry>{}); });
    // A failure also leaves rows empty through value_or, so it shows up as this wait running out.
    ASSERT_TRUE(WaitFor(*rt, [&] { return !rows.empty(); }));
    ASSERT_EQ(rows.size(), 100u);
    // With whole answers logged, no ticket or device id reaches a line.
    std::string ticketHint = "-" + PlayFabAuthController::PlayFabId();
    for (const auto& line : rt->logs().Records()) {
        EXPECT_EQ(line.text.find(ticketHint), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(PlayFabAuthController::DeviceId()), std::string::npos) << line.text;
    }

    std::vector<PlayerLeaderboardEntry> around;
    // Asks for a single row around the player, which must be the player's own.
    PlayFabLeaderboardController::GetLeaderboardAroundPlayer(
        "Weekly_Android", 1, std::nullopt, [&](const auto& r, auto, int) { around = r.value_or(std::vector<PlayerLeaderboardEntry>{}); });
    ASSERT_TRUE(WaitFor(*rt, [&] { return !around.empty(); }));
    EXPECT_EQ(around[0].PlayFabId, PlayFabAuthController::PlayFabId());

    // An entry without a profile takes its own display name. When that is missing too, the name is
    // made from the first three characters of the id: "ABCDEF0123456789" gives "Player_ABC".
    PlayerLeaderboardEntry noProfile;
    noProfile.PlayFabId = "ABCDEF0123456789";
    noProfile.DisplayName = "Entry name";
    EXPECT_EQ(LeaderboardItemData(noProfile).UserName, "Entry name");
    EXPECT_TRUE(LeaderboardItemData(noProfile).AvatarUrl.empty());
    noProfile.DisplayName.clear();
    EXPECT_EQ(LeaderboardItemData(noProfile).UserName, "Player_ABC");
}

TEST(LeaderboardRulesTest, DisplayNamesAreCutByWholeWordsAndCharacters) {
    struct Case {
        std::string in, out;
    };
    // The limit is 25 characters with the spaces counted, and a shorter name comes back as it is.
    // The cut may fall inside a word: 9 and 11 letters with their two spaces make 22, so three
    // letters of the last word still fit.
    const Case cases[] = {
        {std::string(30, 'a'), std::string(25, 'a')},
        {"Anna Brind", "Anna Brind"},
        {"aaaaaaaaa bbbbbbbbbbb cccccccccc", "aaaaaaaaa bbbbbbbbbbb ccc"},
        // Cyrillic letters are two bytes each: cut by letters, never inside one.
        {"Владимир Константинович Преображенский", "Владимир Константинович П"},
        {"Александрапетровнаивановаа", "Александрапетровнаиванова"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayFabAuthController::ShortenDisplayName(c.in), c.out) << c.in;
}

// The keys are upper bounds that are not reached themselves, and -1 takes whatever is left.
// Position 0 is below 1 and gets gold, 1 to 9 are below 10 and get silver, 10 and beyond get the
// last entry.
TEST(LeaderboardRulesTest, TheRewardTableGivesTheFirstBoundAboveThePosition) {
    auto table = PlayFabController::ParseRewardTable(R"({"1": "gold", "10": "silver", "-1": "any"})");
    ASSERT_TRUE(table);
    struct Case {
        int position, score;
        std::optional<std::string> reward;
    };
    // Ten points are the least that earns a reward: 9 points give nothing, even in first place. A
    // position of -1 falls to the last entry, although as a plain number it would be below the
    // bound for gold.
    const Case cases[] = {{0, 10, "gold"}, {1, 10, "silver"}, {9, 500, "silver"}, {10, 10, "any"},
                          {-1, 10, "any"}, {0, 9, std::nullopt}, {5, 9, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayFabController::GetLeaderboardReward(c.position, c.score, *table), c.reward)
            << c.position << " " << c.score;
    // One bad entry refuses the whole table: a list instead of an object, a key that is not a
    // number, or a reward that is not text.
    for (const char* bad : {"", "[1]", R"({"x": "a"})", R"({"1": 5})"}) EXPECT_FALSE(PlayFabController::ParseRewardTable(bad)) << bad;
}

// Stored values may be damaged, so the getters clean them on reading. The sent counter is stored
// as text, so it has a second bad case besides a negative number: text that is no number at all
// reads as zero too.
TEST_F(LeaderboardServiceTest, StoredCountersBelowZeroReadAsZero) {
    PrefsManager::SetInt(EPrefsKey::leaderboard_temp_scores, -40);
    PrefsManager::SetString(EPrefsKey::playfab_get_scores, "many");
    EXPECT_EQ(PlayFabController::TempScores(), 0);
    EXPECT_EQ(PlayFabController::GetScores(), 0);
}

}  // namespace
