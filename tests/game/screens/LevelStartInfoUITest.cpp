// The level-start splash: what it shows and when it may end.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/core/AppEventsController.h"
#include "game/locations/LocationItem.h"
#include "game/screens/LevelStartInfoUI.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace {

using game::LevelStartInfoUI;

// These tests drive the splash through a placeholder placed in the scene: Show and SetAllowSkip
// are called on it, while the splash on screen is a different object reached through Instance. The
// fixture notes when the closing callback arrives and keeps a balance of popup events, so a test
// can check both the moment of closing and that the opening was matched. All times come from the
// runtime's clock, which moves only when a test runs frames. The widget paths below start from
// this root.
constexpr const char* kRoot = "LevelStartInfo/LevelStartInfoUI";

class LevelStartInfoUITest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        rt->runtime().Scenes().RegisterScene("Game", [this](engine::Scene& scene) {
            placeholder = LevelStartInfoUI::PlaceInScene(scene);
        });
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Game"), nullptr);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        // Reset here and not only in the member initialisers, because one test calls SetUp again
        // on the same fixture object.
        closedAt = -1;
        popups = 0;
        // Opening adds one and closing takes one away, so 1 means the splash is open and 0 means
        // the two events balance.
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](game::EAppEvent e, const std::any&) {
            if (e == game::EAppEvent::Popup_Enable) ++popups;
            if (e == game::EAppEvent::Popup_Disable) --popups;
        });
    }
    // The splash gets a raw pointer, so the fixture owns the location and keeps it alive after
    // this returns. A second call destroys the earlier location.
    void ShowLocation(int index) {
        location = std::make_unique<game::LocationItem>(index);
        placeholder->Show(game::EGameMode::Default, location.get(), false, [this] { closedAt = Now(); }, nullptr);
    }
    // Simulated time, so the measured delays do not depend on how fast the test machine is.
    double Now() { return rt->runtime().TimeData().time; }
    LevelStartInfoUI* Splash() { return LevelStartInfoUI::Instance(); }

    LevelStartInfoUI* placeholder = nullptr;
    std::unique_ptr<game::LocationItem> location;
    std::unique_ptr<testing_support::UiDriver> ui;
    // Stays negative until the closing callback runs; the skip test uses this as its loop
    // condition.
    double closedAt = -1;
    int popups = 0;
};

TEST_F(LevelStartInfoUITest, ALocationShowsItsNameAndThreeChaptersFromItsIndex) {
    ShowLocation(3);
    // Show brings up a splash separate from the placeholder, so the screen state has to be read
    // from Instance.
    ASSERT_NE(Splash(), placeholder);
    EXPECT_EQ(Splash()->ScreenState(), game::EScreenState::OPEN);
    EXPECT_EQ(popups, 1);
    ui->Frames(1);
    EXPECT_EQ(ui->TextOf(std::string(kRoot) + "/ChapterName"), "Orchard Hill");
    EXPECT_TRUE(ui->IsActive(std::string(kRoot) + "/Chapters/ChapterPanel"));
    EXPECT_FALSE(ui->IsActive(std::string(kRoot) + "/Chapters/EventChapterPanel"));
    // The chapter numbers count up from the location's index: index 3 gives Chapter 3, Chapter 4
    // and Chapter 5 in the widgets Chapter1 to Chapter3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui->TextOf(std::string(kRoot) + "/Chapters/ChapterPanel/Chapter" + std::to_string(i + 1)),
                  "Chapter " + std::to_string(3 + i));
    // The name first, the chapters 0.2 s later, the rays after 0.5 s.
    rt->RunFor(0.3);
    // About 0.3 s in, the name has been fading for that long, the first chapter for only 0.1 s,
    // and the rays have not begun, so their alpha is exactly 0.
    EXPECT_GT(ui->AlphaOf(std::string(kRoot) + "/ChapterName/Text"), 0.4f);
    EXPECT_LT(ui->AlphaOf(std::string(kRoot) + "/Chapters/ChapterPanel/Chapter1"), 0.5f);
    EXPECT_EQ(ui->AlphaOf(std::string(kRoot) + "/Rays/Ring1"), 0.f);
    rt->RunFor(1);
    EXPECT_NEAR(ui->AlphaOf(std::string(kRoot) + "/Chapters/ChapterPanel/Chapter1"), 1.f, 0.01f);
}

TEST_F(LevelStartInfoUITest, WithoutALocationTheEventPanelShowsInstead) {
    // A null location is allowed and selects the event panel in place of the chapter panel.
    placeholder->Show(game::EGameMode::VoraZadever, nullptr, false, nullptr, nullptr);
    ui->Frames(1);
    EXPECT_FALSE(ui->IsActive(std::string(kRoot) + "/Chapters/ChapterPanel"));
    EXPECT_TRUE(ui->IsActive(std::string(kRoot) + "/Chapters/EventChapterPanel"));
    EXPECT_EQ(ui->TextOf(std::string(kRoot) + "/ChapterName"), "");  // no event is running
}

TEST_F(LevelStartInfoUITest, TheSplashEndsOnlyOnceSkippingIsAllowedAtATapOrAfterTwoAndAHalfSeconds) {
    struct Case {
        const char* name;
        double tapAt;    // -1: no tap
        double allowAt;  // when the loads are done
        double closeFrom, closeTo;
    };
    // The expected moment is the later of two times: when skipping is allowed, and when the tap
    // comes or, without one, 2.5 s. A tap at 0.5 with loads done at 4.0 gives 4.0; no tap with
    // loads done at 0.3 gives 2.5. The extra 0.12 s leaves room for whole frames.
    const Case cases[] = {
        {"slow load remembers the tap", 0.5, 4.0, 4.0, 4.12},
        {"fast load closes by itself", -1, 0.3, 2.5, 2.62},
        {"fast load and a tap", 1.0, 0.3, 1.0, 1.12},
        {"a tap before skipping is allowed", 0.2, 1.5, 1.5, 1.62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each case restarts the runtime by hand to
        // begin without the previous splash or its skip flag.
        TearDown();
        SetUp();
        const double start = Now();
        ShowLocation(1);
        ui->Frames(1);
        bool tapped = false, allowed = false;
        // The 6 s limit lies beyond the latest expected close, 4.12 s. If the callback never
        // comes, the loop still ends and the assertion after it fails.
        while (closedAt < 0 && Now() - start < 6) {
            if (!tapped && c.tapAt >= 0 && Now() - start >= c.tapAt) {
                EXPECT_TRUE(ui->Tap(std::string(kRoot) + "/SkipButton"));
                tapped = true;
            }
            if (!allowed && Now() - start >= c.allowAt) {
                // Goes through the placeholder, as the loading code's side of the splash, yet it
                // releases the splash that Instance returns.
                placeholder->SetAllowSkip();
                allowed = true;
            }
            rt->Frames(1);
        }
        ASSERT_GE(closedAt, 0);
        EXPECT_GE(closedAt - start, c.closeFrom);
        EXPECT_LE(closedAt - start, c.closeTo);
        // A tap counts as a skip even when it came before skipping was allowed; only the case that
        // closes by itself reports false.
        EXPECT_EQ(LevelStartInfoUI::WasSkipped(), c.tapAt >= 0);
        // The callback can arrive before the closing is finished, so one more frame runs before
        // the state and the popup balance are read.
        ui->Frames(1);
        EXPECT_EQ(Splash()->ScreenState(), game::EScreenState::CLOSE);
        EXPECT_EQ(popups, 0);
    }
}

TEST_F(LevelStartInfoUITest, OnlyTheFirstTapCounts) {
    ShowLocation(2);
    ui->Frames(2);
    // Tap reports that the button was hit, not that the splash accepted it, which is why the
    // second tap below also returns true. Skipping is never allowed in this test, so the splash
    // stays open throughout.
    EXPECT_TRUE(ui->Tap(std::string(kRoot) + "/SkipButton"));
    EXPECT_TRUE(Splash()->SkipTapped());
    EXPECT_FALSE(Splash()->ReadyForTap());
    // A second tap finds the splash no longer ready and reports nothing.
    EXPECT_TRUE(ui->Tap(std::string(kRoot) + "/SkipButton"));
    EXPECT_FALSE(Splash()->ReadyForTap());
    EXPECT_TRUE(LevelStartInfoUI::WasSkipped());
}

}  // namespace
