// The field view driven by pointer input through the event system: taps select and activate, drags
// merge, drop into the backpack or go back, equal objects light up under a dragged one.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/field/UIBackPackButton.h"
#include "game/rewards/TutorialData.h"
#include "tests/game/field/FieldViewFixture.h"

namespace {

using field_test::FieldViewTest;
using game::ETutorialStep;

TEST_F(FieldViewTest, AFirstTapSelectsASecondTapActivatesTheGenerator) {
    auto tool = Put("tool01", 3, 3);
    auto wood = Put("wood01", 1, 1);
    Open();
    int selections = 0;
    // The handler counts every selection event, so the checks below can tell a new selection from
    // a tap that leaves the current one alone.
    View().OnSelectObject.Add(this, [&](game::UIObjectCell*) { ++selections; });

    EXPECT_EQ(Tap(3, 3), "select tool01");
    EXPECT_EQ(Selected(), tool.get());
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(SelectionShown());
    // Selecting must produce nothing. Without this check, a first tap that both selected and
    // activated would still pass the lines above.
    EXPECT_EQ(CountOnField("stone01"), 0);

    EXPECT_EQ(Tap(3, 3), "activate tool01");
    EXPECT_EQ(CountOnField("stone01"), 1);
    // Read after both taps, so energy spent by the selecting tap would show up here as well.
    EXPECT_EQ(Wallet().EnergyCount(), 99);
    EXPECT_EQ(selections, 1) << "a second tap activates without selecting again";
    EXPECT_EQ(Selected(), tool.get());
    // The produced object got its own view.
    EXPECT_EQ(View().ActiveObjectCells().size(), 3u);

    // A tap on another object moves the selection instead of activating, although something is
    // already selected. The counter goes from 1 to 2.
    EXPECT_EQ(Tap(1, 1), "select wood01");
    EXPECT_EQ(Selected(), wood.get());
    EXPECT_EQ(selections, 2);
}

TEST_F(FieldViewTest, ATapOnAnUnavailableObjectChangesNothing) {
    auto wood = Put("wood01", 1, 1);
    auto hidden = Put("stone01", 4, 4);
    hidden->Available = false;
    Open();
    // The wood is selected first so that there is a selection to lose. The handler is added after
    // this tap, so its count starts at 0 and any event comes from the tap on the hidden object.
    Tap(1, 1);
    int selections = 0;
    View().OnSelectObject.Add(this, [&](game::UIObjectCell*) { ++selections; });
    View().TimeControllerOnUpdate(1.f);

    EXPECT_EQ(Tap(4, 4), "unavailable stone01");
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Selected(), wood.get());
    // Only a tap that reaches a view counts as activity.
    EXPECT_GE(View().IdleTimeSec(), 0.f);
}

TEST_F(FieldViewTest, DraggingOntoAnEqualObjectMergesAndSelectsTheResult) {
    auto a = Put("stone01", 1, 1);
    auto b = Put("stone01", 4, 6);
    Open();
    int selections = 0;
    View().OnSelectObject.Add(this, [&](game::UIObjectCell*) { ++selections; });

    EXPECT_EQ(DragCells(1, 1, 4, 6), "merge into stone02");
    EXPECT_EQ(CountOnField("stone01"), 0);
    ASSERT_NE(Store().GetObject(4, 6), nullptr);
    // The result takes the slot of the object that was dropped onto, not the slot where the drag
    // began.
    EXPECT_EQ(Store().GetObject(4, 6)->Id, "stone02");
    EXPECT_EQ(Selected(), Store().GetObject(4, 6).get());
    EXPECT_TRUE(SelectionShown());
    EXPECT_EQ(selections, 2) << "the drag start and the merge target";
    // Two views went into the merge and one is left, so neither source may keep a view on the
    // field.
    EXPECT_EQ(View().ActiveObjectCells().size(), 1u);
    // The view now at the target must not carry over a drag state from the gesture that made it.
    EXPECT_FALSE(ViewAt(4, 6)->Dragging());
}

TEST_F(FieldViewTest, ADragOntoAnEmptySlotMovesTheObjectThere) {
    auto a = Put("wood01", 0, 0);
    Open();
    EXPECT_EQ(DragCells(0, 0, 6, 8), "drop wood01");
    EXPECT_EQ(Store().GetObject(0, 0), nullptr);
    // This compares the pointers, so the very object that was picked up has to arrive, not an
    // equal one made anew.
    EXPECT_EQ(Store().GetObject(6, 8), a);
    EXPECT_EQ(Selected(), a.get());
    ASSERT_NE(ViewAt(6, 8), nullptr);
    // Once the drag is over the view must hang under the common parent of the cells, whatever it
    // hung under while it followed the pointer.
    EXPECT_EQ(ViewAt(6, 8)->transform()->parent(), View()._objectCellsParent->transform());
}

TEST_F(FieldViewTest, ALockedOrUnavailableObjectIsNeverPickedUp) {
    auto locked = Put("wood01", 1, 1);
    // The two flags are tested one at a time: this object is available but not active, the next
    // one is active but not available. Either flag alone must stop a drag.
    locked->Active = false;
    auto hidden = Put("wood01", 2, 2);
    hidden->Available = false;
    Open();
    EXPECT_EQ(DragCells(1, 1, 5, 5), "not draggable wood01");
    EXPECT_EQ(DragCells(2, 2, 5, 5), "not draggable wood01");
    EXPECT_EQ(Store().GetObject(1, 1), locked);
    EXPECT_EQ(Store().GetObject(2, 2), hidden);
    // Both drags aim at the same free slot, so this one check catches either object getting there.
    EXPECT_EQ(Store().GetObject(5, 5), nullptr);
}

TEST_F(FieldViewTest, ADropHalfwayBetweenTwoAnchorsGoesToTheLowerSlot) {
    Open();
    const auto left = View().GetPosFromIndex(2, 3), right = View().GetPosFromIndex(3, 3);
    const auto up = View().GetPosFromIndex(5, 1), down = View().GetPosFromIndex(5, 2);
    // The midpoint is equally far from both anchors, so the search has to keep the first minimum
    // it meets: between columns 2 and 3 it answers 2, and between rows 1 and 2 below it answers 1.
    EXPECT_EQ(View().FindNearestCells((left + right) * 0.5f), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(View().FindNearestCells((up + down) * 0.5f), (std::pair<int, int>{5, 1}));
    EXPECT_EQ(View().FindNearestCells(right + engine::Vector3{0, 0, 50}), (std::pair<int, int>{3, 3}))
        << "depth is ignored";
    // Nothing nearer than the start value: slot (0, 0).
    EXPECT_EQ(View().FindNearestCells({5000, 5000, 0}), (std::pair<int, int>{0, 0}));
}

TEST_F(FieldViewTest, OnlyTheLastEqualObjectInRangeLightsUp) {
    Put("stone01", 0, 0);
    Put("stone01", 3, 1);
    Put("stone01", 3, 2);
    Put("stone02", 4, 1);  // another id never lights up
    Open();
    // The range is widened on purpose. With only one candidate in reach, the test could not tell
    // the last match from the nearest one.
    View()._sameObjectAnimDistance = 1.f;  // both (3,1) and (3,2) in range of a point between them
    auto* first = ViewAt(3, 1);
    auto* second = ViewAt(3, 2);
    // At 0.3 of the way the point is 0.3 of a step from (3, 1) and 0.7 from (3, 2). A rule that
    // chose the nearest object would light up the first, while the expected one is the second.
    const engine::Vector2 between = At(3, 1) + (At(3, 2) - At(3, 1)) * 0.3f;  // nearer the first

    // The last argument keeps the pointer down, so the checks below see the drag while it is still
    // going on. The release comes at the end of the test.
    Swipe(At(0, 0), between, 6, true);
    EXPECT_TRUE(ViewAt(0, 0)->Dragging());
    // The list holds the two other stone01 objects. The dragged one is not counted as equal to
    // itself.
    EXPECT_EQ(View().SameObjects().size(), 2u);
    EXPECT_EQ(View().CurrentHoveredObject(), second);
    EXPECT_TRUE(second->HoverOn());
    EXPECT_FALSE(first->HoverOn());
    EXPECT_FALSE(SelectionShown()) << "the frame is hidden during a drag";

    // Away from both: the hover goes off within a frame.
    ui->Move(At(0, 7));
    ui->Frames(1);
    EXPECT_EQ(View().CurrentHoveredObject(), nullptr);
    EXPECT_FALSE(second->HoverOn());
    ui->Release(At(0, 7));
    EXPECT_EQ(Store().GetObject(0, 7)->Id, "stone01");
}

TEST_F(FieldViewTest, IdleTimeCountsTicksAndIsStoredOnPause) {
    Put("wood01", 1, 1);
    Open();
    // -1 stands for no stored idle time, which must hold before the first pause.
    EXPECT_FLOAT_EQ(View().GetLastIdleTime(), -1.f);
    const float before = View().IdleTimeSec();
    View().TimeControllerOnUpdate(0.5f);
    // The tick is given in minutes and the idle count in seconds: 0.5 adds 30.
    EXPECT_FLOAT_EQ(View().IdleTimeSec(), before + 30.f);
    Tap(1, 1);
    EXPECT_LT(View().IdleTimeSec(), 1.f) << "a tap starts the count again";
    View().TimeControllerOnUpdate(0.25f);
    // The idle time is compared with the stored one only after the pause, since the pause is what
    // writes it.
    View().OnApplicationPause(true);
    EXPECT_NEAR(View().GetLastIdleTime(), View().IdleTimeSec(), 1e-4);
    EXPECT_TRUE(game::PrefsManager::HasKey(game::EPrefsKey::last_idle_time));
}

TEST_F(FieldViewTest, AViewGivenBackToThePoolIsNoLongerSelected) {
    auto wood = Put("wood01", 1, 1);
    Open();
    EXPECT_EQ(Tap(1, 1), "select wood01");
    // The pointer is taken before the removal, because afterwards FindCell no longer finds the
    // view and its state could not be checked.
    auto* view = ViewAt(1, 1);
    ScreenRules().RemoveObject(wood.get());
    ui->Frames(30);
    EXPECT_EQ(View().FindCell(1, 1), nullptr);
    EXPECT_EQ(View().SelectedObject(), nullptr);
    EXPECT_FALSE(SelectionShown());
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // Whatever view the next object gets, its first tap selects it.
    auto tool = Put("tool01", 1, 1);
    ui->Frames(1);
    // The pool may hand out the same view again. Had it stayed selected, this first tap would
    // count as the second one and activate the tool, and a stone01 would appear on the field.
    EXPECT_EQ(Tap(1, 1), "select tool01");
    EXPECT_EQ(CountOnField("stone01"), 0);
}

TEST_F(FieldViewTest, AViewWhoseObjectLeavesMidDragIsNoLongerDragging) {
    auto wood = Put("wood01", 1, 1);
    Open();
    auto* view = ViewAt(1, 1);
    // The pointer stays down, so the object is removed while its view is still being dragged.
    Swipe(At(1, 1), At(4, 4), 4, true);
    ASSERT_TRUE(view->Dragging());
    ScreenRules().RemoveObject(wood.get());
    ui->Frames(30);
    EXPECT_FALSE(view->Dragging());
    // Letting go after the object has left must end quietly: nothing may be put into the slot
    // under the pointer.
    ui->Release(At(4, 4));
    EXPECT_EQ(Store().GetObject(4, 4), nullptr);
    EXPECT_TRUE(View().ActiveObjectCells().empty());
}

// Drops on the backpack button: the tutorial, the object and the backpack decide.
TEST_F(FieldViewTest, ADropOnTheBackpackButtonFollowsTheRules) {
    struct Case {
        const char* what;
        bool merge2Done, backpackDone, bubble;
        int capacity;
        bool intoBackpack;
    };
    const Case cases[] = {
        {"stored", true, true, false, 12, true},
        {"before the first merges: a field drop", false, true, false, 12, false},
        {"a bubble never goes in", true, true, true, 12, false},
        {"full: back to its slot", true, true, false, 0, false},
        {"before the backpack step: back to its slot", true, false, false, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh field and fresh tutorial progress, so the fixture is taken down
        // and set up by hand. This also discards the set-up made before the test, and the last
        // set-up is left for the framework to take down.
        TearDown();
        SetUp();
        if (c.merge2Done) game::TutorialData::FinishTutorialStep(ETutorialStep::S1_merge2);
        if (c.backpackDone) game::TutorialData::FinishTutorialStep(ETutorialStep::S11_backpack);
        // A capacity of 0 makes the backpack full without having to put anything into it.
        Backpack().BackpackCapacity = c.capacity;
        auto wood = Put("wood01", 2, 8);
        if (c.bubble) wood->SetBubbleState(30, game::EInventoryItem::NONE);
        Open();
        auto* button = screen->BackPackButton();
        ASSERT_NE(button, nullptr);
        // The button is switched on by hand so that every case has a target to drop on, whichever
        // tutorial steps are done. A frame then passes before its rectangle is read.
        button->gameObject()->SetActive(true);
        ui->Frames(1);
        const engine::Vector2 target = engine::RectTransformUtility::GetScreenRect(button->ButtonRect()).center();
        Swipe(At(2, 8), target, 8);
        ui->Frames(30);
        if (c.intoBackpack) {
            EXPECT_EQ(Backpack().Objects().size(), 1u);
            EXPECT_EQ(Store().GetObject(2, 8), nullptr);
            EXPECT_EQ(View().SelectedObject(), nullptr);
        } else {
            EXPECT_TRUE(Backpack().Objects().empty());
            EXPECT_EQ(Selected(), wood.get());
            // A field drop lands on the anchor nearest to where it was let go; a refused one goes home.
            std::pair<int, int> expected{2, 8};
            engine::Vector3 world;
            // Without the first merges, or with a bubble, the button is ignored and the drop
            // counts as one on the field, so the expected slot is worked out from the same screen
            // point. In the other two refused cases the object returns to column 2, row 8.
            if (!c.merge2Done || c.bubble) {
                ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(View().CanvasRect(), target, world));
                expected = View().FindNearestCells(world);
            }
            EXPECT_EQ(std::make_pair(wood->Collumn(), wood->Row()), expected);
            EXPECT_EQ(Store().GetObject(expected.first, expected.second), wood);
        }
    }
}

}  // namespace
