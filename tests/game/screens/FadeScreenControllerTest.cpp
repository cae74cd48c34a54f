/*
 * Checks the full-screen cover that fades in, optionally holds, and fades out, calling back at the
 * end of its work. An automatic FadeIn covers and uncovers by itself and calls back when clear; a
 * manual one calls back when covered and stays until FadeOut or StopFade. While a fade is on, the
 * canvas is enabled and the image takes taps. The later tests interrupt one fade with another and
 * check that no callback is lost or repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/FadeScreenController.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

using game::FadeScreenController;

namespace {

class FadeTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* root = engine::RectTransform::Create("Fade");
        // The object is off while its parts are wired and is switched on last, so the controller
        // becomes active with its canvas, image and colour already set.
        root->gameObject()->SetActive(false);
        auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 1000;
        canvas->set_enabled(false);
        auto* imageRect = engine::RectTransform::Create("Image", root->gameObject());
        // Anchors from 0 to 1 with no offset stretch the image over the whole canvas, so it covers
        // everything when opaque.
        imageRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* image = imageRect->gameObject()->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 0);
        fade = root->gameObject()->AddComponent<FadeScreenController>();
        fade->_canvas = canvas;
        fade->_fadeImage = image;
        fade->_color = engine::Color(0.1f, 0.1f, 0.2f, 1);
        root->gameObject()->SetActive(true);
    }
    float Alpha() const { return fade->_fadeImage->color.a; }
    bool Covering() const { return fade->_canvas->enabled(); }

    FadeScreenController* fade = nullptr;
    int calls = 0;
    FadeScreenController::Action Count() {
        return [this] { ++calls; };
    }
};

TEST_F(FadeTest, AutomaticFadeCallsBackOnceUncoveredAgain) {
    fade->FadeIn(0.5f, false, Count());
    EXPECT_TRUE(Covering());
    EXPECT_TRUE(fade->_fadeImage->raycastTarget);
    // Timeline of the 0.5 s automatic fade: nearly covered at 0.45 s, uncovering at 0.9 s, and
    // clear with its callback done at 1.05 s.
    rt->RunFor(0.45);
    EXPECT_GT(Alpha(), 0.8f);
    EXPECT_EQ(calls, 0);
    rt->RunFor(0.45);
    EXPECT_EQ(calls, 0);  // uncovering
    EXPECT_TRUE(Covering());
    rt->RunFor(0.15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Covering());
    EXPECT_FALSE(fade->_fadeImage->raycastTarget);
}

TEST_F(FadeTest, ManualFadeStaysCoveredUntilFadeOut) {
    fade->FadeIn(0.5f, true, Count());
    rt->RunFor(0.55);
    EXPECT_EQ(calls, 1);
    rt->RunFor(3);
    EXPECT_TRUE(Covering());
    EXPECT_EQ(fade->_fadeImage->color, fade->_color);
    // The arguments are the duration, then the delay: 0.5 s of waiting and 0.5 s of fading end at
    // 1.0 s. The cover is still there at 0.6 s and gone at 1.1 s.
    fade->FadeOut(0.5f, 0.5f, Count());
    rt->RunFor(0.6);
    EXPECT_TRUE(Covering());  // still waiting out the delay / fading
    rt->RunFor(0.5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Covering());
}

TEST_F(FadeTest, TheCoverSwallowsTaps) {
    auto* below = engine::RectTransform::Create("Below");
    below->gameObject()->AddComponent<engine::Canvas>();
    below->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    below->gameObject()->AddComponent<engine::Image>();
    testing_support::UiDriver ui(*rt);
    ui.Frames(1);
    EXPECT_TRUE(ui.IsTappable("Below"));
    fade->FadeIn(0.5f, true, nullptr);
    ui.Frames(1);
    // Taps are blocked from the first frame, while the cover is still almost transparent.
    EXPECT_FALSE(ui.IsTappable("Below"));
    fade->StopFade();
    ui.Frames(1);
    EXPECT_TRUE(ui.IsTappable("Below"));
}

TEST_F(FadeTest, FadeInDuringFadeOutContinuesFromTheCurrentColour) {
    fade->FadeIn(0.5f, true, nullptr);
    rt->RunFor(0.6);
    fade->FadeOut(1.f, 0, nullptr);
    // Half of a 1 s uncovering, so the alpha is somewhere in the middle when the new FadeIn takes
    // over.
    rt->RunFor(0.5);
    float partly = Alpha();
    ASSERT_GT(partly, 0.05f);
    ASSERT_LT(partly, 0.95f);
    fade->FadeIn(0.5f, true, Count());
    rt->Frames(1);
    EXPECT_NEAR(Alpha(), partly, 0.1f);  // no jump back to transparent or to full
    EXPECT_TRUE(Covering());
    rt->RunFor(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fade->_fadeImage->color, fade->_color);
}

TEST_F(FadeTest, StopFadeCompletesTheRunningFadeAndHidesIt) {
    fade->FadeIn(0.5f, true, Count());
    rt->RunFor(0.2);
    fade->StopFade();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(Alpha(), 0);
    // Runs past the 0.5 s at which the stopped fade would have ended, to show that its callback
    // does not come a second time.
    rt->RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Covering());
}

TEST_F(FadeTest, FadeOutDuringAnAutomaticFadeRunsOneUncoverAndEveryCallback) {
    int autoCalls = 0;
    fade->FadeIn(0.5f, false, [&] { ++autoCalls; });
    rt->RunFor(0.2);
    // The running automatic fade is finished first, with its callback, before the new uncovering
    // starts. Its own uncovering must not run as well, or its callback would come twice.
    fade->FadeOut(0.5f, 0, Count());
    EXPECT_EQ(autoCalls, 1);  // its own uncovering was ended at once
    rt->RunFor(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(autoCalls, 1);
    EXPECT_FALSE(Covering());
}

TEST_F(FadeTest, FadeOutWithoutFadeInStillEndsAndCallsBack) {
    // Nothing is covered here, yet the callback still comes, so a caller waiting for it does not
    // hang.
    fade->FadeOut(0.5f, 0, Count());
    rt->RunFor(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Covering());
}

TEST_F(FadeTest, ALaterCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    engine::Ref<engine::GameObject> copy(engine::GameObject::Create("Copy"));
    copy->AddComponent<FadeScreenController>();
    // The first instance keeps its place; the second controller takes its whole object with it
    // within a frame, which the Ref shows by turning false.
    rt->Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(FadeScreenController::Instance(), fade);
    EXPECT_TRUE(FadeScreenController::IsDontDestroy());
}

}  // namespace
