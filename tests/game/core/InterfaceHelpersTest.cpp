/*
 * Tests the small interface helpers: canvas group fades, tween shortcuts, safe area offsets,
 * nested scrolling, event receivers and the wave effect. Each test builds its objects in code,
 * advances the runtime by frames or seconds, and then reads the components back. Components that
 * read their settings on waking are configured first, either by setting up the layout before
 * adding them or by keeping their object inactive meanwhile. The scroll tests have a fixture of
 * their own, because they need a page, a list inside it and a simulated pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/CanvasGroupAdvancedMethods.h"
#include "game/core/ParticleSystemEventReceiver.h"
#include "game/core/ScreenSafePanelCorrectorTemp.h"
#include "game/core/ScrollConflictManager.h"
#include "game/core/SequenceExtensions.h"
#include "game/core/TweenersExtensions.h"
#include "game/core/Wave.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

using game::CanvasGroupAdvancedMethods;

namespace {

class InterfaceHelpersTest : public testing_support::RuntimeTest {};

TEST_F(InterfaceHelpersTest, FadedHideSwitchesInteractionOffOnlyWhenAsked) {
    // The flag asks Hide to switch interaction off as well. With false the group ends transparent
    // but still interactable, and IsActive is false all the same because alpha is 0.
    for (bool interactable : {false, true}) {
        SCOPED_TRACE(interactable);
        auto* group = engine::RectTransform::Create("G")->gameObject()->AddComponent<engine::CanvasGroup>();
        bool interactiveAtCallback = true;
        int calls = 0;
        CanvasGroupAdvancedMethods::Hide(group, 0.5f, interactable, [&] {
            ++calls;
            // Captured inside the callback, because the order matters: when it runs, interaction
            // must already have been switched off if that was asked for.
            interactiveAtCallback = group->interactable && group->blocksRaycasts;
        });
        rt->RunFor(0.25);
        EXPECT_TRUE(group->interactable);  // nothing is switched before the end
        EXPECT_GT(group->alpha, 0);
        // Together with the first 0.25 s this makes 0.55 s, just past the 0.5 s fade.
        rt->RunFor(0.3);
        EXPECT_EQ(group->alpha, 0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(interactiveAtCallback, !interactable);
        EXPECT_FALSE(CanvasGroupAdvancedMethods::IsActive(group));
    }
}

TEST_F(InterfaceHelpersTest, FadedShowTurnsInteractionOnAtOnce) {
    auto* group = engine::RectTransform::Create("G")->gameObject()->AddComponent<engine::CanvasGroup>();
    // The overload without a duration takes effect at once, which gives the fade a fully hidden
    // group to start from.
    CanvasGroupAdvancedMethods::Hide(group, true);
    int calls = 0;
    CanvasGroupAdvancedMethods::Show(group, 0.5f, true, [&] { ++calls; });
    // Checked before any frame runs: the group accepts input from the start of the fade, while
    // IsActive also needs alpha and so stays false until the fade has progressed.
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    EXPECT_FALSE(CanvasGroupAdvancedMethods::IsActive(group));  // alpha still 0
    rt->RunFor(0.6);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CanvasGroupAdvancedMethods::IsActive(group));
    EXPECT_FALSE(CanvasGroupAdvancedMethods::IsActive(nullptr));
}

TEST_F(InterfaceHelpersTest, SafeKillToleratesEmptyStaleAndDoneTweens) {
    engine::Sequence none;
    // A default-made sequence refers to no tween, and SafeKill has to accept it without effect.
    game::SequenceExtensions::SafeKill(none, true);
    EXPECT_FALSE(game::SequenceExtensions::IfSafeActive(none));
    int completes = 0;
    auto seq = engine::Tweens::NewSequence();
    seq.AppendInterval(1).OnComplete([&] { ++completes; });
    EXPECT_TRUE(game::SequenceExtensions::IfSafeActive(seq));
    // The second argument asks for completion, so killing the one-second interval early still runs
    // OnComplete. The handle is stale afterwards, and the repeated call must not run it again.
    game::SequenceExtensions::SafeKill(seq, true);
    game::SequenceExtensions::SafeKill(seq, true);  // stale now
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(game::SequenceExtensions::IfSafeActive(seq));
}

TEST_F(InterfaceHelpersTest, NumberTextCountsDownOverTenSecondsAndEndsExactly) {
    auto* text = engine::RectTransform::Create("T")->gameObject()->AddComponent<engine::Text>();
    auto tween = game::TweenersExtensions::DoNumberText(text, 10, 0, 10);
    // Linear easing makes the halfway value predictable: 5 s into a 10 s count from 10 to 0 should
    // read about 5. The tolerance of 1 absorbs rounding and the extra first frame.
    tween.SetEase(engine::Ease::Linear);
    rt->Frames(1);
    EXPECT_EQ(text->text, "10");
    rt->RunFor(5);
    EXPECT_NEAR(std::stoi(text->text), 5, 1);
    rt->RunFor(5.1);
    EXPECT_EQ(text->text, "0");

    std::vector<int> values;
    game::TweenersExtensions::DoNumber(0, 3, 0.1f, [&](int v) { values.push_back(v); });
    rt->RunFor(0.2);
    // Guards the index size() - 2 below, which would wrap around on a vector with fewer than two
    // entries.
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values.back(), 3);
    EXPECT_EQ(values[values.size() - 2], 3);  // once more at completion
}

TEST_F(InterfaceHelpersTest, SafeAreaOffsetsWithTopLeftOrigin) {
    // 1080x1920 screen, reference 1080x1920: offsets equal the insets in pixels.
    struct Case {
        const char* name;
        engine::Rect safe;
        engine::Vector2 min, max;
    };
    // In the last case the safe area spans x 30 to 1030 and y 100 to 1860. That leaves 30 on the
    // left, 50 on the right, 100 at the top and 60 at the bottom. Left and bottom go into
    // offsetMin as they are, right and top into offsetMax negated.
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 1920}, {0, 0}, {0, 0}},
        {"top notch of 120", {0, 120, 1080, 1800}, {0, 0}, {0, -120}},
        {"bottom inset of 60", {0, 0, 1080, 1860}, {0, 60}, {0, 0}},
        {"both and sides", {30, 100, 1000, 1760}, {30, 60}, {-50, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = game::ScreenSafePanelCorrectorTemp::Offsets(c.safe, {1080, 1920}, {1080, 1920}, true, true, true, true);
        EXPECT_EQ(o.offsetMin, c.min);
        EXPECT_EQ(o.offsetMax, c.max);
    }
    // Same insets with two edges switched off: the left 30 and the top 100 become 0, while the
    // right 50 and the bottom 60 stay.
    auto off = game::ScreenSafePanelCorrectorTemp::Offsets({30, 100, 1000, 1760}, {1080, 1920}, {1080, 1920}, false,
                                                          true, false, true);
    EXPECT_EQ(off.offsetMin, (engine::Vector2{0, 60}));
    EXPECT_EQ(off.offsetMax, (engine::Vector2{-50, 0}));
}

TEST_F(InterfaceHelpersTest, SafePanelMovesItsEdgesOnWakeAndNeedsAScaler) {
    auto& screen = rt->runtime().Service<engine::ScreenState>();
    screen.Resize(540, 960);
    screen.safeArea = {0, 40, 540, 900};  // 40 px notch at the top, 20 px bar at the bottom
    auto* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    auto* panel = engine::RectTransform::Create("Panel", canvas->gameObject());
    // The layout comes before the corrector, which changes the offsets as soon as it is added. A
    // later SetLayout would overwrite the correction.
    panel->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<game::ScreenSafePanelCorrectorTemp>();
    EXPECT_EQ(panel->offsetMin(), (engine::Vector2{0, 40}));    // 20/960 of 1920
    EXPECT_EQ(panel->offsetMax(), (engine::Vector2{0, -80}));   // 40/960 of 1920

    auto* loose = engine::RectTransform::Create("Loose");
    loose->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    // There is no CanvasScaler above this panel, so no reference size to convert pixels with, and
    // the offsets keep their values.
    loose->gameObject()->AddComponent<game::ScreenSafePanelCorrectorTemp>();
    EXPECT_EQ(loose->offsetMax(), (engine::Vector2{0, 0}));
}

// A horizontal list inside a vertical page: the page takes mostly vertical drags, the list the
// rest, equal movements included.
class ScrollConflictTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        page = MakeScroll("Page", canvas->gameObject(), {0, 0}, {1, 1}, {0, 0}, false, true, {1080, 5000});
        list = MakeScroll("List", page->content->gameObject(), {0, 1}, {1, 1}, {0, -1000}, true, false, {5000, 600});
        // The anchors stretch the list across the page's width, so the x part of sizeDelta is 0
        // and only the height of 600 is given.
        list->GetComponent<engine::RectTransform>()->set_sizeDelta({0, 600});
        manager = list->gameObject()->AddComponent<game::ScrollConflictManager>();
        // The manager has to know the page before the first drag, as it hands mostly vertical
        // movement over to it.
        manager->SetParentScrollRect(page);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        ui->Frames(2);
    }
    engine::ScrollRect* MakeScroll(const std::string& name, engine::GameObject* parent, engine::Vector2 amin,
                                   engine::Vector2 amax, engine::Vector2 pos, bool h, bool v, engine::Vector2 contentSize) {
        auto* rect = engine::RectTransform::Create(name, parent);
        rect->SetLayout(amin, amax, pos, {0, 0});
        rect->gameObject()->AddComponent<engine::Image>();
        auto* content = engine::RectTransform::Create("Content", rect->gameObject());
        // Anchors and pivot all sit at the top left corner, so the content hangs from there and
        // extends right and down past the view, which leaves something to scroll.
        content->SetLayout({0, 1}, {0, 1}, {0, 0}, contentSize);
        content->set_pivot({0, 1});
        auto* scroll = rect->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = h;
        scroll->vertical = v;
        // Without inertia the content stops with the pointer, so a position change can only come
        // from the drag being tested.
        scroll->inertia = false;
        return scroll;
    }
    engine::Vector2 Pos(engine::ScrollRect* s) { return s->content->anchoredPosition(); }

    engine::ScrollRect* page = nullptr;
    engine::ScrollRect* list = nullptr;
    game::ScrollConflictManager* manager = nullptr;
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(ScrollConflictTest, DragGoesToTheViewWhoseDirectionItFollows) {
    EXPECT_EQ(manager->MyScrollDirection(), game::ScrollDirection::HORIZONTAL);
    EXPECT_EQ(manager->ScrollOtherDirection(), game::ScrollDirection::VERTICAL);
    struct Case {
        const char* name;
        engine::Vector2 delta;
        bool pageMoves;
    };
    const Case cases[] = {{"mostly vertical", {20, -150}, true},
                          {"mostly horizontal", {-150, 20}, false},
                          {"equal", {-100, -100}, false}};
    // Measured once, in screen coordinates. The first case scrolls the page, and the list along
    // with it, so the later drags rely on the list still lying under this point.
    const engine::Vector2 start = ui->ScreenCenter("Canvas/Page/Content/List");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scrolling adds up from case to case, so each drag is compared with the positions just
        // before it rather than with zero.
        const auto page0 = Pos(page), list0 = Pos(list);
        ui->Drag(start, {start.x + c.delta.x, start.y + c.delta.y}, 10);
        ui->Frames(1);
        EXPECT_EQ(Pos(page) != page0, c.pageMoves);
        EXPECT_EQ(Pos(list) != list0, !c.pageMoves);
        // Handing a drag to the page is temporary. Once the drag ends, the redirect flag is down
        // and the list is enabled, ready for the next case.
        EXPECT_FALSE(manager->ScrollOther());
        EXPECT_TRUE(list->enabled());
    }
}

TEST_F(ScrollConflictTest, SameDirectionAsParentIsReported) {
    auto* other = MakeScroll("Other", page->content->gameObject(), {0, 1}, {1, 1}, {0, -2000}, false, true, {100, 100});
    auto* parentRef = page;
    // Switched off so that the manager does not wake when added. The parent can then be assigned
    // first, and the direction check runs on activation with both views vertical.
    other->gameObject()->SetActive(false);
    auto* m = other->gameObject()->AddComponent<game::ScrollConflictManager>();
    m->_parentScrollRect = parentRef;
    other->gameObject()->SetActive(true);
    EXPECT_TRUE(rt->logs().Contains("The other scroll rect doesnt support scrolling direction: VERTICAL"));
}

TEST_F(InterfaceHelpersTest, ReceiversForwardOnlyToTheLastHandler) {
    auto* go = engine::GameObject::Create("R");
    auto* receiver = go->AddComponent<game::AnimatorEventReceiver>();
    // Invoking with no handler set must simply do nothing.
    receiver->Invoke("nobody listens");
    std::vector<std::string> got;
    receiver->OnEvent([&](std::string s) { got.push_back("a" + s); });
    // OnEvent replaces the handler instead of adding one, so the event yields only "bhit" and no
    // "ahit".
    receiver->OnEvent([&](std::string s) { got.push_back("b" + s); });
    engine::AnimationEvent ev;
    ev.functionName = "Invoke";
    ev.stringParameter = "hit";
    EXPECT_TRUE(receiver->OnAnimationEvent(ev));
    // The return value tells the caller whether the receiver knows the function named in the
    // event.
    ev.functionName = "Finish";
    EXPECT_FALSE(receiver->OnAnimationEvent(ev));
    EXPECT_EQ(got, std::vector<std::string>{"bhit"});

    auto* fx = engine::GameObject::Create("Fx");
    // Kept inactive until the emitter's settings are in place, so it does not begin playing with
    // other values.
    fx->SetActive(false);
    auto* emitter = fx->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->duration = 0.2f;
    emitter->startLifetime = {0.1f};
    auto* stop = fx->AddComponent<game::ParticleSystemEventReceiver>();
    fx->SetActive(true);
    // Waking the receiver sets this action on the emitter; the test never sets it itself.
    EXPECT_EQ(emitter->stopAction, engine::ParticleStopAction::Callback);
    int stopped = 0;
    stop->OnStoppedEvent([&] { ++stopped; });
    // Emission of 0.2 s plus a particle lifetime of 0.1 s is over after about 0.3 s, so one second
    // covers the stop and would also expose a second call.
    rt->RunFor(1);
    EXPECT_EQ(stopped, 1);
}

TEST_F(InterfaceHelpersTest, WaveFollowsItsCurvesAndSurvivesAZeroScale) {
    auto* go = engine::RectTransform::Create("W")->gameObject();
    go->AddComponent<engine::Image>();
    go->SetActive(false);
    auto* wave = go->AddComponent<game::Wave>();
    wave->_duration = 1;
    // The scale rises from 0 to 2 within one second while alpha falls from 1 to 0, so halfway the
    // scale is about 1 and alpha about 0.5.
    wave->_scaleProgress = engine::AnimationCurve::Linear({{0, 0}, {1, 2}});  // starts at scale 0
    wave->_propertyProgress = engine::AnimationCurve::Linear({{0, 1}, {1, 1}});
    wave->_alphaProgress = engine::AnimationCurve::Linear({{0, 1}, {1, 0}});
    wave->_scalePower = {1, 0.5f, 1};
    wave->_propertyPower = 4;
    go->SetActive(true);
    rt->Frames(1);
    EXPECT_EQ(wave->Property("_DisplacementPower"), 0);  // scale 0: no division by it
    rt->RunFor(0.5);
    const float sx = go->transform()->localScale().x;
    EXPECT_NEAR(sx, 1, 0.05f);
    EXPECT_NEAR(go->transform()->localScale().y, sx * 0.5f, 1e-5);
    // The property is the power times its curve, divided by the current horizontal scale: 4 * 1 /
    // sx. The effect therefore weakens as the wave grows.
    EXPECT_NEAR(wave->Property("_DisplacementPower"), 4 / sx, 1e-3);
    EXPECT_NEAR(go->GetComponent<engine::Image>()->color.a, 0.5f, 0.05f);
    rt->RunFor(1);
    const float held = go->transform()->localScale().x;
    rt->RunFor(0.5);
    EXPECT_EQ(go->transform()->localScale().x, held);  // no loop: holds the last look
    EXPECT_FALSE(std::isnan(wave->Property("_DisplacementPower")));

    // Looping is switched on after the wave has run out, and the next frames must notice that and
    // begin a new pass.
    wave->_isLoop = true;
    rt->Frames(2);
    EXPECT_LT(wave->ElapsedTime(), 0.1f);  // started over
    go->SetActive(false);
    // Enabling the object again resets the elapsed time immediately, with no frame in between.
    go->SetActive(true);
    EXPECT_EQ(wave->ElapsedTime(), 0);
}

}  // namespace
