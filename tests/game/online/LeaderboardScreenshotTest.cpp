// How the leaderboard popup (rows, the pinned own row, the days-left strip, last week's claim), the
// friends page's invitation and the social login dialog look (540x960, software renderer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationController.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardFriendsPage.h"
#include "game/online/UILeaderboardPage.h"
#include "game/online/UILeaderboardScreen.h"
#include "game/online/UISocialLoginScreen.h"
#include "game/screens/ScreenBuild.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"
#include "platform/social/SocialSdk.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using namespace game;

// Starts the whole game with a canvas and a backdrop, then compares the rendered draw list with
// stored pictures. The tests feed fixed data where they can, since a picture has to come out the
// same on each run.
class LeaderboardScreenshotTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        auto* app = engine::GameObject::Create("Root")->AddComponent<ApplicationController>();
        app->InitAfterFRC();
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        // The backdrop is added before any screen, so it comes first among the canvas's children
        // and is drawn behind them.
        ScreenBuild::Stretch("Field", canvas)->gameObject()->AddComponent<engine::Image>()->sprite = "field_bg";
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    ::testing::AssertionResult Looks(const std::string& reference) {
        return screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), reference);
    }
    engine::GameObject* canvas = nullptr;
    std::unique_ptr<testing_support::UiDriver> ui;
};

// Thirty rows whose ten names repeat: long, Cyrillic and with markup, to show how the cells cope
// with them. Scores fall by 97 a row, from 4200 to 1387.
std::vector<PlayerLeaderboardEntry> Entries() {
    const char* names[] = {"Marta", "Алексей Кузнецов", "Sunflower Queen of the Western Meadows", "<i>Jo</i>", "",
                           "Pedro", "Léa", "Tomasz", "Yuki", "Olu"};
    std::vector<PlayerLeaderboardEntry> out;
    for (int i = 0; i < 30; ++i) {
        PlayerLeaderboardEntry e;
        // Twelve fixed characters and a four-digit number make 16, the length of the backend's own
        // ids.
        e.PlayFabId = "A1B2C3D4E5F6" + std::to_string(1000 + i);
        e.DisplayName = names[i % 10];
        e.Position = i;
        e.StatValue = 4200 - i * 97;
        // Rows 3, 7, 11 and so on have no profile and must take their name from the entry itself.
        // The name is copied into the profile of the other rows.
        if (i % 4 != 3) e.Profile = PlayerProfileModel{};
        if (e.Profile) e.Profile->DisplayName = e.DisplayName;
        out.push_back(e);
    }
    return out;
}

TEST_F(LeaderboardScreenshotTest, ThePopupShowsRowsThePinnedRowAndTheClaim) {
    LeaderboardItemData previous;
    previous.PlayFabId = "me";
    previous.Position = 2;
    previous.Score = 700;
    previous.Version = 400;
    // Set before the popup is shown, so that it opens with the claim for last week's third place.
    // The service is not switched on in this test, and the rows are handed to the page directly.
    PlayFabController::Instance()->PreviousLeaderboardUserStats = previous;
    UILeaderboardScreen::PlaceUnder(canvas);
    UILeaderboardScreen::Instance()->Show(true, false);
    rt->RunFor(1);
    auto* popup = ScreenSingletonSlot<UILeaderboardScreen>::Registered();
    ASSERT_NE(popup, nullptr);
    auto* page = popup->_leaderboardScrollView.get();
    page->OnLoadLeaderboard(Entries());
    LeaderboardItemData own;
    own.PlayFabId = "me";
    own.UserName = "You";
    // Position 140 is far outside the thirty rows and the id "me" is not among them, so the own
    // row appears as the pinned one.
    own.Position = 140;
    own.Score = 50;
    page->OnLoadCurrentPlayerStats(own);
    // 79 hours are three days and seven hours. The spare hours keep the strip at three days while
    // the frames below run.
    page->SetResetTime(rt->runtime().Clock().NowUtc().AddHours(3 * 24 + 7));
    rt->RunFor(0.5);
    EXPECT_TRUE(Looks("leaderboard_popup"));
}

TEST_F(LeaderboardScreenshotTest, TheFriendsPageInvitesToLogIn) {
    auto* panel = ScreenBuild::Box("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 1500});
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "goals_panel";
    // The goals popup's pager masks its pages: the hidden reset strip stays out of sight.
    auto* view = ScreenBuild::Stretch("Pager", panel->gameObject());
    // The two offsets are insets from the stretched corners: 30 at the left, right and bottom, 40
    // at the top.
    view->set_offsetMax({-30, -40});
    view->set_offsetMin({30, 30});
    // A Mask takes its shape from a graphic on the same object, so the pager needs an Image even
    // though showMaskGraphic keeps it from being drawn.
    view->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* body = ScreenBuild::Stretch("Body", view->gameObject());
    auto* page = body->gameObject()->AddComponent<UILeaderboardFriendsPage>();
    page->_type = UILeaderboardPage::ELeaderboardType::FRIENDS;
    UILeaderboardFriendsPage::BuildPage(page, nullptr);
    rt->Frames(1);
    page->SetActive(true);
    page->InitializeLeaderboard();
    rt->RunFor(0.3);
    EXPECT_TRUE(Looks("leaderboard_friends_invite"));
}

TEST_F(LeaderboardScreenshotTest, TheLoginDialogListsTheProfilesAndThePermission) {
    // The social stand-in asks the dialog (its placeholder is the prompt once started).
    OnlineSettings::Configure(rt->dataDir());
    // The dialog must have its place before the SDK starts, because the login's question is shown
    // through it.
    UISocialLoginScreen::PlaceUnder(canvas);
    rt->Frames(2);
    FacebookController::Initialize();
    ASSERT_TRUE(online_test::WaitFor(*rt, [] { return FacebookController::IsInit(); }));
    // The callback writes to these two by reference, so the test waits for finished before it
    // reads success.
    bool finished = false, success = false;
    FacebookController::LogIn([&](bool ok) {
        finished = true;
        success = ok;
    });
    ASSERT_TRUE(online_test::WaitFor(*rt, [] { return platform::SocialSdk::Current().HasPendingPrompt(); }));
    ASSERT_NE(platform::SocialSdk::Current().Prompt(), nullptr);
    // The question being pending does not mean the dialog is ready. This waits until the slot
    // holds the real screen, not the wrapper that stands for it, and the screen has finished
    // opening.
    ASSERT_TRUE(online_test::WaitFor(*rt, [] {
        auto* d = ScreenSingletonSlot<UISocialLoginScreen>::Registered();
        return d && !d->IsResourcesWrapper() && d->ScreenState() == EScreenState::OPEN;
    }));
    rt->RunFor(0.5);
    EXPECT_TRUE(Looks("social_login_dialog"));
    // Unticking the friends list logs in with fewer permissions.
    auto* dialog = ScreenSingletonSlot<UISocialLoginScreen>::Registered();
    dialog->_friendsToggle->set_isOn(false);
    dialog->OnProfileClick(1);
    ASSERT_TRUE(online_test::WaitFor(*rt, [&] { return finished; }));
    EXPECT_TRUE(success);
    EXPECT_TRUE(FacebookController::IsLogin());
    // The login succeeds with the two basic permissions. HasPermissions without arguments asks for
    // the full set, which includes the unticked friends list, and so is false.
    EXPECT_TRUE(FacebookController::HasPermissions({"public_profile", "email"}));
    EXPECT_FALSE(FacebookController::HasPermissions());
    rt->RunFor(1);
    EXPECT_EQ(dialog->ScreenState(), EScreenState::CLOSE);

    // A question answered elsewhere (a play script) closes the dialog too.
    FacebookController::LogOut();
    // A new login after the logout raises a second question without a callback. The same dialog
    // object is expected to open for it, so the pointer from above is used again.
    FacebookController::LogIn();
    ASSERT_TRUE(online_test::WaitFor(*rt, [&] { return dialog->ScreenState() == EScreenState::OPEN; }));
    platform::SocialPromptAnswer cancel;
    cancel.kind = platform::SocialPromptAnswer::Kind::Cancel;
    // The answer goes straight to the SDK and no button of the dialog is pressed, so the dialog
    // has to notice by itself that its question is gone.
    platform::SocialSdk::Current().Answer(cancel);
    rt->RunFor(1);
    EXPECT_EQ(dialog->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(FacebookController::IsLogin());
}

}  // namespace
