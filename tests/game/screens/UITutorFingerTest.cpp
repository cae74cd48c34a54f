/*
 * Checks two tutorial hands: one that fades in and out on the spot to show a tap, and one that
 * glides from one cell to another. The tests start a gesture, let time run, and read transparency,
 * position and the active flags at chosen moments. Several of those moments sit just beside the
 * boundary of a phase, so a changed duration in the animation shows up here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UIMergeTutorFinger.h"
#include "game/screens/UITutorFinger.h"
#include "support/TestRuntime.h"

namespace {

using game::EFingerGesture;
using game::UITutorFinger;

class TutorFingerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        finger = UITutorFinger::Build(engine::RectTransform::Create("Canvas")->gameObject());
    }
    float Alpha() const { return finger->_fingerSprite->color.a; }
    bool On() const { return finger->gameObject()->activeSelf(); }
    // Runs to `t` seconds after the start.
    void At(double t) {
        // Runs just the part not yet run, so moments have to be given in rising order: At(0.95)
        // after At(0.45) runs 0.5 s.
        rt->RunFor(t - _now, 0.01f);
        _now = t;
    }

    UITutorFinger* finger = nullptr;

private:
    double _now = 0;
};

TEST_F(TutorFingerTest, OneClickFadesInPausesFadesOutAndStaysOnIdle) {
    finger->FingerTransform()->set_anchoredPosition({50, 50});
    finger->Show(true, EFingerGesture::Click, 0.5f, false);
    EXPECT_TRUE(On());
    // Show() puts the hand back at the origin, so a position left from earlier use does not stay.
    EXPECT_EQ(finger->FingerTransform()->anchoredPosition(), (engine::Vector2{0, 0}));
    At(0.45);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    At(0.95);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    At(1.05);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    At(1.55);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(finger->IsActive());
    // The 0.5 s delay and one loop of 1.5 s end at 2.0 s; the hand goes idle but its object stays
    // on.
    At(2.05);
    EXPECT_FALSE(finger->IsActive());
    EXPECT_TRUE(On());
}

TEST_F(TutorFingerTest, PressAddsHalfASecondAndRepeatLoops) {
    struct Case {
        float zoom;
        float oneLoop;
    };
    for (const Case c : {Case{-1, 1.5f}, Case{1.2f, 2.0f}}) {
        SCOPED_TRACE(c.zoom);
        finger->_zoomByClick = c.zoom;
        finger->Show(true, EFingerGesture::Click, 0, false);
        EXPECT_NEAR(finger->CurrentSequence().Duration(false), c.oneLoop, 1e-4);
    }
    finger->Show(true, EFingerGesture::Click, 0, true);
    // Several loops of 2.0 s, as the press from the last case is still set.
    rt->RunFor(10);
    EXPECT_TRUE(finger->IsActive());
}

TEST_F(TutorFingerTest, ShowOffAndHiding) {
    finger->Show(true, EFingerGesture::Click, 0, true);
    rt->RunFor(0.5);
    finger->Show(false, EFingerGesture::Click, 0, true);
    EXPECT_FALSE(On());
    EXPECT_FLOAT_EQ(Alpha(), 0);

    finger->Show(true, EFingerGesture::Click, 0, true);
    rt->RunFor(0.5);
    finger->HideFinger(false);
    // Unlike Show(false), this way out fades first, so the object stays on until the fade ends.
    EXPECT_TRUE(On());
    rt->RunFor(0.5);
    EXPECT_FALSE(On());
    EXPECT_FLOAT_EQ(Alpha(), 0);

    // Switched off from outside: hidden at once.
    finger->Show(true, EFingerGesture::Click, 0, true);
    finger->gameObject()->SetActive(false);
    EXPECT_FALSE(finger->IsActive());
}

TEST_F(TutorFingerTest, TheMergeFingerGlidesToTheSecondCellOnce) {
    auto* merge = game::UIMergeTutorFinger::Build(engine::RectTransform::Create("Board")->gameObject());
    const engine::Vector3 from{1, 2, 0}, to{3, 6, 0};
    merge->Show(true, from, to, 0);
    engine::Transform* hand = merge->_fingerTransform.get();
    EXPECT_EQ(hand->position(), from);
    EXPECT_FLOAT_EQ(merge->_fingerSprite->color.a, 0);
    At(0.41);
    EXPECT_FLOAT_EQ(merge->_fingerSprite->color.a, 1);
    EXPECT_LT(hand->position().x, 1.3);
    At(0.65);
    EXPECT_GT(hand->position().x, 1.3);
    // Loose bounds between 1 and 3 prove that the hand is under way without fixing its exact
    // place.
    EXPECT_LT(hand->position().x, 2.9);
    At(0.91);
    EXPECT_NEAR(hand->position().x, 3, 1e-3);
    EXPECT_NEAR(hand->position().y, 6, 1e-3);
    EXPECT_TRUE(merge->IsActive());
    At(1.85);
    EXPECT_FALSE(merge->IsActive()) << "it does not loop";
    EXPECT_FLOAT_EQ(merge->_fingerSprite->color.a, 0);
    // Shown off: off and transparent.
    merge->Show(false, from, to, 0);
    EXPECT_FALSE(merge->gameObject()->activeSelf());
}

}  // namespace
