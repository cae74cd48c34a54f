// The back-narrative bubble beside a tapped renovated object: one remark at random, placed by the
// anchor's side within the placement area, closed by a popup or a dialogue that opens.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/locations/LocationUpgradeObjectNarrative.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using game::LocationUpgradeObjectNarrative;
using Position = game::UpgradeCellRaycaster::Position;

// The base fixture supplies the runtime `rt`; this one loads a scene holding just the bubble
// before each test. `bubble` is borrowed from that scene and is not deleted here.
class BackNarrativeBubbleTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The measurer goes in before the scene is loaded, so text has something to measure it
        // from the first frame on.
        engine::InstallTextMeasurer(rt->runtime());
        rt->runtime().Scenes().RegisterScene("Location", [](engine::Scene& scene) { LocationUpgradeObjectNarrative::PlaceInScene(scene); });
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null `bubble`.
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Location"), nullptr);
        rt->Frames(1);
        bubble = LocationUpgradeObjectNarrative::Instance();
        ASSERT_NE(bubble, nullptr);
    }
    LocationUpgradeObjectNarrative* bubble = nullptr;
};

TEST_F(BackNarrativeBubbleTest, TypesOneOfItsRemarksAndAPopupClosesItWithTheScaleOut) {
    // The group's remarks come as one string divided by '|'. At least one divider must be there,
    // or the check for more than one distinct remark at the end could not hold.
    const std::string all = game::LocalizationManager::GetLocalization("", game::ELocalizationGroup::BackNarrative);
    ASSERT_NE(all.find('|'), std::string::npos);
    std::set<std::string> seen;
    // The remark is picked at random, so one showing proves nothing about variety. If there were
    // two equally likely remarks, twelve showings would all be the same about once in 2048 runs.
    for (int i = 0; i < 12; ++i) {
        bubble->Show(nullptr, game::EUpgradeState::Second, {270, 480, 0}, Position::TOP_RIGHT);
        ASSERT_TRUE(bubble->IsOpen());
        // The text is typed out over time, so the label equals the whole remark only after the
        // typing has had its second.
        rt->RunFor(1);
        EXPECT_EQ(bubble->_text->text, bubble->Remark());
        EXPECT_NE(all.find(bubble->Remark()), std::string::npos);
        EXPECT_EQ(bubble->Remark().find('|'), std::string::npos);
        seen.insert(bubble->Remark());
        // The event starts the closing but does not finish it: the bubble counts as open until the
        // scale-out ends, which has to happen within the half second below.
        game::AppEventsController::LogAction(game::EAppEvent::Popup_Enable);
        EXPECT_TRUE(bubble->IsOpen());  // scaling out
        rt->RunFor(0.5);
        EXPECT_FALSE(bubble->IsOpen());
    }
    EXPECT_GT(seen.size(), 1u);
    EXPECT_FALSE(bubble->Hide(false));  // already closed
}

TEST_F(BackNarrativeBubbleTest, TheSideSetsThePivotAndTheAnchorStaysWithinThePlacementArea) {
    struct Case {
        Position side;
        engine::Vector2 pivot;
        engine::Vector3 imageScale;
    };
    // Left and right set the pivot's x and the image's horizontal mirroring, top and bottom the y
    // of both. BOTTOM_LEFT, for example, gives pivot (0, 1) and scale (-1, -1).
    for (const Case& c : {Case{Position::TOP_LEFT, {0, 0}, {-1, 1, 1}}, Case{Position::TOP_RIGHT, {1, 0}, {1, 1, 1}},
                          Case{Position::BOTTOM_LEFT, {0, 1}, {-1, -1, 1}}, Case{Position::BOTTOM_RIGHT, {1, 1}, {1, -1, 1}}}) {
        // Closing at once gives each side a new showing instead of one over the previous side's
        // bubble. On the first pass there is nothing to close.
        bubble->Hide(true);
        bubble->Show(nullptr, game::EUpgradeState::First, {270, 480, 0}, c.side);
        EXPECT_EQ(bubble->_panelTransform->pivot(), c.pivot);
        EXPECT_EQ(bubble->_imageTransform->localScale(), c.imageScale);
    }
    // Far outside the screen, up and right: at the area's edge, in the canvas's own units (the
    // canvas is scaled, so half the screen's pixels would leave it well inside).
    bubble->Hide(true);
    // The anchor's y grows downwards while the panel's grows upwards, so -5000 has to end at plus
    // half the height.
    bubble->Show(nullptr, game::EUpgradeState::First, {5000, -5000, 0}, Position::TOP_RIGHT);
    const engine::Vector2 half = bubble->_rectTransform->size() / 2.f;
    // If the canvas were not scaled, pixels and canvas units would agree and the next check could
    // not tell them apart.
    EXPECT_GT(half.x, 270.f);
    EXPECT_EQ(bubble->_panelTransform->anchoredPosition(), (engine::Vector2{half.x, half.y}));
}

TEST_F(BackNarrativeBubbleTest, ADialogueThatOpensClosesItAndItListensOnlyWhileOpen) {
    bubble->Show(nullptr, game::EUpgradeState::Third, {100, 100, 0}, Position::BOTTOM_LEFT);
    game::AppEventsController::LogAction(game::EAppEvent::Narrative_Enable);
    rt->RunFor(0.5);
    EXPECT_FALSE(bubble->IsOpen());
    bubble->Show(nullptr, game::EUpgradeState::Third, {100, 100, 0}, Position::BOTTOM_LEFT);
    // Hide reports whether there was anything to close. With true it closes without running a
    // frame, unlike the event above, which needs time to scale out.
    EXPECT_TRUE(bubble->Hide(true));
    EXPECT_FALSE(bubble->IsOpen());
    game::AppEventsController::LogAction(game::EAppEvent::LocationDisable);  // nothing listens now
    EXPECT_FALSE(bubble->IsOpen());
}

}  // namespace

namespace {

TEST_F(BackNarrativeBubbleTest, LooksOfTheBubbleBesideAnObject) {
    testing_support::UiDriver ui(*rt);
    bubble->Show(nullptr, game::EUpgradeState::Fourth, {420, 500, 0}, Position::TOP_RIGHT);
    // The picture is taken after the typing has had its second, so that it does not catch a
    // half-written remark.
    rt->RunFor(1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui.DrawList()), "back_narrative_bubble"));
}

}  // namespace
