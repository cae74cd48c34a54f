// The general social module: its SDK start guard, the social network's core over the stand-in,
// the connected mark in the prefs and the readers of the user's details.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/online/FBWrapper.h"
#include "game/online/FacebookController.h"
#include "game/online/FacebookSocialManagerCore.h"
#include "game/online/OnlineSettings.h"
#include "game/online/SocialManager1.h"
#include "platform/social/SocialSdk.h"
#include "support/TestRuntime.h"
#include "tests/game/online/OnlineTestBackend.h"

namespace {

using namespace game;
using online_test::WaitFor;

// Collects what the manager announces. Its address is the key of the three listeners and they
// write into it by reference, so it must stay in place and not be copied while they are
// registered.
struct Heard {
    std::vector<std::string> logins, inits;
    std::vector<ESocialTarget> loginTargets, logouts;
};

class SocialManagerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Set before any call goes out, because the client starts its backend on first use and
        // must find this test's own folder.
        OnlineSettings::Configure(rt->dataDir());
    }
    void Listen(Heard& heard) {
        auto* m = SocialManager1::Instance();
        m->onLoginDelegates.Add(static_cast<const void*>(&heard), [&heard](const std::string& e, ESocialTarget t) {
            heard.logins.push_back(e);
            heard.loginTargets.push_back(t);
        });
        m->onInitCompletedDelegates.Add(static_cast<const void*>(&heard),
                                        [&heard](const std::string& e, ESocialTarget) { heard.inits.push_back(e); });
        m->onLogoutDelegates.Add(static_cast<const void*>(&heard), [&heard](ESocialTarget t) { heard.logouts.push_back(t); });
    }
    // The prompt appears only after some frames, so it is awaited first. ASSERT_TRUE leaves just
    // this helper, not the test that called it, and needs the helper to return void.
    void Answer(platform::SocialPromptAnswer a) {
        auto& sdk = platform::SocialSdk::Current();
        ASSERT_TRUE(WaitFor(*rt, [&] { return sdk.HasPendingPrompt(); }));
        sdk.Answer(a);
    }
    // Chooses a profile and grants everything the controller asks for. An answer left at its
    // defaults is a cancel, which the login test uses.
    static platform::SocialPromptAnswer Pick(const std::string& profile) {
        platform::SocialPromptAnswer a;
        a.kind = platform::SocialPromptAnswer::Kind::Pick;
        a.profile = profile;
        a.permissions = FacebookController::Permissions();
        return a;
    }
};

TEST_F(SocialManagerTest, TheWrapperStartsTheSdkOnce) {
    int raised = 0;
    // Registered before the first Initialize, so a completion cannot be missed.
    FBWrapper::onInitialized().Add(static_cast<const void*>(this), [&] { ++raised; });
    FBWrapper::Initialize();
    FBWrapper::Initialize();  // still starting: nothing more
    EXPECT_FALSE(FBWrapper::IsInitialized());
    // The start needs frames to complete. The two calls made meanwhile share one start, so one
    // completion is raised and one log line written.
    ASSERT_TRUE(WaitFor(*rt, [] { return FBWrapper::IsInitialized(); }));
    rt->Frames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(rt->logs().Count("FB.Init completed"), 1);

    // Once started, a further call raises the event again before it returns: no frame runs between
    // it and the check, yet the count is already 2.
    FBWrapper::Initialize();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(rt->logs().Contains("FB.Init has been already completed"));
}

TEST_F(SocialManagerTest, ALoginReadsTheNamesAndMarksTheNetworkConnected) {
    Heard heard;
    Listen(heard);
    auto core = std::make_shared<FacebookSocialManagerCore>();
    SocialManager1::Init({core});
    ASSERT_TRUE(WaitFor(*rt, [&] { return !heard.inits.empty(); }));
    EXPECT_EQ(heard.inits, std::vector<std::string>{""});
    // A few frames give an automatic login the time to show its dialog, so that the absence of a
    // prompt means something.
    rt->Frames(3);
    EXPECT_FALSE(platform::SocialSdk::Current().HasPendingPrompt());  // never connected: no login of its own
    EXPECT_FALSE(SocialManager1::IsLoggedIn(ESocialTarget::Facebook));

    // A cancel is an error text, and the network is not connected.
    SocialManager1::Login(ESocialTarget::Facebook);
    Answer({});
    ASSERT_TRUE(WaitFor(*rt, [&] { return heard.logins.size() == 1; }));
    EXPECT_EQ(heard.logins[0], "Unknown_error");
    EXPECT_FALSE(SocialManager1::IsConnectedTo(ESocialTarget::Facebook));
    EXPECT_TRUE(rt->logs().Contains("FBSocialManager error login: Unknown_error; <"));

    SocialManager1::Login(ESocialTarget::Facebook);
    Answer(Pick("boris"));
    ASSERT_TRUE(WaitFor(*rt, [&] { return heard.logins.size() == 2; }));
    // An empty text is success. Both outcomes arrive through the same delegate, so listeners tell
    // them apart by the text alone.
    EXPECT_EQ(heard.logins[1], "");
    EXPECT_EQ(heard.loginTargets[1], ESocialTarget::Facebook);
    EXPECT_TRUE(SocialManager1::IsConnectedTo(ESocialTarget::Facebook));
    // The mark is one pref per network, with the target's name as the second part of its key. Init
    // reads it on a later start to decide whether to log in again.
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::SocialConnectedTo, "Facebook", 0), 1);
    auto* m = SocialManager1::Instance();
    EXPECT_TRUE(m->IsLoginedToSocial());
    // The full name is the first and second names joined by a space.
    EXPECT_EQ(m->CurrentSocialUserName(), "Борис Смирнов");
    EXPECT_EQ(m->CurrentSocialUserId(), "fb-boris");
    // A missing gender is left empty and does not fail the login, unlike a missing first or last
    // name.
    EXPECT_EQ(m->CurrentSocialUserGender(), "");
    std::string token = SocialManager1::GetAccessToken(ESocialTarget::Facebook);
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(SocialManager1::GetAccessToken(ESocialTarget::NA), "");

    EXPECT_TRUE(m->SendGift(ESocialTarget::Facebook, "chest_1"));
    // A gift needs one concrete network, so SocialAll is refused and sends nothing. That is why
    // the count awaited below is 2: the Facebook gift and the invite.
    EXPECT_FALSE(m->SendGift(ESocialTarget::SocialAll, "chest_1"));
    m->SendInviteRequest(ESocialTarget::Facebook);
    ASSERT_TRUE(WaitFor(*rt, [&] { return rt->logs().Count("SocialSdk -> AppRequest -> sent") == 2; }));
    EXPECT_TRUE(rt->logs().Contains("message = 'Gifts!' object = 'chest_1'"));
    EXPECT_TRUE(rt->logs().Contains("message = 'Invite!' object = ''"));
    // The token is looked for in every record written so far, login and requests included, as it
    // must not reach the log.
    for (const auto& r : rt->logs().Records()) EXPECT_EQ(r.text.find(token), std::string::npos) << r.text;

    // Logging out of everything forgets the connection and the manager itself.
    SocialManager1::Logout(true);
    // The logout is announced for each target in this order, not only for the network that was
    // connected.
    EXPECT_EQ(heard.logouts,
              (std::vector<ESocialTarget>{ESocialTarget::NA, ESocialTarget::SocialAll, ESocialTarget::Facebook}));
    EXPECT_FALSE(SocialManager1::IsConnectedTo(ESocialTarget::Facebook));
    EXPECT_FALSE(platform::SocialSdk::Current().IsLoggedIn());
    // This has to be checked before the next line, because Instance() creates a fresh manager, one
    // that has no core until Init is called again.
    EXPECT_FALSE(SocialManager1::HasInstance());
    EXPECT_EQ(SocialManager1::Instance()->fbManager(), nullptr);
}

TEST_F(SocialManagerTest, AConnectedPlayerIsLoggedInAgainWithoutTheDialog) {
    // The SDK is logged in through the controller first, so that a live session exists before the
    // manager is set up.
    FacebookController::Initialize();
    ASSERT_TRUE(WaitFor(*rt, [] { return FacebookController::IsInit(); }));
    FacebookController::LogIn();
    Answer(Pick("anna"));
    ASSERT_TRUE(WaitFor(*rt, [] { return FacebookController::IsLogin(); }));
    // Written by hand to stand for a connection made in an earlier run. With the mark and a live
    // session, Init logs in on its own.
    PrefsManager::SetInt(EPrefsKey::SocialConnectedTo, "Facebook", 1);

    Heard heard;
    Listen(heard);
    SocialManager1::Init({std::make_shared<FacebookSocialManagerCore>()});
    EXPECT_TRUE(rt->logs().Contains("FB.Init has been already completed"));
    // Nothing answers a prompt here, so a login that opened the dialog would never finish and the
    // wait would run out.
    ASSERT_TRUE(WaitFor(*rt, [&] { return !heard.logins.empty(); }));
    EXPECT_EQ(heard.logins, std::vector<std::string>{""});
    EXPECT_EQ(SocialManager1::Instance()->CurrentSocialUserFirstName(), "Anna");
}

// The callback is fed directly, without the SDK. An error from the SDK wins over the body; then
// the body must be a map; then each name is read on its own, so a missing first name still leaves
// "Wei" as the second. Quotation marks inside a value are stripped, which turns "\"Chen\"" into
// Chen.
TEST_F(SocialManagerTest, TheGraphAnswerBecomesTheNamesOrAnErrorText) {
    struct Case {
        const char* name;
        std::string error, raw;
        std::string expectError, first, second, gender;
    };
    const std::string noFirst = R"({"last_name":"Wei"})";
    const std::string noLast = R"({"first_name":"Chen"})";
    const Case cases[] = {
        {"names", "", R"({"first_name":"\"Chen\"","last_name":"Wei","gender":"male"})", "", "Chen", "Wei", "male"},
        {"no gender", "", R"({"first_name":"Chen","last_name":"Wei"})", "", "Chen", "Wei", ""},
        {"no first name", "", noFirst, "Can not find first_name field in response: " + noFirst, "", "Wei", ""},
        {"no last name", "", noLast, "Can not find last_name field in response: " + noLast, "Chen", "", ""},
        {"not a map", "", "[1,2]", "Response is empty: [1,2]", "", "", ""},
        {"cut", "", R"({"first_na)", R"(Response is empty: {"first_na)", "", "", ""},
        {"error", "OAuthException", R"({"error":{}})", "OAuthException", "", "", ""},
    };
    for (const auto& c : cases) {
        // A new core for each row, so that names read in one row cannot show up in the next.
        FacebookSocialManagerCore core;
        std::vector<std::string> heard;
        core.onLoginDelegates.Add(static_cast<const void*>(&heard), [&](const std::string& e) { heard.push_back(e); });
        platform::SocialGraphResult r;
        r.error = c.error;
        r.rawResult = c.raw;
        core.OnFBGetCurrentUserCallback(r);
        // Exactly one event per answer, whether it brought names or an error.
        EXPECT_EQ(heard, std::vector<std::string>{c.expectError}) << c.name;
        EXPECT_EQ(core.UserFirstName, c.first) << c.name;
        EXPECT_EQ(core.UserSecondName, c.second) << c.name;
        EXPECT_EQ(core.UserGender, c.gender) << c.name;
        // For rows without an error the text searched is the bare prefix, so the check then
        // demands that no error line was written at all.
        EXPECT_EQ(rt->logs().Contains("ERROR: FBSocialManagerCore: OnFBGetCurrentUserCallback: " + c.expectError),
                  !c.expectError.empty())
            << c.name;
        // Without this an error line of an earlier row would still be found and fail a later row
        // that expects none.
        rt->logs().Clear();
    }
}

TEST_F(SocialManagerTest, OtherTargetsCountAsLoggedInButCannotLogIn) {
    Heard heard;
    Listen(heard);
    // NA and SocialAll have no login of their own and answer true, while Facebook without a core
    // answers false.
    EXPECT_TRUE(SocialManager1::IsLoggedIn(ESocialTarget::NA));
    EXPECT_TRUE(SocialManager1::IsLoggedIn(ESocialTarget::SocialAll));
    EXPECT_FALSE(SocialManager1::IsLoggedIn(ESocialTarget::Facebook));  // no core
    EXPECT_FALSE(SocialManager1::Instance()->IsLoginedToSocial());
    SocialManager1::Login(ESocialTarget::NA);
    SocialManager1::Login(ESocialTarget::Facebook);
    // Both refusals arrive during the Login calls themselves, without a frame, and the text begins
    // with the name of the refused target.
    EXPECT_EQ(heard.logins,
              (std::vector<std::string>{"NA platform not supported. Please use define symbols to setup supported platforms",
                                        "Facebook platform not supported. Please use define symbols to setup supported platforms"}));
    SocialManager1::Init({});
    EXPECT_TRUE(rt->logs().Contains("SocialManager1 -> Init -> at least one core is required"));
}

// A core that is always logged in, so the readers answer its stored details.
class LoggedInCore : public SocialManagerCoreBase {
public:
    bool IsLoggedIn() const override { return true; }
};

// The age is the current year minus the birth year, and month and day are ignored. In March 2026 a
// child born on 12/20/2025 already counts as 1, and 1990 gives 36 although July is still to come.
// Text that holds no date gives 0.
TEST_F(SocialManagerTest, TheAgeCountsYearsOnly) {
    auto core = std::make_shared<LoggedInCore>();
    SocialManager1::Init({core});
    rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 3, 10, 12));
    struct Case {
        const char* birthday;
        int age;
    };
    const Case cases[] = {{"02/01/2026", 0}, {"12/20/2025", 1}, {"1990-07-15", 36}, {"15.07.1990", 36}, {"", 0}, {"soon", 0}};
    for (const auto& c : cases) {
        core->UserBirthday = c.birthday;
        EXPECT_EQ(SocialManager1::Instance()->CurrentSocialUserAge(), c.age) << c.birthday;
    }
    EXPECT_TRUE(rt->logs().Contains("SocialManager1 -> CurrentSocialUserAge -> 'soon' is no date; age 0"));
}

}  // namespace
