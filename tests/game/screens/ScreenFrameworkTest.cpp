/*
 * Takes popups and full screens through showing, hiding, deactivation and loading, and checks
 * their states, the panel's pose and the events sent. The fixture makes a canvas and counts
 * Popup_Enable and Popup_Disable from the global event bus; a test builds its popups on that
 * canvas, drives them by calls or taps, and moves time on with RunFor. A show or hide without
 * animation is complete when the call returns, so its result is checked at once, while an animated
 * one needs its 0.5 s on the frame clock. Placeholder tests also register a prefab and count how
 * often it is built.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/dev/GUIDevController.h"
#include "ScreenFixtures.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

using game::AppEventsController;
using game::EAppEvent;
using game::EScreenState;
using screens_test::TestPopup;
using screens_test::TestScreen;

namespace {

// The two counters cover all popups of a test together, since the handler looks only at the kind
// of event. A test that reuses them for several cases has to reset them.
class ScreenFrameworkTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Done before any popup exists, so that the controller's InPopups follows the same events
        // as the counters from the first one on.
        game::GameStateController::Instance()->Initialize();
        AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any&) {
            if (e == EAppEvent::Popup_Enable) ++enables;
            if (e == EAppEvent::Popup_Disable) ++disables;
        });
        canvas = screens_test::BuildCanvas();
    }
    engine::RectTransform* Panel(TestPopup* p) { return engine::RectTransform::Of(p->_mainSceneObject.get()); }

    int enables = 0, disables = 0;
    engine::GameObject* canvas = nullptr;
};

// Building a popup is enough to put its panel in the hidden pose, with no Hide call. The sum of
// the counters is 0 only if neither event went out.
TEST_F(ScreenFrameworkTest, PopupStartsClosedInItsHiddenPose) {
    auto* popup = screens_test::BuildPopup(canvas);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(popup->_mainSceneObject->activeSelf());
    EXPECT_EQ(Panel(popup)->anchoredPosition(), (engine::Vector2{0, -1000}));
    EXPECT_EQ(enables + disables, 0);
}

TEST_F(ScreenFrameworkTest, AnimatedShowAndHideWalkTheStatesOnTheFrameClock) {
    auto* popup = screens_test::BuildPopup(canvas);
    std::vector<EScreenState> states;
    popup->onScreenStateChange.Add(this, [&](EScreenState s) { states.push_back(s); });

    // In Show and Hide the first argument asks for the animation and the second forces the call.
    popup->Show(true, false);
    EXPECT_EQ(popup->ScreenState(), EScreenState::OPENING);
    EXPECT_TRUE(popup->_mainSceneObject->activeSelf());
    rt->RunFor(0.25);
    // Halfway through the 0.5 s show, y is -1000 + 500 = -500 and the scale is 0.5 + 0.25 = 0.75.
    // The panel moves 2000 units a second, so the 40 units allowed stand for 0.02 s of clock
    // difference.
    EXPECT_NEAR(Panel(popup)->anchoredPosition().y, -500, 40);
    EXPECT_NEAR(Panel(popup)->localScale().x, 0.75f, 0.05f);
    EXPECT_GT(popup->_fadeImage->color.a, 0.2f);  // the backdrop is on its way to 0.8
    EXPECT_LT(popup->_fadeImage->color.a, 0.75f);
    // 0.25 + 0.3 = 0.55 s, just past the end of the show.
    rt->RunFor(0.3);
    EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
    EXPECT_EQ(Panel(popup)->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(popup->_fadeImage->color.a, 0.8f, 1e-4);

    popup->Hide(true, false);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSING);
    EXPECT_TRUE(popup->_mainSceneObject->activeSelf());  // stays until the hide ends
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(popup->_mainSceneObject->activeSelf());
    EXPECT_FALSE(popup->_fadeImage->enabled());
    // The initial CLOSE is not in the list because the listener was added after the popup was
    // built.
    EXPECT_EQ(states, (std::vector<EScreenState>{EScreenState::OPENING, EScreenState::OPEN, EScreenState::CLOSING,
                                                 EScreenState::CLOSE}));
    EXPECT_EQ(enables, 1);
    EXPECT_EQ(disables, 1);
}

TEST_F(ScreenFrameworkTest, ShowTwiceIsIgnoredUnlessForced) {
    auto* popup = screens_test::BuildPopup(canvas);
    int opens = 0;
    // A show passes through OPENING even without animation, so counting that state counts the
    // shows that were carried out.
    popup->onScreenStateChange.Add(this, [&](EScreenState s) { opens += s == EScreenState::OPENING; });
    popup->Show(false, false);
    popup->Show(false, false);
    EXPECT_EQ(opens, 1);
    popup->Show(false, true);
    EXPECT_EQ(opens, 2);
}

// A forced Show while open or closing repeats the before-show hook; the bus must still see one
// Popup_Enable against one Popup_Disable, or the game state stays at Popup for good.
TEST_F(ScreenFrameworkTest, ForcedShowKeepsPopupEventsBalanced) {
    struct Case {
        const char* name;
        bool closeFirst;
    };
    for (Case c : {Case{"while open", false}, Case{"while closing", true}}) {
        SCOPED_TRACE(c.name);
        auto* popup = screens_test::BuildPopup(canvas, c.name);
        // The event of the previous round's show and hide would otherwise be added to this one's.
        enables = disables = 0;
        popup->Show(false, false);
        if (c.closeFirst) {
            // 0.2 s into a 0.5 s hide, the popup is still closing when the forced show arrives.
            popup->Hide(true, false);
            rt->RunFor(0.2);
            EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSING);
        }
        popup->Show(true, true);
        rt->RunFor(0.6);
        EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
        // The interrupted hide must not go on moving the panel: the show ends exactly on its last
        // point.
        EXPECT_EQ(Panel(popup)->anchoredPosition(), (engine::Vector2{0, 0}));
        popup->Hide(false, false);
        EXPECT_EQ(enables, 1);
        EXPECT_EQ(disables, 1);
        EXPECT_EQ(game::GameStateController::Instance()->InPopups.Value(), 0);
    }
}

// After 0.2 s the panel has come up to about y = -600. The forced hide does not carry on from
// there but jumps to the first hide point, (0,0), and plays in full. The popup never reached OPEN,
// yet its enable and disable still pair up.
TEST_F(ScreenFrameworkTest, ForcedHideDuringOpeningStartsTheHideFromItsFirstPoint) {
    auto* popup = screens_test::BuildPopup(canvas);
    popup->Show(true, false);
    rt->RunFor(0.2);
    popup->Hide(true, true);
    EXPECT_EQ(Panel(popup)->anchoredPosition(), (engine::Vector2{0, 0}));
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    EXPECT_EQ(enables, 1);
    EXPECT_EQ(disables, 1);
}

// The last hide point has scale 0.5, but only its position is used. Moving that point to
// (300,-700) keeps it apart from the first show point, (0,-1000), so the check shows which list
// the pose came from.
TEST_F(ScreenFrameworkTest, NonAnimatedHideUsesLastPointPositionButScaleOne) {
    auto* popup = screens_test::BuildPopup(canvas);
    popup->_screenTweener->_pointsHide.back().AnchoredPosition = {300, -700};
    popup->Show(false, false);
    popup->Hide(false, false);
    EXPECT_EQ(Panel(popup)->anchoredPosition(), (engine::Vector2{300, -700}));
    EXPECT_EQ(Panel(popup)->localScale(), (engine::Vector3{1, 1, 1}));
}

// The second OnShow replaces the first, so 'a' is missing. A callback also stays set after it has
// run, which is why the forced show gives a second 'b'.
TEST_F(ScreenFrameworkTest, OnShowAndOnHideKeepOnlyTheLastCallback) {
    auto* popup = screens_test::BuildPopup(canvas);
    std::vector<char> calls;
    popup->OnShow([&] { calls.push_back('a'); });
    popup->OnShow([&] { calls.push_back('b'); });
    popup->OnHide([&] { calls.push_back('h'); });
    popup->Show(false, false);
    popup->Show(false, true);  // every tweener OPEN reaches onShow, even a repeated one
    popup->Hide(false, false);
    EXPECT_EQ(calls, (std::vector<char>{'b', 'b', 'h'}));
}

// The button is ignored until the popup is OPEN. The hide it starts is animated: right after the
// tap the state is CLOSING, and CLOSE comes only once the hide time has run.
TEST_F(ScreenFrameworkTest, CloseButtonHidesOnlyAnOpenPopup) {
    auto* popup = screens_test::BuildPopup(canvas);
    testing_support::UiDriver ui(*rt);
    ui.Frames(2);
    popup->Show(true, false);
    ui.Frames(5);
    ui.Tap("Root/Popup/Panel/Close");  // opening: the click does nothing
    EXPECT_NE(popup->ScreenState(), EScreenState::CLOSING);
    rt->RunFor(0.5);
    ASSERT_EQ(popup->ScreenState(), EScreenState::OPEN);
    // This tap must hit the button, so the state change that follows is the button's doing.
    EXPECT_TRUE(ui.Tap("Root/Popup/Panel/Close"));
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSING);
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
}

// Switching the object off skips Hide, but the after-hide work must still run, or Popup_Disable
// would be missing. Switching it back on must not repeat that work.
TEST_F(ScreenFrameworkTest, DeactivatedWhileOpenRunsAfterHideOnce) {
    auto* popup = screens_test::BuildPopup(canvas);
    popup->Show(false, false);
    // Read after Show, so that only calls made from the deactivation on are counted.
    int before = popup->afterHideCalls;
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(popup->afterHideCalls, before + 1);
    EXPECT_EQ(disables, 1);
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->afterHideCalls, before + 1);
    EXPECT_EQ(disables, 1);
}

// A second popup of the same type is left alive but does not take over the slot. Destroy gets a
// frame to take effect before Instance() is asked again.
TEST_F(ScreenFrameworkTest, FirstPopupOfATypeKeepsTheSlotUntilDestroyed) {
    auto* first = screens_test::BuildPopup(canvas, "A");
    auto* second = screens_test::BuildPopup(canvas, "B");
    EXPECT_EQ(TestPopup::Instance(), first);
    engine::GameObject::Destroy(first->gameObject());
    rt->Frames(1);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(TestPopup::Instance(), second);  // found again among the loaded objects
}

// Adds a prefab at "Screens/TestPopup" and counts its builds. The prefab's popup has no resources
// path, so what gets loaded is a real popup and not one more placeholder.
class PlaceholderTest : public ScreenFrameworkTest {
protected:
    void SetUp() override {
        ScreenFrameworkTest::SetUp();
        rt->runtime().Assets().RegisterPrefab("Screens/TestPopup", [this](engine::GameObject* parent) {
            ++builds;
            return screens_test::BuildPopup(parent, "Loaded")->gameObject();
        });
    }
    int builds = 0;
};

// The placeholder holds the slot until its first show, then the loaded popup takes it and is
// parented to the placeholder's object. Calls on the placeholder go on to the loaded popup, so
// both ways of reaching it act on one instance.
TEST_F(PlaceholderTest, FirstShowLoadsTheRealPopupAndLaterShowsReachItDirectly) {
    auto* placeholder = screens_test::BuildPopup(canvas, "Stand", "Screens/TestPopup");
    EXPECT_EQ(TestPopup::Instance(), placeholder);
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(builds, 0);

    placeholder->Show(false, false);
    ASSERT_EQ(builds, 1);
    TestPopup* loaded = TestPopup::Instance();
    ASSERT_NE(loaded, placeholder);
    EXPECT_EQ(loaded->gameObject()->parent(), placeholder->gameObject());
    EXPECT_EQ(loaded->ScreenState(), EScreenState::OPEN);

    placeholder->Hide(false, false);
    EXPECT_EQ(loaded->ScreenState(), EScreenState::CLOSE);
    placeholder->Show(false, false);
    TestPopup::Instance()->Hide(false, false);
    TestPopup::Instance()->Show(false, false);
    EXPECT_EQ(builds, 1);
    // Three shows, the loading one, one through the placeholder and one direct, against two hides.
    // The placeholder adds no events of its own.
    EXPECT_EQ(enables, 3);
    EXPECT_EQ(disables, 2);
}

// The real popup was built first and holds the slot, so Load returns it and the registered prefab
// is never built.
TEST_F(PlaceholderTest, PopupPlaceholderNeverLoadsASecondCopy) {
    auto* real = screens_test::BuildPopup(canvas, "Real");
    auto* placeholder = screens_test::BuildPopup(canvas, "Stand", "Screens/TestPopup");
    EXPECT_EQ(placeholder->Load(), real);
    placeholder->Show(false, false);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(real->ScreenState(), EScreenState::OPEN);
}

// With nothing registered at the path, the placeholder keeps the slot and no Popup_Enable goes
// out; one sent here would have no popup to send the matching Popup_Disable.
TEST_F(PlaceholderTest, MissingTemplateFailsTheShowWithALogLine) {
    auto* placeholder = screens_test::BuildPopup(canvas, "Stand", "Screens/Nowhere");
    placeholder->Show(false, false);
    EXPECT_TRUE(rt->logs().Contains("IResourcesPopupScreen -> Load -> no screen template at 'Screens/Nowhere'"));
    EXPECT_EQ(TestPopup::Instance(), placeholder);
    EXPECT_EQ(enables, 0);
}

// The same hand-over as for popups, with a prefab of its own. The states seen here are set by
// TestScreen's hooks, which run on the loaded screen.
TEST_F(ScreenFrameworkTest, FullScreenSetsItsOwnStatesAndPlaceholderForwards) {
    rt->runtime().Assets().RegisterPrefab("Screens/TestScreen", [](engine::GameObject* parent) {
        return screens_test::BuildScreen(parent, "LoadedScreen")->gameObject();
    });
    auto* placeholder = screens_test::BuildScreen(canvas, "StandScreen", "Screens/TestScreen");
    EXPECT_EQ(placeholder->ScreenState(), EScreenState::CLOSE);
    placeholder->Show(false, false);
    TestScreen* loaded = TestScreen::Instance();
    ASSERT_NE(loaded, placeholder);
    EXPECT_EQ(loaded->ScreenState(), EScreenState::OPEN);
    EXPECT_TRUE(loaded->_mainSceneObject->activeSelf());
    placeholder->Hide(false, false);
    EXPECT_EQ(loaded->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(loaded->_mainSceneObject->activeSelf());
}

TEST_F(ScreenFrameworkTest, ScreensRegisterTheirPanelWhileEnabled) {
    auto* overlayObject = engine::GameObject::Create("_GUIDevController");
    // The overlay exists before the popup is built, so the popup can register with it as it
    // becomes enabled.
    auto* overlay = overlayObject->AddComponent<game::GUIDevController>();
    auto* popup = screens_test::BuildPopup(canvas);
    EXPECT_TRUE(popup->IsDevGUISubscribed());
    EXPECT_TRUE(overlay->HasDevMethod(game::EDevGroup::UI, popup->DevMark()));
    EXPECT_EQ(popup->DevMark().size(), 36u);
    auto* other = screens_test::BuildPopup(canvas, "Other");
    // The mark belongs to the instance and not to the type, so two popups of one class can be
    // listed side by side.
    EXPECT_NE(other->DevMark(), popup->DevMark());

    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(overlay->HasDevMethod(game::EDevGroup::UI, popup->DevMark()));
    popup->gameObject()->SetActive(true);
    // The popup was built first but is now listed last: switching it off removed its entry, and
    // switching it on added a new one at the end under the same mark.
    EXPECT_EQ(overlay->DevKeys(game::EDevGroup::UI), (std::vector<std::string>{other->DevMark(), popup->DevMark()}));

    // Going away after the overlay only clears the flag.
    engine::GameObject::DestroyImmediate(overlayObject);
    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(popup->IsDevGUISubscribed());
}

}  // namespace
