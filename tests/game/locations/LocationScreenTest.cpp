// The location view of the current location: the sound of each step half a second after the
// completion, the end of a location (its popup, or the end-of-all panel after the last), the end
// popup's button moving the game on once, and a row for a slot the quest table has no quest for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/LocationUpgradeCell.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesManager.h"
#include "game/locations/UIUpgradesObjectCell.h"
#include "game/screens/UILocationEndScreen.h"
#include "game/screens/UILocationManager.h"
#include "tests/game/rewards/UIQuestFixture.h"

using game::EScreenState;
using game::EUpgradeItem;
using game::EUpgradeState;
using game::GameDataController;
using quest_test::LocationQuestId;

namespace {

// Fixture for the location view. Tests drive it in two ways: Completed writes the slot and calls
// the purchase handler, so the view reacts, while SetSlots writes the data alone and a test must
// then call the screen itself. view stays null until SetUp has built the scene.
class LocationScreenTest : public quests_view_test::QuestViewsTest {
protected:
    // The order matters: the base set-up comes first because the runtime and canvas used below are
    // inherited. Sound logging goes on before the sound manager is added, since Sounds reads the
    // log rather than the manager. The scene has to be built before Instance is asked for its
    // view.
    void SetUp() override {
        QuestViewsTest::SetUp();
        StartMode(game::EGameMode::Default);
        game::SoundManager::SetEnableLogs(true);
        engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
        game::UILocationEndScreen::PlaceUnder(canvas);
        PlacePopups();
        game::LocationScreenManager::BuildScene(*rt->runtime().Scenes().GetActiveScene());
        view = game::LocationScreenManager::Instance();
        ASSERT_NE(view, nullptr);
        view->Initialize();
        rt->Frames(1);
    }
    // The location shown, without the camera move.
    void Show() {
        // The switch goes on after this call returns, so the helper waits until it has ended and
        // the game screen is gone. A test that acted earlier would meet a view still in
        // transition.
        view->SwitchToLocationScreen(false, false, false, {}, {}, EUpgradeItem::None);
        ASSERT_TRUE(rt->RunUntil([&] { return !view->IsSwitchingScreen() && !view->IsGameScreen(); }, 120));
    }
    // Looked up afresh on each call, so after IncLocation or the end popup's button it gives the
    // new location. A pointer kept across such a step would still be that of the old one.
    static game::LocationItem* Location() { return GameDataController::LocationDataController()->CurrentLocationItem(); }
    static void SetSlots(int state) {
        for (EUpgradeItem slot : game::LocationUpgradesItems::GetItemKeys())
            Location()->UpgradesItems()->SetUpgradeState(slot, static_cast<EUpgradeState>(state));
    }
    // The location quest of (1, slot, level) completed as the game-state root announces it.
    void Completed(EUpgradeItem slot, int level) {
        // level is the zero-based step being bought, so the slot ends one higher: (First, 1)
        // leaves First at state 2 and announces the quest of level 1. The state is written before
        // the handler runs. The quest id is fixed to location 1, so use this only while that
        // location is current.
        Location()->UpgradesItems()->SetUpgradeState(slot, static_cast<EUpgradeState>(level + 1));
        game::LocationUpgradesManager::Instance()->OnBuyUpgradeHandler(
            Quest(LocationQuestId(1, static_cast<int>(slot), level)));
    }
    // Counts log lines since the start of the test, so callers compare with a count taken
    // beforehand.
    int Sounds(const std::string& name) const { return rt->logs().Count("PlaySound -> sound = '" + name + "'"); }
    // Can be null as long as no end popup is loaded, so check it before reading its state.
    static game::UILocationEndScreen* EndScreen() { return Loaded<game::UILocationEndScreen>(); }

    game::LocationScreenManager* view = nullptr;
};

// The sound depends on slot and level: both Environment steps repair, while First has one sound
// for level 0 and another for level 1. As location_repair is expected twice, each case is measured
// against its own starting count.
TEST_F(LocationScreenTest, EachStepSoundsHalfASecondAfterItsCompletion) {
    Show();
    struct Case {
        EUpgradeItem slot;
        int level;
        const char* sound;
    } cases[] = {{EUpgradeItem::Environment, 0, "location_repair"},
                 {EUpgradeItem::First, 0, "location_upgrade"},
                 {EUpgradeItem::First, 1, "location_upgrade_appear"},
                 {EUpgradeItem::Environment, 1, "location_repair"}};
    for (const Case& c : cases) {
        const int before = Sounds(c.sound);
        Completed(c.slot, c.level);
        // The two checks bracket the half second: silent at 0.45 s, exactly one more sound at 0.55
        // s.
        rt->RunFor(0.45);
        EXPECT_EQ(Sounds(c.sound), before) << c.sound;
        rt->RunFor(0.1);
        EXPECT_EQ(Sounds(c.sound), before + 1) << c.sound;
        rt->RunFor(3);
    }
    // A side quest changes nothing on the location.
    const int upgrades = rt->logs().Count("action = LocationUpgrade");
    // Goes through the same handler as a location quest and then waits 1 s, twice the delay of a
    // step, so a late reaction would be counted too.
    game::LocationUpgradesManager::Instance()->OnBuyUpgradeHandler(Quest("sideA"));
    rt->RunFor(1);
    EXPECT_EQ(rt->logs().Count("action = LocationUpgrade"), upgrades);
}

TEST_F(LocationScreenTest, TheTwentiethUpgradeOpensTheEndPopupAndItsButtonMovesOnOnce) {
    SetSlots(4);
    // One slot is put back by a step: five slots at 4 make 20, less one is 19, and the purchase
    // below is the twentieth.
    Location()->UpgradesItems()->SetUpgradeState(EUpgradeItem::Fourth, EUpgradeState::Third);
    Show();
    Completed(EUpgradeItem::Fourth, 3);
    // Accepts a popup that is still opening, which the next step needs in order to try the button
    // early. The limit is larger than elsewhere because a dialogue runs first.
    ASSERT_TRUE(rt->RunUntil([] { return EndScreen() && EndScreen()->ScreenState() != EScreenState::CLOSE; }, 600));
    EXPECT_EQ(EndScreen()->LocationId(), 1);
    EXPECT_TRUE(rt->logs().Contains("NarrativeController"));  // the end-of-location dialogue ran first

    // While it opens the button does nothing; open, the first tap moves on and the second is lost.
    if (EndScreen()->ScreenState() == EScreenState::OPENING) EndScreen()->OnButtonClick();
    EXPECT_EQ(Location()->LocationIndex(), 1);
    ASSERT_TRUE(rt->RunUntil([] { return EndScreen()->ScreenState() == EScreenState::OPEN; }, 120));
    // Two taps with no frame between them, then a third a frame later. If more than one counted,
    // the index below would pass 2 and the game would start more than once.
    EndScreen()->OnButtonClick();
    EndScreen()->OnButtonClick();
    rt->Frames(1);
    EndScreen()->OnButtonClick();  // hiding
    EXPECT_EQ(Location()->LocationIndex(), 2);
    EXPECT_EQ(rt->logs().Count("MenuUIManager -> start game"), 1);
    EXPECT_EQ(Location()->UpgradesItems()->UpgradedCount(), 0);
}

TEST_F(LocationScreenTest, AFinishedLocationOpensItsPopupAndTheLastOneTheEndOfAllPanel) {
    // The locations must stay in ascending order, because the loop can only advance: 1 to 2, then
    // five steps to 7, then one to 8.
    for (int location : {2, 7, 8}) {
        SCOPED_TRACE(location);
        while (Location()->LocationIndex() < location) GameDataController::LocationDataController()->IncLocation();
        SetSlots(4);
        Show();
        // SetSlots announces no purchase, so the end of the upgrade animation is reported by hand
        // to start the end-of-location check.
        game::UILocationManager::Instance()->OnUpgradeAnimFinished();
        rt->RunFor(1);
        const bool last = location == game::LocationDataController::LastLocation;
        auto* end = game::UILocationManager::Instance()->_endLocationsCanvas.get();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->enabled() && end->gameObject()->activeInHierarchy(), last);
        const bool popup = EndScreen() && EndScreen()->ScreenState() != EScreenState::CLOSE;
        EXPECT_EQ(popup, !last);
        if (popup) {
            EXPECT_EQ(EndScreen()->LocationId(), location);
            // Closed before the next round; a popup left open here would be taken for one opened
            // by the next location.
            EndScreen()->Hide(false, true);
        }
        view->SwitchToGameScreen(false, {});
        rt->Frames(2);
    }
}

TEST_F(LocationScreenTest, ATapOnTheLocationHidesTheBarsInAThirdOfASecondAndAnotherBringsThemBackInAHalf) {
    Show();
    auto* screen = game::UILocationManager::Instance();
    ASSERT_TRUE(rt->RunUntil([&] { return screen->UIState() == EScreenState::OPEN; }, 120));
    engine::RectTransform* bottom = screen->_bottomContainer.get();
    ASSERT_NE(bottom, nullptr);
    // Hidden means three bar heights below the resting position of 0: a bar 200 high would rest at
    // -600.
    const float hiddenY = -3 * bottom->rect().height;
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, 0);

    screen->OnLocationClickAction(true);
    EXPECT_EQ(screen->UIState(), EScreenState::CLOSING);
    // Still over one unit short of the hidden position at 0.2 s and exactly there at 0.35 s, which
    // brackets a third of a second. The way back is bracketed in the same manner by 0.4 s and 0.55
    // s.
    rt->RunFor(0.2);
    EXPECT_GT(bottom->anchoredPosition().y, hiddenY + 1);
    rt->RunFor(0.15);
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, hiddenY);
    ASSERT_TRUE(rt->RunUntil([&] { return screen->UIState() == EScreenState::CLOSE; }, 120));

    screen->OnLocationClickAction(true);  // closed: a tap shows them
    EXPECT_EQ(screen->UIState(), EScreenState::OPENING);
    rt->RunFor(0.4);
    EXPECT_LT(bottom->anchoredPosition().y, -1);
    rt->RunFor(0.15);
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, 0);

    // A finished location keeps its bars.
    ASSERT_TRUE(rt->RunUntil([&] { return screen->UIState() == EScreenState::OPEN; }, 120));
    // The slots change only the data; UpgradeProgress then hands the finished location to the
    // screen before the tap.
    SetSlots(4);
    screen->UpgradeProgress(Location(), false);
    screen->OnLocationClickAction(true);
    EXPECT_EQ(screen->UIState(), EScreenState::OPEN);
}

TEST_F(LocationScreenTest, ARowPastTheQuestTableShowsTheGreyedButtonAndNoObjects) {
    while (Location()->LocationIndex() < 9) GameDataController::LocationDataController()->IncLocation();
    auto* row = game::LocationUpgradeCell::BuildRow("Row", canvas, {0.5f, 0.5f}, {0, 0});
    rt->Frames(1);
    // The warning checked at the end names location 9 and level 0, so these come from the current
    // location and the Empty state, not from the numbers in the first argument.
    row->SetLocationQuestState("up_1_1", EUpgradeState::Empty, EUpgradeItem::First);
    EXPECT_EQ(row->QuestItemModel(), nullptr);
    ASSERT_TRUE(row->_unavailableButton);
    EXPECT_TRUE(row->_unavailableButton->activeSelf());
    EXPECT_FALSE(row->BuyButton()->gameObject()->activeSelf());
    for (auto& cell : row->_objectCells) EXPECT_FALSE(cell->gameObject()->activeSelf());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "no quest for location '9' slot 'First' level '0'"));
}

}  // namespace
