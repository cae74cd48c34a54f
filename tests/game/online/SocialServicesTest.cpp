// Social login through the stand-in, its token file, the user record after failures, sharing and
// the cloud slot.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/online/AndroidSocialSharingWrapper.h"
#include "game/online/CloudSaveManager.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabController.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "platform/social/SocialSdk.h"
#include "support/TestRuntime.h"

namespace {

using namespace game;
using online_test::WaitFor;

// A free function that takes the runtime, because the restart test below has no fixture and builds
// several runtimes of its own.
void Answer(testing_support::TestRuntime& rt, platform::SocialPromptAnswer a) {
    auto& sdk = platform::SocialSdk::Current();
    ASSERT_TRUE(WaitFor(rt, [&] { return sdk.HasPendingPrompt(); }));
    sdk.Answer(a);
}

// Granting fewer permissions does not make the login fail. It succeeds, and HasPermissions then
// tells what is lacking.
platform::SocialPromptAnswer Pick(const std::string& profile, std::vector<std::string> perms = FacebookController::Permissions()) {
    platform::SocialPromptAnswer a;
    a.kind = platform::SocialPromptAnswer::Kind::Pick;
    a.profile = profile;
    a.permissions = std::move(perms);
    return a;
}

class SocialServicesTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        OnlineSettings::Configure(rt->dataDir());
        FacebookController::Initialize();
        // The SDK must be ready before a login is tried. A fatal failure in SetUp makes gtest skip
        // the test body.
        ASSERT_TRUE(WaitFor(*rt, [] { return FacebookController::IsInit(); }));
    }
    // The login's answer: true, false, or none yet.
    std::optional<bool> LogIn(platform::SocialPromptAnswer a) {
        // Stays empty until the callback runs, which keeps "no answer in time" apart from a login
        // that was refused.
        std::optional<bool> result;
        int raised = 0;
        FacebookController::onLogin().Add(static_cast<const void*>(this), [&] { ++raised; });
        FacebookController::LogIn([&](bool ok) { result = ok; });
        // The controller reports a login in progress from the call until the answer, and must be
        // back to idle once the result is in.
        EXPECT_TRUE(FacebookController::WaitLogin());
        Answer(*rt, std::move(a));
        WaitFor(*rt, [&] { return result.has_value(); });
        // Removed before returning, since the listener writes to a local counter and a test may
        // log in several times.
        FacebookController::onLogin().Remove(static_cast<const void*>(this));
        // The event is for successes only: one raise for true, none for a cancel, a failure or no
        // answer.
        EXPECT_EQ(raised, result.value_or(false) ? 1 : 0);
        EXPECT_FALSE(FacebookController::WaitLogin());
        return result;
    }
};

TEST_F(SocialServicesTest, CancelFailAndFewerPermissions) {
    platform::SocialPromptAnswer cancel;
    EXPECT_EQ(LogIn(cancel), false);
    platform::SocialPromptAnswer fail;
    fail.kind = platform::SocialPromptAnswer::Kind::Fail;
    EXPECT_EQ(LogIn(fail), false);
    EXPECT_FALSE(FacebookController::IsLogin());
    // An empty list asks for nothing, yet the answer is false without a login. The same question
    // is true once logged in.
    EXPECT_FALSE(FacebookController::HasPermissions(std::vector<std::string>{}));  // logged out

    EXPECT_EQ(LogIn(Pick("chen", {"public_profile"})), true);
    EXPECT_TRUE(FacebookController::IsLogin());
    EXPECT_TRUE(FacebookController::HasPermissions(std::vector<std::string>{}));
    EXPECT_TRUE(FacebookController::HasPermissions({"public_profile"}));
    // Without an argument the controller's whole list is checked, and this login granted a single
    // entry of it.
    EXPECT_FALSE(FacebookController::HasPermissions());
    // Permission names are compared with their case.
    EXPECT_FALSE(FacebookController::HasPermissions({"Public_profile"}));
    for (const auto& r : rt->logs().Records())
        EXPECT_EQ(r.text.find(FacebookController::AccessToken()->token), std::string::npos) << r.text;
}

TEST_F(SocialServicesTest, TheUserRecordAndNoneAfterAnError) {
    ASSERT_EQ(LogIn(Pick("boris")), true);
    std::optional<FBUserInfo> info;
    // A flag of its own is needed because an empty record is a valid answer and could not be told
    // from no answer.
    bool done = false;
    FacebookController::GetUserInfo([&](std::optional<FBUserInfo> i) {
        info = i;
        done = true;
    });
    ASSERT_TRUE(WaitFor(*rt, [&] { return done; }));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Id, "fb-boris");
    EXPECT_EQ(info->FirstName, "Борис");
    EXPECT_NE(info->Picture.Data.Url.find("/avatars/2"), std::string::npos);

    // An error's body is never taken for the user's record.
    online_test::Inject(*rt, "/Social/Graph", "error");
    // Only the flag is reset. The variable still holds the record of Boris, so finding it empty
    // afterwards shows that the callback delivered none.
    done = false;
    FacebookController::GetUserInfo([&](std::optional<FBUserInfo> i) {
        info = i;
        done = true;
    });
    ASSERT_TRUE(WaitFor(*rt, [&] { return done; }));
    EXPECT_FALSE(info);
    EXPECT_TRUE(rt->logs().Contains("FacebookController -> GetUserInfo -> OnLoad -> "));
}

TEST(SocialTokenFileTest, TheLoginSurvivesARestartUnlessItsFileIsGarbledOrExpired) {
    std::string dir = testing_support::MakeTempDir("social-token");
    std::string path = dir + "/" + platform::SocialSdk::TokenFileName;
    auto start = [&](testing_support::TestRuntime& rt) {
        OnlineSettings::Configure(rt.dataDir());
        FacebookController::Initialize();
        return WaitFor(rt, [] { return FacebookController::IsInit(); });
    };
    {
        testing_support::TestRuntime rt({dir});
        ASSERT_TRUE(start(rt));
        FacebookController::LogIn();
        Answer(rt, Pick("anna"));
        ASSERT_TRUE(WaitFor(rt, [] { return FacebookController::IsLogin(); }));
    }
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The token file may be read and written by its owner and by nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(path);
    // Read after the first runtime has ended, so this is the file as a finished run leaves it. The
    // rows below start from this copy.
    std::string text((std::istreambuf_iterator<char>(in)), {});

    struct Case {
        const char* name;
        std::string file;
        double advanceDays;
        bool loggedIn;
    };
    const Case cases[] = {{"kept", text, 0, true},
                          {"garbled", text.substr(0, text.size() / 2), 0, false},
                          {"expired", text, 61, false}};
    for (const auto& c : cases) {
        // The file is written anew for each row, because an earlier start may have changed or
        // removed it, and it is closed before the runtime reads it.
        std::ofstream(path, std::ios::trunc) << c.file;
        testing_support::TestRuntime rt({dir});
        // The token's expiry is on the backend's clock, which is the real one.
        if (c.advanceDays > 0) {
            auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
            // Counted from the real time, 61 days ahead lies beyond the token's expiry. It has to
            // be set before the start, which is when the saved login is judged.
            rt.clock().SetUtc(engine::DateTime::FromUnixMs(real, engine::DateTimeKind::Utc).AddDays(c.advanceDays));
        }
        ASSERT_TRUE(start(rt));
        EXPECT_EQ(FacebookController::IsLogin(), c.loggedIn) << c.name;
    }
    testing_support::RemoveDir(dir);
}

TEST_F(SocialServicesTest, TheCloudSlotKeepsOneRecordPerAccount) {
    PlayFabController::SetIsEnable(true);
    PlayFabController::Instance()->Login();
    ASSERT_TRUE(WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    auto& cloud = CloudSaveManager::Instance();
    // An account with nothing stored reads as location 0, level 0.
    EXPECT_EQ(cloud.GetSavedLevel(), std::make_pair(0, 0));
    cloud.SaveGame("3_12");
    // The save must be answered before the load is sent, or the load could still find the empty
    // slot.
    online_test::Settle(*rt);
    cloud.LoadGame();
    online_test::Settle(*rt);
    EXPECT_EQ(cloud.GetSavedLevel(), std::make_pair(3, 12));
    // A bad record keeps the one loaded before.
    cloud.OnLoadGame(true, "{\"last_level\": \"x\"");
    EXPECT_EQ(cloud.GetSavedLevel(), std::make_pair(3, 12));

    struct Case {
        const char* text;
        int location, level;
    };
    // The text is location, underscore, level. With exactly two parts, one that is empty or no
    // number becomes 0, so "_5" gives 0 and 5. Any other number of parts falls back to 1 and 1, as
    // "12" and "1_2_3" show.
    for (const auto& c : std::vector<Case>{{"3_12", 3, 12}, {"_5", 0, 5}, {"12", 1, 1}, {"a_b", 0, 0}, {"1_2_3", 1, 1}}) {
        CloudSaveManager::SaveData d(c.text);
        EXPECT_EQ(d.LastLocation, c.location) << c.text;
        EXPECT_EQ(d.LastLevel, c.level) << c.text;
    }
}

TEST_F(SocialServicesTest, SharingWritesTheShareAndReplacesThePicture) {
    AndroidSocialSharingWrapper share;
    // With neither link nor picture the share is plain text. A link is put on a line of its own
    // after the text, and a picture changes the type to image/png.
    share.Share("Subject", "Come and play", "", {});
    std::string folder = rt->dataDir() + "/share/";
    auto read = [&](const std::string& f) {
        std::ifstream in(folder + f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    auto doc = nlohmann::json::parse(read("share.json"));
    EXPECT_EQ(doc["text"], "Come and play");
    EXPECT_EQ(doc["type"], "text/plain");
    share.Share("Subject", "Come and play", "https://example.invalid/x", {1, 2, 3});
    share.Share("Subject", "Again", "https://example.invalid/y", {4, 5});
    doc = nlohmann::json::parse(read("share.json"));
    EXPECT_EQ(doc["text"], "Again\r\nhttps://example.invalid/y");
    EXPECT_EQ(doc["type"], "image/png");
    // The second picture is shorter than the first on purpose: exactly two bytes show that the old
    // file was replaced and not written over in part.
    EXPECT_EQ(read(AndroidSocialSharingWrapper::PictureName), std::string("\x04\x05"));
}

}  // namespace
