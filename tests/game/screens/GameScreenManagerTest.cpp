// The view switch between the field and the location: the start (at once or the location first),
// the button, the swipe, the quest, the refusals while moving, the field's interface kept in step
// with the view, and the field's picture for the move.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameStateController.h"
#include "game/core/SoundManager.h"
#include "game/dev/GUIDevController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/CameraItem.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/UISwipeToLocationButton.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UITopBarManager.h"
#include "tests/game/field/GameDataFixture.h"

using game::AppEventsController;
using game::CamerasController;
using game::EAppEvent;
using game::EGameMode;
using game::ETutorialStep;
using game::EUpgradeItem;
using game::GameScreenManager;
using game::LocationScreenManager;
using engine::SwipeDirection;

namespace {

// Builds the field and location sides by hand and lets the tests drive the switch between them.
// GameScreenManager is bound to the field's canvas and button but not initialised here, so a test
// can first choose whether a location view exists and whether to start on it. Results are read
// from the two event counters, the analytics sent, the log and the last arguments that
// LocationScreenManager received.
class GameScreenManagerTest : public gamedata_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The default game is the mode in which the button and the swipe lead to the location;
        // tests of an event mode switch over themselves.
        game::GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any&) {
            // A comparison adds 1 when it matches and 0 otherwise, so each counter follows one
            // event.
            enabled += e == EAppEvent::GameEnable;
            disabled += e == EAppEvent::GameDisable;
        });
        // Sounds() counts lines in the log, so the sound manager must be told to write them.
        game::SoundManager::SetEnableLogs(true);
        engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
        // Creates the location manager in the active scene, so its Instance() can be taken right
        // after.
        LocationScreenManager::BuildScene(*rt->runtime().Scenes().GetActiveScene());
        locations = LocationScreenManager::Instance();
        auto* canvasRect = engine::RectTransform::Create("GameplayCanvas");
        gameplayCanvas = canvasRect->gameObject()->AddComponent<engine::Canvas>();
        button = engine::RectTransform::Create("SwipeToLocation", canvasRect->gameObject())
                     ->gameObject()
                     ->AddComponent<game::UISwipeToLocationButton>();
        screens = engine::GameObject::Create("GameScreenManager")->AddComponent<GameScreenManager>();
        screens->BindFieldInterface(gameplayCanvas, button);
    }
    // The field up and playing, with a location view to move to or none.
    void Start(bool hasLocationView) {
        // The location goes first, so that the view is already there, or known to be absent, when
        // the screen manager initialises and may want to move to it.
        PlaceLocation(hasLocationView);
        screens->Initialize();
        rt->Frames(1);
    }
    // The location's object placed (or not), as the game shell's loader does.
    void PlaceLocation(bool hasLocationView) {
        // Without a view the loading is skipped, but the location manager is still initialised;
        // that is the state in which the field has nowhere to move to.
        if (hasLocationView)
            ASSERT_TRUE(locations->LoadLocation(game::GameDataController::LocationDataController()->CurrentLocationItemPtr(),
                                                false, {}));
        locations->Initialize();
    }
    void PlaceTopBar() {
        // The application root is created and initialised before the bar, and two frames pass
        // before the bar is expected to exist.
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        game::UITopBarManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
        rt->Frames(2);
        ASSERT_NE(game::UITopBarManager::Instance(), nullptr);
    }
    static bool TopBarShown() {
        auto* bar = game::UITopBarManager::Instance();
        // A missing bar counts as not shown, so tests without PlaceTopBar can ask too.
        return bar && bar->gameObject()->activeInHierarchy();
    }
    // Raises the detector's event directly, without touch input. The same vector goes with every
    // direction, so the tests tell swipes apart by direction alone.
    void Swipe(SwipeDirection direction) { screens->GetSwipeDetector()->onSwipe(direction, {0, 1500}); }
    int Sounds(const std::string& name) const {
        // The text must match the sound manager's log line exactly; a change in its wording would
        // make every count 0.
        return rt->logs().Count("SoundManager -> PlaySound -> sound = '" + name + "'");
    }
    // The location shown after a button move.
    void MoveToLocation() {
        button->OnButtonClick();
        ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
        ASSERT_FALSE(screens->IsGameScreen());
    }

    LocationScreenManager* locations = nullptr;
    engine::Canvas* gameplayCanvas = nullptr;
    game::UISwipeToLocationButton* button = nullptr;
    GameScreenManager* screens = nullptr;
    game::ApplicationController* app = nullptr;
    int enabled = 0;
    int disabled = 0;
};

TEST_F(GameScreenManagerTest, StartsTheLevelAtOnceOrShowsTheLocationAQuarterSecondLater) {
    // The first two values are the inputs; the rest is the state expected after 0.35 s, once the
    // delayed start has taken place.
    struct Case {
        bool showLocation, hasView;
        bool gameScreenAfter;
        int enabledAfter, disabledAfter;
    };
    const Case cases[] = {
        {false, true, true, 1, 0},
        {true, true, false, 0, 1},
        // No location view yet: the new player's game still starts, on the field.
        {true, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showLocation << c.hasView);
        // Each case gets a fresh runtime. The counters are cleared before SetUp builds the scene
        // again, and SetUp also replaces the pointers into the old runtime.
        rt.reset();
        enabled = disabled = 0;
        SetUp();
        // Set before Initialize, which decides by this flag between starting the level and waiting
        // for the location.
        game::CrossSceneController::SetShowImmediateLocation(c.showLocation);
        PlaceLocation(c.hasView);
        screens->Initialize();
        // Even when the location is wanted, the manager begins on the field; the move comes later.
        EXPECT_TRUE(screens->IsGameScreen());
        EXPECT_EQ(screens->LevelStart(), !c.showLocation);
        EXPECT_EQ(enabled, c.showLocation ? 0 : 1);
        // At 0.2 s the quarter second is not over, so a start with the location first has sent no
        // event yet. At 0.35 s it is over, and the second case has sent one GameDisable, while the
        // third has fallen back to one GameEnable.
        rt->RunFor(0.2);
        EXPECT_EQ(enabled + disabled, c.showLocation ? 0 : 1);
        rt->RunFor(0.15);
        EXPECT_EQ(enabled, c.enabledAfter);
        EXPECT_EQ(disabled, c.disabledAfter);
        EXPECT_EQ(screens->IsGameScreen(), c.gameScreenAfter);
        EXPECT_FALSE(screens->IsSwitchingScreen());
        EXPECT_EQ(screens->LevelStart(), c.enabledAfter == 1);
        EXPECT_EQ(rt->logs().Contains("no location view yet, the field stays"), c.showLocation && !c.hasView);
        if (c.showLocation && c.hasView) {
            // This first showing is immediate: no animation, no upgrades offered and no quest
            // slot, but the tutorial step for reaching the location is marked as done.
            EXPECT_FALSE(locations->LastAnimated());
            EXPECT_FALSE(locations->LastCanOpenUpgrades());
            EXPECT_EQ(locations->LastOpenQuestItem(), EUpgradeItem::None);
            EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(ETutorialStep::SwipeToLocation));
        }
    }
}

TEST_F(GameScreenManagerTest, AManagerGoneBeforeTheQuarterSecondMovesNothing) {
    game::CrossSceneController::SetShowImmediateLocation(true);
    Start(true);
    // Destroyed while the delayed move is still pending; 0.5 s then passes its due time. The
    // location manager must still report the field and no running switch.
    engine::GameObject::Destroy(screens->gameObject());
    rt->RunFor(0.5);
    EXPECT_EQ(enabled + disabled, 0);
    EXPECT_FALSE(locations->IsSwitchingScreen());
    EXPECT_TRUE(locations->IsGameScreen());
}

TEST_F(GameScreenManagerTest, ButtonMovesToTheLocationAndASwipeDownBringsTheFieldBack) {
    PlaceTopBar();
    Start(true);
    ASSERT_TRUE(TopBarShown());
    Swipe(SwipeDirection::Down);  // on the field: nothing
    EXPECT_FALSE(screens->IsSwitchingScreen());
    EXPECT_EQ(Sounds("location_swipe"), 0);

    button->OnButtonClick();
    // One press plays the click, sends level_finish, stops the field and marks the switch as
    // running, all within the call and before any frame.
    EXPECT_EQ(Sounds("button_click"), 1);
    EXPECT_EQ(Sent("level_finish"), 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(screens->IsSwitchingScreen());
    // Moving: the button and swipes are refused.
    button->OnButtonClick();
    Swipe(SwipeDirection::Down);
    // The counts have not moved, so a press during a move is refused before its sound, its
    // analytics and its event.
    EXPECT_EQ(Sounds("button_click"), 1);
    EXPECT_EQ(Sent("level_finish"), 1);
    EXPECT_EQ(disabled, 1);

    rt->Frames(1);  // prepared: the field's interface goes before the move ends
    EXPECT_FALSE(TopBarShown());
    EXPECT_FALSE(gameplayCanvas->enabled());
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_FALSE(screens->IsGameScreen());
    EXPECT_TRUE(locations->LastAnimated());
    EXPECT_EQ(locations->LastOpenQuestItem(), EUpgradeItem::None);
    EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(ETutorialStep::SwipeToLocation));

    // From the location only a swipe down leads back to the field; the other three directions
    // start nothing.
    for (SwipeDirection other : {SwipeDirection::Up, SwipeDirection::Left, SwipeDirection::Right}) Swipe(other);
    EXPECT_FALSE(screens->IsSwitchingScreen());
    Swipe(SwipeDirection::Down);
    EXPECT_EQ(Sounds("location_swipe"), 1);
    EXPECT_TRUE(screens->IsSwitchingScreen());
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_TRUE(screens->IsGameScreen());
    EXPECT_TRUE(screens->LevelStart());
    // One GameEnable came from the start of the level and the second from the return to the field.
    EXPECT_EQ(enabled, 2);
    EXPECT_TRUE(TopBarShown());
    EXPECT_TRUE(gameplayCanvas->enabled());
    EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(ETutorialStep::SwipeToGame));
}

TEST_F(GameScreenManagerTest, TheButtonBackToTheFieldWaitsForTheMoveIntoTheLocation) {
    Start(true);
    button->OnButtonClick();
    // The location screen is on from a fifth of the move; its button must not strand the move.
    ASSERT_TRUE(rt->RunUntil([&] { return rt->logs().Contains("action = LocationEnable"); }, 120));
    ASSERT_TRUE(locations->IsSwitchingScreen());
    game::UILocationManager::Instance()->OnSwitchGameButtonClick();
    EXPECT_TRUE(rt->logs().Contains("OnSwitchGameButtonClick -> the view is moving, ignored"));
    // The ignored press leaves the first move running, and it still ends on the location.
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_FALSE(screens->IsGameScreen());

    // Back and in again: neither move is dropped.
    game::UILocationManager::Instance()->OnSwitchGameButtonClick();
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_TRUE(screens->IsGameScreen());
    button->OnButtonClick();
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_FALSE(screens->IsGameScreen());
    // A switch dropped halfway would leave the two managers with different ideas of the current
    // view; the log shows that none was dropped in the whole round trip.
    EXPECT_FALSE(rt->logs().Contains("a switch is running, dropped"));
}

TEST_F(GameScreenManagerTest, WithoutALocationViewTheFieldStaysAndTheButtonStillAnswers) {
    Start(false);
    // Two presses, to show that the first refusal leaves no lock behind: the second is answered
    // and logged in the same way.
    for (int click = 1; click <= 2; ++click) {
        button->OnButtonClick();
        EXPECT_EQ(Sounds("button_click"), click);
        EXPECT_FALSE(screens->IsSwitchingScreen());
        EXPECT_TRUE(screens->IsGameScreen());
        EXPECT_TRUE(gameplayCanvas->enabled());
    }
    // The field is never told to stop, since the missing view is noticed before GameDisable would
    // be sent.
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(rt->logs().Count("no location view yet, the field stays"), 2);
    EXPECT_FALSE(rt->logs().Contains("questItemOpen"));
    // A quest names the slot it asked for.
    screens->SwitchByQuest(static_cast<int>(EUpgradeItem::Third));
    EXPECT_TRUE(rt->logs().Contains("the field stays; questItemOpen = 'Third'"));
    EXPECT_FALSE(screens->IsSwitchingScreen());
    // No move took place, so the tutorial step stays open.
    EXPECT_FALSE(game::TutorialData::IsDoneTutorialStep(ETutorialStep::SwipeToLocation));
}

TEST_F(GameScreenManagerTest, CompletedQuestEndsTheSessionOnceThenOpensTheLocationAtItsSlot) {
    Start(true);
    // Clears the flag so that this quest is the one to send level_finish. The switch that follows
    // finds the flag set again and does not send a second one.
    Field().SetWasLevelFinishedSent(false);
    screens->SwitchByQuest(static_cast<int>(EUpgradeItem::Second));
    EXPECT_EQ(Sent("level_finish"), 1);
    EXPECT_TRUE(Field().WasLevelFinishedSent);
    ASSERT_TRUE(rt->RunUntil([&] { return !screens->IsSwitchingScreen(); }, 120));
    EXPECT_FALSE(screens->IsGameScreen());
    // Unlike the immediate start, a quest lets the location open its upgrades, and at the slot the
    // quest named.
    EXPECT_TRUE(locations->LastCanOpenUpgrades());
    EXPECT_EQ(locations->LastOpenQuestItem(), EUpgradeItem::Second);
    // The slot is passed and kept as a plain number; EUpgradeItem::Second is 2.
    EXPECT_EQ(screens->LastQuestSlot(), 2);
    EXPECT_EQ(Sent("level_finish"), 1);
}

TEST_F(GameScreenManagerTest, EventGameButtonLeavesForTheDefaultGame) {
    // The mode is changed before Start, so the manager initialises with an event's field.
    game::GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    Start(false);  // an event's field has no location
    button->OnButtonClick();
    EXPECT_EQ(Sent("level_finish"), 1);
    // In an event the button means leaving for the default game: the session is closed with
    // level_finish, but no view switch begins, so there is no click sound from it and no
    // GameDisable.
    EXPECT_TRUE(rt->logs().Contains("MenuUIManager -> start game"));
    EXPECT_EQ(Sounds("button_click"), 0);
    EXPECT_EQ(disabled, 0);
    EXPECT_FALSE(screens->IsSwitchingScreen());
}

TEST_F(GameScreenManagerTest, SwipeRuleWaitsForTheDeveloperPanelPopupsAndTheDefaultGame) {
    game::GameStateController::Instance()->Initialize();
    auto* dev = engine::GameObject::Create("Dev")->AddComponent<game::GUIDevController>();
    EXPECT_TRUE(GameScreenManager::CanSwipeToGame(true));
    EXPECT_TRUE(GameScreenManager::CanSwipeToLocation(true));
    dev->SetIsVisible(true);
    EXPECT_FALSE(GameScreenManager::CanSwipeToGame(true));
    // Passing false leaves the extra conditions out: the answer is yes with the developer panel
    // open here, and yes outside the default game at the end of the test.
    EXPECT_TRUE(GameScreenManager::CanSwipeToGame(false));
    dev->SetIsVisible(false);
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
    EXPECT_FALSE(GameScreenManager::CanSwipeToLocation(true));
    // Each popup event has to be matched by its opposite; the swipe is allowed again once the open
    // popup is reported closed.
    AppEventsController::LogAction(EAppEvent::Popup_Disable);
    EXPECT_TRUE(GameScreenManager::CanSwipeToLocation(true));
    game::GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    EXPECT_FALSE(GameScreenManager::CanSwipeToGame(true));
    EXPECT_TRUE(GameScreenManager::CanSwipeToLocation(false));
}

TEST_F(GameScreenManagerTest, InterfaceSwitchSkipsWhatIsGone) {
    // No top bar: only the canvas follows the view.
    screens->TurnOnObjects(false);
    EXPECT_FALSE(gameplayCanvas->enabled());
    screens->TurnOnObjects(true);
    EXPECT_TRUE(gameplayCanvas->enabled());
    // The field screen goes away: nothing is left bound, the button dies with it.
    engine::GameObject::Destroy(gameplayCanvas->gameObject());
    // Destroy is given a frame to take effect before the manager is used again.
    rt->Frames(1);
    screens->TurnOnObjects(false);
    // The manager's references turn null when their objects die, so TurnOnObjects can skip them
    // without anyone unbinding them.
    EXPECT_EQ(screens->_gameplayCanvas.get(), nullptr);
    EXPECT_EQ(screens->_swipeToLocationButton.get(), nullptr);
}

// A camera of `type` with a full-screen canvas showing one coloured box.
engine::Camera* CameraWithBox(CamerasController::ECameraType type, engine::Color color, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(std::string("Camera") + engine::EnumToString(type));
    // The camera stands at z = -10 and the canvas lies 10 in front of it, so the box is drawn at z
    // = 0.
    go->transform()->set_position({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // Marks the camera with its type, by which the cameras controller can tell the field's camera
    // from the interface's.
    go->AddComponent<game::CameraItem>()->Setup(camera, type);
    auto* canvasRect = engine::RectTransform::Create(std::string("Canvas") + engine::EnumToString(type));
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    canvas->planeDistance = 10;
    auto* box = engine::RectTransform::Create("Box", canvasRect->gameObject());
    box->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    box->gameObject()->AddComponent<engine::Image>()->color = color;
    return camera;
}

// Reads one packed colour from the texture's own image, so the texture must have one.
uint32_t Pixel(const engine::TexturePtr& texture, int x, int y) { return texture->image()->at(x, y); }

TEST_F(GameScreenManagerTest, FieldPictureIsOneScreenTextureDrawnAgainOnEveryCall) {
    // The field today is drawn by the interface camera only.
    engine::TexturePtr first = screens->GetGameRT(false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 540);
    EXPECT_EQ(first->height(), 960);
    EXPECT_TRUE(rt->logs().Contains("GameScreenManager -> GetGameRT -> no GAME camera"));
    // Without a GAME camera the call still returns a texture, with its centre fully transparent.
    EXPECT_EQ(engine::Bitmap::A(Pixel(first, 270, 480)), 0u);

    // The red box is far larger than the 540x960 picture and fills it, while the green interface
    // box of 100x100 covers only the middle. Two pixels, one in the centre and one near an edge,
    // are enough to tell which cameras were drawn.
    engine::Camera* game = CameraWithBox(CamerasController::ECameraType::GAME, {1, 0, 0, 1}, {5000, 5000});
    CameraWithBox(CamerasController::ECameraType::UI, {0, 1, 0, 1}, {100, 100});
    PlaceTopBar();
    // Has the controller look at its cameras after both were made, before the picture is asked
    // for.
    CamerasController::Instance()->CheckCameras(true);
    rt->Frames(1);
    // The size of the on-screen draw list before any picture is taken. Drawing into the texture
    // must not add to it, or the field would appear twice on the screen.
    const size_t onScreen = rt->runtime().Service<engine::DrawList>().commands.size();

    // The same texture comes back with new content, so a holder of the first pointer sees each new
    // picture.
    EXPECT_EQ(screens->GetGameRT(false), first);
    EXPECT_EQ(Pixel(first, 270, 480), engine::Bitmap::Pack(255, 0, 0, 255));
    // The camera is sent to the texture only for the length of the call; left that way, it would
    // no longer draw to the screen.
    EXPECT_FALSE(game->renderToTexture);
    // The interface over the field: the box in the middle, the field around it.
    EXPECT_EQ(screens->GetGameRT(true), first);
    EXPECT_EQ(Pixel(first, 270, 480), engine::Bitmap::Pack(0, 255, 0, 255));
    EXPECT_EQ(Pixel(first, 10, 900), engine::Bitmap::Pack(255, 0, 0, 255));
    EXPECT_EQ(rt->runtime().Service<engine::DrawList>().commands.size(), onScreen);

    engine::GameObject::Destroy(screens->gameObject());
    rt->Frames(1);
    // The manager owns the texture and destroys it with itself. The pointer held here keeps the
    // object readable, but not its picture alive.
    EXPECT_TRUE(first->IsDestroyed());
}

}  // namespace
