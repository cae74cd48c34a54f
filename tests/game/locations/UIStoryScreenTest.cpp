// The story popup: each chapter's look by the current location and the rewarded list, and the one
// payment of a finished location's gems, kept with its taken mark.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/UIStoryChapterItem.h"
#include "game/locations/UIStoryScreen.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "engine/render/Screenshot.h"
#include "support/UiDriver.h"
#include "tests/game/screens/ReferenceScreens.h"
#include "tests/game/field/GameDataFixture.h"

namespace {

using game::GameDataController;
using game::UIStoryChapterItem;
using game::UIStoryScreen;

// Builds the popup on a bare canvas over initialised game data. The helpers reach the game state
// through static controllers, so they are valid only between SetUp and TearDown.
class UIStoryScreenTest : public gamedata_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>()->InitAfterFRC();
        GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        UIStoryScreen::PlaceUnder(canvas);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        rt->Frames(1);
    }
    void TearDown() override {
        // The driver was built on the runtime, so it is released before the base class tears down.
        ui.reset();
        // Player data sits behind static calls and is not owned by this fixture, so it is dropped
        // explicitly and the next test does not start with the gems of this one.
        game::ApplicationController::DropPlayerData();
        GameDataTest::TearDown();
    }
    static game::LocationDataController& Locations() { return *GameDataController::LocationDataController(); }
    // Steps forward one location at a time until the wanted id is reached. It does nothing when
    // the current location is already there or past it, so it cannot be used to go back.
    static void MoveTo(int location) {
        while (Locations().CurrentLocationId() < location) Locations().IncLocation();
    }
    // Opens the popup, lets a second pass and returns the registered instance, checking that it is
    // the real screen and not the resources wrapper. A null is reported as a failure but still
    // returned.
    UIStoryScreen* Open() {
        UIStoryScreen::Open(false, true);
        rt->RunFor(1);
        UIStoryScreen* real = game::ScreenSingletonSlot<UIStoryScreen>::Registered();
        EXPECT_NE(real, nullptr);
        EXPECT_FALSE(real && real->IsResourcesWrapper());
        return real;
    }
    // Chapters are numbered from 1 and rows from 0, so chapter 1 is row 0. A number outside the
    // list makes at() throw instead of reading past the end.
    static UIStoryChapterItem* Row(UIStoryScreen* screen, int chapter) {
        return screen->ChapterItems().at(static_cast<size_t>(chapter - 1)).get();
    }
    // An unset reference counts as off. It therefore satisfies a check for a hidden object, but
    // fails one for a visible object.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static int Gems() { return game::ApplicationController::PlayerDataController_()->GemsCount(); }

    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(UIStoryScreenTest, EachChapterShowsItsLookByTheCurrentLocationAndTheTakenList) {
    MoveTo(3);
    Locations().GotRewardFoLocation(1);
    UIStoryScreen* screen = Open();
    ASSERT_EQ(screen->ChapterItems().size(), 9u);
    struct Case {
        int chapter;
        const char* look;
        bool tick, claim, disabled, reached, unreached, placeholder, interactable;
    };
    // At location 3, chapters 1 and 2 are finished: 1 is in the taken list and shows the tick, 2
    // offers its claim button. Chapter 3 is current, with the disabled button. Chapters 4 and 8
    // are closed with the unreached picture, while 9, the last, shows the placeholder in its
    // place.
    const Case cases[] = {
        {1, "done", true, false, false, true, false, false, false},
        {2, "done", false, true, false, true, false, false, true},
        {3, "current", false, false, true, true, false, false, false},
        {4, "closed", false, false, true, false, true, false, false},
        {8, "closed", false, false, true, false, true, false, false},
        {9, "closed", false, false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        UIStoryChapterItem* row = Row(screen, c.chapter);
        EXPECT_EQ(row->Look(), c.look);
        EXPECT_EQ(On(row->_signCheckObject), c.tick);
        EXPECT_EQ(On(row->_activeButton), c.claim);
        EXPECT_EQ(On(row->_inactiveButton), c.disabled);
        EXPECT_EQ(row->_activeLocImage->gameObject()->activeSelf(), c.reached);
        EXPECT_EQ(row->_inactiveLocImage->gameObject()->activeSelf(), c.unreached);
        EXPECT_EQ(On(row->_closedLocationGO), c.placeholder);
        // Only a finished chapter not yet taken takes a tap.
        EXPECT_EQ(row->_takeRewardButton->interactable(), c.interactable);
    }
    EXPECT_EQ(ui->TextOf("Canvas/StoryScreen/UIStoryScreen/Panel/Chapters/Chapter_2/Title/Text"), "Chapter 2: Riverside Mill");
}

TEST_F(UIStoryScreenTest, AFinishedChapterPaysTwentyGemsOnceAndTheMarkIsSavedWithThem) {
    MoveTo(3);
    UIStoryScreen* screen = Open();
    const int before = Gems();
    ASSERT_TRUE(ui->Tap("Canvas/StoryScreen/UIStoryScreen/Panel/Chapters/Chapter_2/Reward/RewardButton_2"));
    EXPECT_EQ(Gems(), before + 20);
    EXPECT_TRUE(On(Row(screen, 2)->_signCheckObject));
    // The taken chapter is in the stored document now, not at the next throttled save.
    const auto stored = nlohmann::json::parse(Stored("Default"));
    // The list stores the chapter number itself, counted from 1, and not the row index: taking
    // chapter 2 gives [2].
    EXPECT_EQ(stored["ld"]["grfl"], nlohmann::json::array({2}));
    ui->Tap("Canvas/StoryScreen/UIStoryScreen/Panel/Chapters/Chapter_2/Reward/RewardButton_2");
    // This call bypasses the button, so the disabled button alone cannot stop a second payment;
    // TakeReward has to check the taken list itself.
    Row(screen, 2)->TakeReward();
    EXPECT_EQ(Gems(), before + 20);
    // The current chapter and the closed ones pay nothing, even asked from code.
    Row(screen, 3)->TakeReward();
    Row(screen, 5)->TakeReward();
    EXPECT_EQ(Gems(), before + 20);
    screen->Hide(false, true);
    rt->RunFor(1);
    // The checks below still read rows through the pointer from the first Open, so they rely on
    // the popup staying the same object through Hide and Open.
    Open();
    EXPECT_TRUE(On(Row(screen, 2)->_signCheckObject));
    EXPECT_FALSE(Row(screen, 2)->_takeRewardButton->interactable());
}

TEST_F(UIStoryScreenTest, ReopeningKeepsTheFirstChapterOneAndAFifthTaller) {
    UIStoryScreen* screen = Open();
    const float first = Row(screen, 1)->_backRectTransform->sizeDelta().y;
    const float other = Row(screen, 2)->_backRectTransform->sizeDelta().y;
    screen->Hide(false, true);
    rt->RunFor(1);
    Open();
    // The extra fifth must not build up. If the other rows were 100 high, the first would be 120;
    // scaling its current height again on reopening would make it 144.
    EXPECT_FLOAT_EQ(Row(screen, 1)->_backRectTransform->sizeDelta().y, first);
    EXPECT_FLOAT_EQ(first, other * 1.2f);
}

TEST_F(UIStoryScreenTest, ASavedListWithNumbersOutOfRangeOrTwiceChangesNoRowAndPaysNothingTwice) {
    MoveTo(3);
    // 0, -4 and 12 match none of the nine rows, and 1 is entered twice. The odd entries must
    // neither break the opening nor mark another row: chapter 1 shows as taken, 2 can still be
    // claimed and 9 stays closed.
    for (int n : {0, -4, 12, 1, 1}) Locations().GotRewardFoLocation(n);
    UIStoryScreen* screen = Open();
    EXPECT_TRUE(On(Row(screen, 1)->_signCheckObject));
    EXPECT_FALSE(Row(screen, 1)->_takeRewardButton->interactable());
    EXPECT_TRUE(Row(screen, 2)->_takeRewardButton->interactable());
    EXPECT_EQ(Row(screen, 9)->Look(), "closed");
    const int before = Gems();
    // A chapter listed twice still counts as taken, so asking for its reward from code adds no
    // gems.
    Row(screen, 1)->TakeReward();
    EXPECT_EQ(Gems(), before);
}

}  // namespace

namespace {

TEST_F(UIStoryScreenTest, LooksOfTheStoryAtLocationThreeWithChapterOneTaken) {
    // The same state as in the test of the looks, so one picture holds a taken, a claimable, a
    // current and several closed chapters.
    MoveTo(3);
    Locations().GotRewardFoLocation(1);
    Open();
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), "story_location3"));
}

}  // namespace
