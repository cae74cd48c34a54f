// The upgrade objects of a location, built from a small scene file: the flag rules, which looks a
// state shows, the look that plays on a step, repair objects, dependencies, and when the view
// controller's callback runs against its queued changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/locations/EUpgradeItemFlagExtension.h"
#include "game/locations/LocationSceneData.h"
#include "game/locations/LocationUpgradesBuilder.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/UpgradeItemCell.h"
#include "game/locations/UpgradeRepairObject.h"
#include "support/TestRuntime.h"

namespace {

using game::EUpgradeItem;
using game::EUpgradeItemFlag;
using game::EUpgradeItemFlagExtension;
using game::EUpgradeObjectAnimType;
using game::EUpgradeState;

// A fence on slot First with five looks (one of them shown at 1 and 2), rubble cleared by the
// first step of Environment, and a bench that stands only while First is exactly Second or Third
// is Fourth. First's step to Second lasts 2 s.
constexpr const char* kScene = R"({
  "location": 1,
  "backdrop": [{"shape": "Rect", "size": [1080, 1920]}],
  "animLengths": {"First": [0, 2.0, 0, 0]},
  "objects": [
    {"name": "Fence", "slot": "First", "looks": [
      {"states": [0], "parts": [{"shape": "Rect"}]},
      {"states": [1], "anim": "UpgradeTo1", "parts": [{"shape": "Rect"}]},
      {"states": [1, 2], "parts": [{"shape": "Circle"}]},
      {"states": [2], "anim": "UpgradeTo2", "parts": [{"shape": "Rect"}]},
      {"states": [3, 4], "anim": "UpgradeTo3", "parts": [{"glyph": "🏡"}]}]},
    {"name": "Rubble", "slot": "Environment", "kind": "repair", "onStates": [0], "animState": 1,
     "parts": [{"glyph": "🪨"}]},
    {"name": "Bench", "slot": "Second",
     "dependsOn": [{"slot": "First", "state": "Second"}, {"slot": "Third", "state": "Fourth"}],
     "looks": [{"states": [0, 1, 2, 3, 4], "parts": [{"shape": "Rect"}]}]}
  ]})";

class LocationUpgradeObjectsTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::string error;
        auto data = game::LocationSceneData::ParseText(kScene, "Test.json", {}, error);
        ASSERT_TRUE(data) << error;
        root = game::LocationUpgradesBuilder::Build(std::make_shared<const game::LocationSceneData>(std::move(*data)),
                                                    "LocationUpgrades/Test", nullptr);
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        view = root->GetComponent<game::LocationUpgradesViewController>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->_upgradeItemCells.size(), 3u);
        fence = dynamic_cast<game::UpgradeItemCell*>(view->_upgradeItemCells[0].get());
        rubble = dynamic_cast<game::UpgradeRepairObject*>(view->_upgradeItemCells[1].get());
        bench = dynamic_cast<game::UpgradeItemCell*>(view->_upgradeItemCells[2].get());
        ASSERT_TRUE(fence && rubble && bench);
        rt->Frames(1);
    }
    // Which of the fence's looks are on.
    std::string FenceLooks() {
        std::string on;
        for (const auto& look : fence->UpgradesWithFlags()) on += look.ActiveInHierarchy() ? '1' : '0';
        return on;
    }
    static bool Shown(game::IUpgradeItem* item) {
        auto* go = item->KnownSceneObject();
        return go && go->activeInHierarchy();
    }
    game::LocationUpgradesItems Slots(std::initializer_list<int> states) {
        game::LocationUpgradesItems slots(true);
        int i = 0;
        for (int s : states) slots.SetUpgradeState(static_cast<EUpgradeItem>(i++), static_cast<EUpgradeState>(s));
        return slots;
    }

    engine::GameObject* root = nullptr;
    game::LocationUpgradesViewController* view = nullptr;
    game::UpgradeItemCell* fence = nullptr;
    game::UpgradeRepairObject* rubble = nullptr;
    game::UpgradeItemCell* bench = nullptr;
};

TEST(UpgradeItemFlagTest, ContainsAndConvert) {
    const auto firstAndSecond = static_cast<EUpgradeItemFlag>(6);
    struct Case {
        int state;
        bool contained;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {-1, false}, {7, true}};
    for (const Case& c : cases)
        EXPECT_EQ(EUpgradeItemFlagExtension::Contains(firstAndSecond, static_cast<EUpgradeState>(c.state)), c.contained)
            << "state " << c.state;
    EXPECT_TRUE(EUpgradeItemFlagExtension::Contains(firstAndSecond, EUpgradeItemFlag::Second));
    EXPECT_FALSE(EUpgradeItemFlagExtension::Contains(firstAndSecond, static_cast<EUpgradeItemFlag>(12)));
    EXPECT_EQ(EUpgradeItemFlagExtension::ConvertToFlag(EUpgradeState::Empty), EUpgradeItemFlag::Default);
    EXPECT_EQ(EUpgradeItemFlagExtension::ConvertToFlag(EUpgradeState::Fourth), EUpgradeItemFlag::Fourth);
    EXPECT_EQ(EUpgradeItemFlagExtension::ConvertToFlag(static_cast<EUpgradeState>(9)), EUpgradeItemFlag::Zero);
}

TEST_F(LocationUpgradeObjectsTest, AShownLocationSwitchesOnTheLooksOfEachState) {
    const char* expected[] = {"10000", "01100", "00110", "00001", "00001"};
    for (int state = 0; state <= 4; ++state) {
        EXPECT_TRUE(view->SetState(Slots({0, state, 0, 0, 0}), true, {}));
        EXPECT_EQ(FenceLooks(), expected[state]) << "state " << state;
        EXPECT_EQ(fence->CurrentState(), static_cast<EUpgradeState>(state));
    }
}

TEST_F(LocationUpgradeObjectsTest, AStepPlaysTheLookThatNewlyComesIntoView) {
    view->SetState(Slots({0, 1, 0, 0, 0}), true, {});
    // The look shown at 1 and 2 was there already: the look of 2 alone is the one that plays.
    const game::UpgradeObjectWithFlag* arriving = fence->GetUpgradeObject(EUpgradeState::Second);
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(arriving->AnimType, EUpgradeObjectAnimType::UpgradeTo2);
    EXPECT_TRUE(fence->HasAnimation(EUpgradeState::Second));
    EXPECT_FLOAT_EQ(fence->GetLengthAnimation(EUpgradeState::Second), game::LocationUpgradesBuilder::UpgradeLength);

    EXPECT_TRUE(view->SetState(Slots({0, 2, 0, 0, 0}), false, {}));
    EXPECT_EQ(fence->CurrentState(), EUpgradeState::First);  // queued, not applied
    view->ApplyCellsStates();
    EXPECT_EQ(fence->CurrentState(), EUpgradeState::Second);
    EXPECT_TRUE(fence->WaitingForAnimation());
    rt->RunFor(3);
    EXPECT_EQ(FenceLooks(), "00110");
    EXPECT_FALSE(fence->WaitingForAnimation());
}

TEST_F(LocationUpgradeObjectsTest, RubbleStandsAtEmptyClearsOnTheFirstStepAndStaysGone) {
    view->SetState(Slots({0, 0, 0, 0, 0}), true, {});
    EXPECT_TRUE(Shown(rubble));
    EXPECT_FALSE(rubble->IsInactiveUpgradeState(EUpgradeState::Empty));
    EXPECT_TRUE(rubble->HasAnimation(EUpgradeState::First));
    EXPECT_FALSE(rubble->IsInactiveUpgradeState(EUpgradeState::First));  // it plays its repair once

    int stepped = 0;
    EXPECT_TRUE(view->SetState(Slots({1, 0, 0, 0, 0}), false, [&] { ++stepped; }));
    view->ApplyCellsStates();
    EXPECT_TRUE(Shown(rubble));  // still there while its repair plays
    rt->RunFor(2);
    EXPECT_EQ(stepped, 1);
    for (EUpgradeState later : {EUpgradeState::Second, EUpgradeState::Third, EUpgradeState::Fourth})
        EXPECT_TRUE(rubble->IsInactiveUpgradeState(later));
    view->SetState(Slots({2, 0, 0, 0, 0}), true, {});
    view->ApplyCellsStates();  // an inactive object's switch-off is queued like every change
    EXPECT_FALSE(Shown(rubble));
}

TEST_F(LocationUpgradeObjectsTest, ADependentObjectNeedsOneOfItsPairsExactly) {
    struct Case {
        int first, third;
        bool shown;
    } cases[] = {{2, 0, true}, {0, 4, true}, {3, 4, true}, {3, 3, false}};
    for (const Case& c : cases) {
        view->SetState(Slots({0, c.first, 0, c.third, 0}), true, {});
        view->ApplyCellsStates();  // the deactivations are queued like every change
        EXPECT_EQ(Shown(bench), c.shown) << "First " << c.first << " Third " << c.third;
    }
}

TEST_F(LocationUpgradeObjectsTest, TheCallbackWaitsForTheLongestStepFromWhenTheStateIsSet) {
    view->SetState(Slots({0, 1, 0, 0, 0}), true, {});
    // First's step to Second lasts 2 s; the changes wait in the queue meanwhile.
    int called = 0;
    EXPECT_TRUE(view->SetState(Slots({0, 2, 0, 0, 0}), false, [&] { ++called; }));
    EXPECT_GT(view->QueuedChanges(), 0u);
    rt->RunFor(1.9);
    EXPECT_EQ(called, 0);
    rt->RunFor(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(fence->CurrentState(), EUpgradeState::First);

    // A step with no length calls back without a delay; nothing that changed: false.
    view->ApplyCellsStates();
    called = 0;
    EXPECT_TRUE(view->SetState(Slots({0, 3, 0, 0, 0}), false, [&] { ++called; }));
    rt->Frames(1);
    EXPECT_EQ(called, 1);
    view->ApplyCellsStates();
    EXPECT_FALSE(view->SetState(Slots({0, 3, 0, 0, 0}), false, {}));
    EXPECT_TRUE(rt->logs().Contains("LocUpgrade First Second 2"));
}

}  // namespace
