// The message dialog, the busy overlay and the shared strings.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/screens/ActivityIndicatorController.h"
#include "game/screens/GameModeExtension.h"
#include "game/screens/GameStrings.h"
#include "game/screens/MessageDialogUI.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace {

using game::ELocalizationItem;
using game::EMessageDialogButton;
using game::MessageDialogUI;

// Shows the message dialog and the busy overlay in one small scene, taps or calls their buttons,
// and checks what becomes visible and which callbacks run. A dialog takes one answer for each
// Show: the first valid button runs its callback, later clicks do nothing, and the panel stays up
// until Hide or the next Show. The overlay is checked in the middle and at the end of its fades.
// The last test stands apart from the fixture and covers text keys, messages and mode names.
class MessageDialogUITest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        rt->runtime().Scenes().RegisterScene("Menu", [](engine::Scene& scene) {
            MessageDialogUI::PlaceInScene(scene);
            game::ActivityIndicatorController::PlaceInScene(scene);
        });
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Menu"), nullptr);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        // Taken after the scene has loaded, because the dialog is created by the scene's builder.
        dialog = MessageDialogUI::Instance();
        ASSERT_NE(dialog, nullptr);
    }
    std::unique_ptr<testing_support::UiDriver> ui;
    MessageDialogUI* dialog = nullptr;
};

TEST_F(MessageDialogUITest, StartsHiddenAndAMessageAloneGetsOneOkButton) {
    EXPECT_FALSE(dialog->IsShown());
    int ok = 0;
    // The short form takes just a message and one callback: it leaves the title out and gives a
    // single button with the text OK.
    dialog->Show(ELocalizationItem::GdprMessage, [&] { ++ok; });
    ui->Frames(1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(ui->IsActive("MessageDialog/Panel/Title/Text"));
    EXPECT_EQ(ui->TextOf("MessageDialog/Panel/Message"), "We use your data to improve the game and show ads. Do you agree?");
    EXPECT_TRUE(ui->IsActive("MessageDialog/Panel/OkButton"));
    EXPECT_FALSE(ui->IsActive("MessageDialog/Panel/CancelButton"));
    EXPECT_EQ(ui->TextOf("MessageDialog/Panel/OkButton"), "OK");
    EXPECT_TRUE(ui->Tap("MessageDialog/Panel/OkButton"));
    // The dialog is still up, so the second tap does hit the button, but the answer has already
    // been given and the count stays at 1.
    EXPECT_TRUE(ui->Tap("MessageDialog/Panel/OkButton"));
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(dialog->IsShown());  // until Hide
    dialog->Hide();
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(MessageDialogUITest, OkAndCancelEachRunTheirOwnCallbackAndANoneKeyLeavesAButtonOut) {
    std::vector<std::string> got;
    dialog->Show(ELocalizationItem::ShopTitle, ELocalizationItem::GdprMessage, ELocalizationItem::Yes,
                 [&] { got.push_back("ok"); }, ELocalizationItem::No, [&] { got.push_back("cancel"); });
    ui->Frames(1);
    EXPECT_TRUE(ui->IsActive("MessageDialog/Panel/Title/Text"));
    EXPECT_EQ(ui->TextOf("MessageDialog/Panel/CancelButton"), "No");
    // Cancel comes first and uses up this Show, so the OK tap after it adds nothing and the list
    // holds only "cancel".
    EXPECT_TRUE(ui->Tap("MessageDialog/Panel/CancelButton"));
    EXPECT_TRUE(ui->Tap("MessageDialog/Panel/OkButton"));
    EXPECT_EQ(got, std::vector<std::string>{"cancel"});

    // Shown again without a Hide in between: the new content replaces the old and the dialog
    // accepts an answer once more. NONE for the title and for OK leaves both out, so one button
    // remains.
    dialog->Show(ELocalizationItem::NONE, ELocalizationItem::GdprMessage, ELocalizationItem::NONE, nullptr,
                 ELocalizationItem::Cancel, [&] { got.push_back("cancel2"); });
    ui->Frames(1);
    EXPECT_FALSE(ui->IsActive("MessageDialog/Panel/OkButton"));
    EXPECT_EQ(dialog->CurrentButtonCount(), 1u);
    // Called directly because there is no OK button to tap. A click for a button that was left out
    // is ignored and does not use up the answer, so the cancel after it still runs.
    dialog->OnButtonClick(EMessageDialogButton::OK);
    dialog->OnButtonClick(EMessageDialogButton::CANCEL);
    EXPECT_EQ(got, (std::vector<std::string>{"cancel", "cancel2"}));
}

TEST_F(MessageDialogUITest, TheBusyOverlayFadesInToFortyPercentAndAwayAgain) {
    auto* indicator = game::ActivityIndicatorController::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(ui->IsActive("ActivityIndicator/Fade"));
    indicator->LaunchIndicator();
    // At 0.25 s the overlay is between clear and its final 0.4; after 0.65 s in all it has arrived
    // there.
    rt->RunFor(0.25);
    EXPECT_GT(ui->AlphaOf("ActivityIndicator/Fade"), 0.05f);
    EXPECT_LT(ui->AlphaOf("ActivityIndicator/Fade"), 0.38f);
    rt->RunFor(0.4);
    EXPECT_NEAR(ui->AlphaOf("ActivityIndicator/Fade"), 0.4f, 0.001f);
    // False lets the overlay fade away, so it is still partly visible after 0.25 s and switched
    // off by 0.65 s.
    indicator->StopIndicator(false);
    rt->RunFor(0.25);
    EXPECT_GT(ui->AlphaOf("ActivityIndicator/Fade"), 0.02f);
    EXPECT_LT(ui->AlphaOf("ActivityIndicator/Fade"), 0.35f);
    rt->RunFor(0.4);
    EXPECT_FALSE(ui->IsActive("ActivityIndicator/Fade"));
    indicator->LaunchIndicator();
    rt->RunFor(0.2);
    // True cuts the fade short. The overlay was still fading in after 0.2 s, and two frames later
    // it is inactive and its canvas is off.
    indicator->StopIndicator(true);
    ui->Frames(2);
    EXPECT_FALSE(ui->IsActive("ActivityIndicator/Fade"));
    EXPECT_FALSE(indicator->_canvas->enabled());
}

TEST(SharedStringsTest, KeysAndAnalyticsNames) {
    // This test has no fixture, so it creates its own runtime, which must live as long as the
    // lookups below.
    testing_support::TestRuntime rt;
    // Returns a key, the prefix with the index added, and not the translated name; the message
    // lookup below returns the finished text.
    EXPECT_EQ(game::GameStrings::GetLocationName1(7), "NameLocation_7");
    EXPECT_EQ(game::GameStrings::GetLocalizedMessageText(game::EMessageType::AdsError),
              "The video is not available right now. Try again later.");
    struct Mode {
        game::EGameMode mode;
        const char* name;
    };
    // The test event has no name of its own here and reports "default", just as the default mode
    // does, so the two cannot be told apart by this string.
    for (const Mode& m : {Mode{game::EGameMode::VoraZadever, "anna_cooking"}, Mode{game::EGameMode::Default, "default"},
                          Mode{game::EGameMode::TestEvent, "default"}})
        EXPECT_EQ(game::GameModeExtension::GameModeString(m.mode), m.name);
}

}  // namespace
