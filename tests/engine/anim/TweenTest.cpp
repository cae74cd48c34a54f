/*
 * Covers a single Tween from creation to its end: timing, easing, delays, loops, callbacks, kills,
 * typed helpers and the pool behind the handles. Tweens are made through Tweens or the local
 * Linear helper, and TweenManager advances them as the runtime steps its frames. The Tween objects
 * held here are handles, so a finished tween is observed through IsActive and through the value it
 * wrote. Expected values come from the elapsed frame time divided by the duration, so a change to
 * the step or the ease shifts them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Frames of a quarter second keep the arithmetic exact.
class TweenTest : public testing_support::RuntimeTest {
protected:
    void Quarters(int n) { rt->Frames(n, 0.25f); }

    // Both lambdas refer to the caller's variable, which therefore must live as long as the tween
    // does. The start value is not taken here but through the getter, once the tween starts.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, RunsToItsEndOnTheFrameClockAndKillsItself) {
    float x = 2;
    int completes = 0;
    Tween t = Linear(x, 4, 1).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(x, 2);  // nothing moves before a frame
    Quarters(2);
    EXPECT_FLOAT_EQ(x, 3);
    Quarters(2);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Quarters(4);
    EXPECT_EQ(completes, 1);
    // Finishing also gives the tween back to the manager, so nothing is left counted as active.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadWhenTheTweenStarts) {
    float x = 0;
    Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1, 1);
    x = 10;  // moved before the first frame: the tween starts from here
    Quarters(2);
    // Out-quad at half time is 1 - 0.5 x 0.5 = 0.75, so x has covered three quarters of the way
    // from 10 to 1 and stands at 3.25.
    EXPECT_FLOAT_EQ(x, 10 + (1 - 10) * 0.75f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndCarriesTheRestOfTheFrame) {
    float x = 0;
    bool started = false;
    // The delay of 0.375 s ends in the middle of the second frame, so the test can tell whether
    // the leftover 0.125 s is used or dropped.
    Linear(x, 1, 1).SetDelay(0.375f).OnStart([&] { started = true; });
    Quarters(1);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(x, 0);
    Quarters(1);  // 0.125 s past the delay
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(x, 0.125f);
    Quarters(4);
    EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // At 1.25 s the second loop is a quarter in. Restart gives 0.25, Yoyo runs back from 1 to
    // 0.75, and Incremental adds to the finished loop for 1.25.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1},
        {LoopType::Yoyo, 0.75f, 0},
        {LoopType::Incremental, 1.25f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumToString(c.type));
        float x = 0;
        int steps = 0, completes = 0;
        Linear(x, 1, 1).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Quarters(5);
        EXPECT_FLOAT_EQ(x, c.atOneAndAQuarter);
        EXPECT_EQ(steps, 1);
        Quarters(3);
        EXPECT_FLOAT_EQ(x, c.atEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCannotComplete) {
    float x = 0;
    int steps = 0;
    bool killed = false;
    Tween t = Linear(x, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnKill([&] {
        killed = true;
    });
    Quarters(41);  // 10.25 s
    EXPECT_TRUE(t.IsActive());
    // 10.25 s holds 20 whole loops of 0.5 s. The 21st runs forward again and is half-way, which
    // gives x = 0.5.
    EXPECT_EQ(steps, 20);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Without a last loop there is no end value to jump to, so Complete refuses and leaves the
    // tween running.
    EXPECT_FALSE(t.Complete());
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.Kill(true));  // completing is skipped, the kill is not
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        float x = 0;
        std::vector<std::string> calls;
        Tween t = Linear(x, 1, 1)
                      .SetLoops(3)
                      .OnStepComplete([&] { calls.push_back("step"); })
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
        Quarters(2);
        EXPECT_TRUE(t.Kill(complete));
        EXPECT_FALSE(t.IsActive());
        if (complete) {
            EXPECT_FLOAT_EQ(x, 1);
            // Killed at 0.5 s, inside the first of three loops. Completing still reports a step
            // for each loop before the completion, and the kill comes last.
            EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
        } else {
            EXPECT_FLOAT_EQ(x, 0.5f);
            EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
        }
        Quarters(8);
        EXPECT_EQ(calls.back(), "kill");  // nothing after the kill
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenDuringTheDelay) {
    float x = 0;
    bool started = false, completed = false;
    Tween t = Linear(x, 5, 2).SetDelay(10).OnStart([&] { started = true; }).OnComplete([&] { completed = true; });
    // No frame has run and 10 s of delay are pending. Complete skips both and still raises OnStart
    // before OnComplete.
    EXPECT_TRUE(t.Complete());
    EXPECT_TRUE(started);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackOrder) {
    float x = 0;
    std::vector<std::string> calls;
    Linear(x, 1, 0.5f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Quarters(4);
    // Each loop spans two frames. The update comes before the step when a frame ends a loop, and
    // the final frame adds completion and kill in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                               "complete", "kill"}));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndTimeScaleIsPerTween) {
    float scaled = 0, unscaled = 0, fast = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUnscaledTime();
    // A scale of 0 freezes game time while frames still pass, so only the unscaled tween moves.
    Time::set_timeScale(0);
    Quarters(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::set_timeScale(1);
    Linear(fast, 1, 1).SetTimeScale(2);
    Quarters(2);
    // The scaled tween has seen only these last two frames, the unscaled one all four, and the
    // fast one counts its 0.5 s double.
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_FLOAT_EQ(fast, 1);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    float x = 0;
    int starts = 0;
    // With auto-kill on, the tween would be gone after completing and Restart would have nothing
    // to act on.
    Tween t = Linear(x, 1, 1).SetAutoKill(false).OnStart([&] { ++starts; });
    Quarters(1);
    EXPECT_TRUE(t.Pause());
    EXPECT_FALSE(t.IsPlaying());
    Quarters(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Quarters(3);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // auto-kill off: stays for a restart
    EXPECT_TRUE(t.Restart());
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(x, 0);
    Quarters(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // A restart counts as a new start, so OnStart is raised again.
    EXPECT_EQ(starts, 2);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutCallbacks) {
    GameObject* go = GameObject::Create("Mover");
    bool called = false;
    Tween t = Tweens::LocalMove(go->transform(), {10, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { called = true; })
                  .OnKill([&] { called = true; });
    Quarters(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
    GameObject::Destroy(go);
    // Together with the two frames before, this is longer than the tween's 1 s, so a surviving
    // tween would have completed and set the flag.
    Quarters(4);  // the object is freed at the end of the first of these frames
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called);

    // Dying between frames, with a Complete asked afterwards.
    GameObject* other = GameObject::Create("Scaler");
    Tween s = Tweens::Scale(other->transform(), 2.f, 1);
    GameObject::DestroyImmediate(other);
    // The target is already gone and no frame has run since, so Complete itself has to notice it,
    // refuse and drop the tween.
    EXPECT_FALSE(s.Complete());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillByTargetAndById) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float x = 0, y = 0;
    Tween ta1 = Tweens::Scale(a->transform(), 2.f, 1);
    // This tween animates a plain float. SetTarget alone ties it to the transform, so killing by
    // target finds it as well.
    Tween ta2 = Linear(x, 1, 1).SetTarget(a->transform());
    Tween tb = Tweens::Scale(b->transform(), 2.f, 1);
    Linear(y, 1, 1).SetId("popup");
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    // The second argument completes the tween before killing it, which is why y reaches 1 without
    // a frame.
    EXPECT_EQ(Tweens::Kill("popup", true), 1);
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(Tweens::Kill("popup"), 0);
    // Kill takes either a target or an id, and the cast selects the target form. A null target
    // matches nothing.
    EXPECT_EQ(Tweens::Kill(static_cast<const Object*>(nullptr)), 0);
}

TEST_F(TweenTest, TypedTweens) {
    Color c{0, 0, 0, 1};
    Vector2 anchored{0, 0};
    GameObject* go = GameObject::Create("T");
    Tweens::ColorTo([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::AnchorPosY([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 8, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveX(go->transform(), 4, 1).SetEase(Ease::Linear);
    // The tween writes y only and keeps whatever x holds at that time, so this change made after
    // its creation must survive.
    anchored.x = 3;  // the other axis is left alone
    Quarters(2);
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_EQ(anchored, (Vector2{3, 4}));
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{2, 0, 0}));
}

TEST_F(TweenTest, TextCounterWritesEveryShownNumberEndingOnTheTarget) {
    std::vector<std::string> shown;
    Tweens::TextCounter(10, 0, 10, [&](const std::string& s) { shown.push_back(s); }).SetEase(Ease::Linear);
    rt->Frames(40, 0.25f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "10");
    EXPECT_EQ(shown.back(), "0");
    // Half of the 10 s has passed, so the count from 10 down to 0 stands at 5.
    EXPECT_EQ(shown[19], "5");  // 5 s in
    std::vector<std::string> formatted;
    // The optional last argument turns each number into the text that is passed on.
    Tweens::TextCounter(0, 3, 0.5f, [&](const std::string& s) { formatted.push_back(s); },
                        [](int v) { return "+" + std::to_string(v); });
    Quarters(2);
    EXPECT_EQ(formatted.back(), "+3");
}

TEST_F(TweenTest, PunchSwingsAndComesBack) {
    GameObject* go = GameObject::Create("Button");
    float widest = 1, narrowest = 1;
    // The extremes fall between frames of interest, so they are collected in OnUpdate instead of
    // being read after the run.
    Tweens::PunchScale(go->transform(), {0.2f, 0.2f, 0.2f}, 0.6f, 10, 1).OnUpdate([&] {
        float s = go->transform()->localScale().x;
        widest = std::max(widest, s);
        narrowest = std::min(narrowest, s);
    });
    // Sixty frames of 0.01 s cover the 0.6 s punch. Quarter-second frames would step over its
    // swings.
    rt->Frames(60, 1.f / 100);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
    EXPECT_GT(widest, 1.15f);
    EXPECT_LE(widest, 1.2f);
    EXPECT_LT(narrowest, 0.9f);  // elasticity 1 swings back as far
}

TEST_F(TweenTest, ReentrantCallbacksAreSafe) {
    float x = 0, y = 0;
    int kills = 0;
    // Declared before it is assigned because the callback captures it by reference and kills the
    // tween through it.
    Tween self;
    self = Linear(x, 1, 1).OnUpdate([&] { self.Kill(); }).OnKill([&] { ++kills; });
    // A callback that replaces itself and starts a follow-up tween.
    Tween chain = Linear(y, 1, 0.25f);
    chain.OnComplete([&] {
        // Replaces the callback that is running now. Its captures have to stay alive until it
        // returns, since the next line still uses them.
        chain.OnComplete([] {});
        Linear(y, 0, 0.25f);
    });
    Quarters(1);
    EXPECT_EQ(kills, 1);
    // The kill came from the first update, after the value for 0.25 s had been written, and that
    // value stays.
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 1);
    Quarters(1);
    EXPECT_FLOAT_EQ(y, 0);  // the follow-up started on the next frame
}

TEST_F(TweenTest, FailingCallbacksAndSettersAreLoggedAndAbsorbed) {
    float x = 0;
    Linear(x, 1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    // The setter fails on the first write. Unlike a throwing OnUpdate, which is only logged, this
    // ends the tween.
    Tween broken = Tweens::To<float>([] { return 0.f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1);
    Quarters(4);
    EXPECT_FLOAT_EQ(x, 1);  // the throwing update did not stop the tween
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Exception, "boom"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Exception, "bad setter"));
    Tween missing = Tweens::To<float>(nullptr, [](float) {}, 1, 1);
    // A tween without a getter is never started: the caller gets an inactive handle and an error
    // in the log.
    EXPECT_FALSE(missing.IsActive());
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "needs a getter and a setter"));
}

TEST_F(TweenTest, EmptyAndStaleHandlesAreHarmless) {
    Tween none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.Kill(true));
    // Chained settings on an empty handle do nothing, so callers need no check before configuring.
    none.SetDelay(1).SetLoops(3).OnComplete([] {});

    float x = 0;
    Tween done = Linear(x, 1, 0.25f);
    Quarters(1);
    // The pooled slot is reused by the next tween; the old handle must not reach it.
    Tween next = Linear(x, 5, 1);
    // The slot now belongs to next, so killing through the old handle returns false and leaves
    // next running.
    EXPECT_FALSE(done.IsActive());
    EXPECT_FALSE(done.Kill());
    EXPECT_TRUE(next.IsActive());

    // A handle from an earlier runtime names nothing in this one, even where slot and reuse
    // count match.
    TweenId old = done.id();
    // The old runtime is torn down first. Assigning directly would build the new one while the old
    // one was still alive.
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    Tween fresh = Tweens::To<float>([] { return 0.f; }, [](float) {}, 1, 1);
    EXPECT_EQ(fresh.id().index, old.index);
    EXPECT_EQ(fresh.id().generation, old.generation);
    // Index and generation are both equal here, so the handle has to be told apart by the runtime
    // it came from.
    EXPECT_FALSE(Tween(old).IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, CapacityIsReservedAndGrowsWithAWarning) {
    Tweens::SetCapacity(1200, 500);
    auto& m = TweenManager::Instance();
    EXPECT_EQ(m.TweenCapacity(), 1200);
    EXPECT_EQ(m.SequenceCapacity(), 500);
    // Sized in full up front because the tweens keep references to the elements, which a later
    // reallocation would invalidate.
    std::vector<float> values(1201, 0.f);
    // One tween more than the 1200 reserved, so the last creation goes past the capacity.
    for (auto& v : values) Tweens::To<float>([&v] { return v; }, [&v](float n) { v = n; }, 1, 1);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "capacity of '1200' tweens reached"));
    EXPECT_EQ(m.ActiveCount(), 1201);
    Quarters(4);
    // The last element belongs to the tween that forced the growth, and it runs to its end like
    // the others.
    EXPECT_FLOAT_EQ(values.back(), 1);
    EXPECT_EQ(m.ActiveCount(), 0);
}

}  // namespace
