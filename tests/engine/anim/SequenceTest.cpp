/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and plays, loops,
 * jumps and kills them as a unit. Tests build a sequence by chaining, step the clock with
 * Quarters, and compare the animated floats or transforms with values worked out from the elapsed
 * time. Where order matters, Mark records each callback together with its frame number in the
 * shared marks list. A sequence must be fully built before its first frame, because additions are
 * refused once it has started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class SequenceTest : public testing_support::RuntimeTest {
protected:
    void Quarters(int n) { rt->Frames(n, 0.25f); }

    // The accessors hold a reference to the caller's float, so it has to outlive the tween. Linear
    // easing makes the expected value a plain fraction of the elapsed time.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Records "<what>@<frame>".
    std::function<void()> Mark(const std::string& what) {
        // The text is captured by copy because the callback runs long after Mark has returned. The
        // frame number is read when the callback fires, not when it is made.
        return [this, what] { marks.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
    std::vector<std::string> marks;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 1).OnStart(Mark("a.start")).OnComplete(Mark("a.done")))
        .Append(Linear(b, 1, 1).OnStart(Mark("b.start")).OnComplete(Mark("b.done")))
        .Join(Linear(c, 1, 0.5f).OnStart(Mark("c.start")).OnComplete(Mark("c.done")))
        .Insert(0.25f, Linear(d, 1, 0.25f).OnStart(Mark("d.start")).OnComplete(Mark("d.done")))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("callback"))
        .OnComplete(Mark("sequence.done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // Two frames more than the 2.5 s need, so anything firing after the end would show up in the
    // marks.
    Quarters(12);
    // Frames of 0.25 s: frame k ends at k / 4 seconds.
    EXPECT_EQ(marks, (std::vector<std::string>{"a.start@1", "d.start@1", "d.done@2", "a.done@4", "b.start@4",
                                               "c.start@4", "c.done@6", "b.done@8", "callback@10",
                                               "sequence.done@10"}));
    EXPECT_FLOAT_EQ(a + b + c + d, 4);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything) {
    float a = 0;
    Sequence s = Tweens::NewSequence();
    // Prepending last moves what is already there: the tween now runs from 0.5 to 1.5 s and the
    // callback goes from 1 s to 1.5 s, the end of frame 6.
    s.Append(Linear(a, 1, 1)).AppendCallback(Mark("end")).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0);
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Quarters(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"end@6"}));
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
    GameObject* go = GameObject::Create("Popup");
    Transform* t = go->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 3, 1).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2.f, 1).SetEase(Ease::Linear));
    Quarters(2);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
    // The joined scale tween begins at 1 s with its partner, so at 0.5 s it has not touched the
    // scale.
    EXPECT_FLOAT_EQ(t->localScale().x, 1);
    Quarters(4);
    // At 1.5 s the second move is half-way from 1 to 3. Had it taken its start value while the
    // sequence was being built, it would run from 0 and give 1.5.
    EXPECT_FLOAT_EQ(t->localPosition().x, 2);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3);
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    // Restart: every loop starts over, nested callbacks run each loop.
    float x = 0;
    int nestedDone = 0, callbacks = 0, steps = 0;
    Sequence restart = Tweens::NewSequence();
    restart.Append(Linear(x, 1, 1).OnComplete([&] { ++nestedDone; }))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    Quarters(5);
    // At 1.25 s the second loop is a quarter of the way in, again counting from 0.
    EXPECT_FLOAT_EQ(x, 0.25f);
    Quarters(7);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(nestedDone, 3);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(restart.IsActive());

    // Yoyo: the second loop plays the timeline backwards, stepping over the callback again.
    float y = 0;
    int marksHit = 0;
    Sequence yoyo = Tweens::NewSequence();
    // One pass takes 2 s: up to 1, the callback, then up to 3. The way back crosses the callback
    // from the other side, which is why marksHit ends at 2.
    yoyo.Append(Linear(y, 1, 1)).AppendCallback([&] { ++marksHit; }).Append(Linear(y, 3, 1)).SetLoops(2, LoopType::Yoyo);
    Quarters(6);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_EQ(marksHit, 1);
    Quarters(4);  // 2.5 s: half a second back
    EXPECT_FLOAT_EQ(y, 2);
    Quarters(4);  // 3.5 s: back in the first tween
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(marksHit, 2);
    Quarters(2);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        marks.clear();
        float a = 0, b = 0;
        Sequence s = Tweens::NewSequence();
        Tween first = Linear(a, 1, 1).OnKill(Mark("first.kill"));
        s.Append(first)
            .AppendCallback(Mark("callback"))
            .Append(Linear(b, 1, 1).OnComplete(Mark("second.done")))
            .OnComplete(Mark("done"))
            .OnKill(Mark("kill"));
        Quarters(2);
        // Kill runs between frames, so its callbacks carry the number of the last frame. The
        // number differs between the two passes because the clock keeps running, so it is computed
        // here.
        const std::string f = "@" + std::to_string(Time::frameCount());
        EXPECT_TRUE(s.Kill(complete));
        EXPECT_FALSE(first.IsActive());  // nested tweens die with their sequence
        if (complete) {
            EXPECT_FLOAT_EQ(a, 1);
            EXPECT_FLOAT_EQ(b, 1);
            // Completing first plays the rest of the timeline in order, then raises the sequence's
            // own completion. The kill callbacks come last, nested tween before sequence.
            EXPECT_EQ(marks, (std::vector<std::string>{"callback" + f, "second.done" + f, "done" + f,
                                                       "first.kill" + f, "kill" + f}));
        } else {
            EXPECT_FLOAT_EQ(a, 0.5f);
            EXPECT_FLOAT_EQ(b, 0);
            EXPECT_EQ(marks, (std::vector<std::string>{"first.kill" + f, "kill" + f}));
        }
        // Two more seconds would be enough for the second tween to finish if anything had survived
        // the kill.
        Quarters(8);
        EXPECT_FLOAT_EQ(b, complete ? 1.f : 0.f);
    }
}

TEST_F(SequenceTest, NestedSequencesAndTweensAnswerToTheirSequenceOnly) {
    float a = 0, b = 0;
    Sequence inner = Tweens::NewSequence();
    Tween t = Linear(a, 1, 0.5f);
    inner.Append(t).Append(Linear(b, 1, 0.5f));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.5f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    // A nested tween or sequence refuses direct control: the call returns false, logs a warning
    // and changes nothing.
    EXPECT_FALSE(t.Kill());
    EXPECT_FALSE(inner.Pause());
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "controlled by its sequence"));
    EXPECT_TRUE(t.IsActive());
    Quarters(3);
    // At 0.75 s the outer interval of 0.5 s is over and t is 0.25 s into its 0.5 s.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
    outer.Pause();
    // The nested tween reports the state of the outermost sequence, two levels up.
    EXPECT_FALSE(t.IsPlaying());
    outer.Play();
    Quarters(3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatStartedAndSequencesThatRun) {
    float a = 0, b = 0;
    Tween running = Linear(a, 1, 1);
    // One frame is enough to start the tween, which bars it from being added to a sequence.
    Quarters(1);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "has started or belongs to a sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    s.AppendInterval(1);
    Quarters(1);
    // The earlier refusal also contains the words "belongs to a sequence". Left in the log, it
    // would satisfy the last message check without the self-append being refused.
    rt->logs().Clear();
    s.Append(Linear(b, 1, 1));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "a sequence that has started"));
    s.Append(s);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "a sequence that has started"));
    Sequence fresh = Tweens::NewSequence();
    fresh.Append(fresh);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "belongs to a sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(SequenceTest, NestedTargetDestroyedKillsTheSequenceSilently) {
    GameObject* go = GameObject::Create("Card");
    bool called = false;
    float x = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 1, 0.5f)).Append(Tweens::LocalMoveY(go->transform(), 5, 1)).OnComplete([&] { called = true; });
    s.OnKill([&] { called = true; });
    // At 0.75 s the float tween is done and the move on the card is running, so the destroyed
    // target belongs to the active part.
    Quarters(3);
    GameObject::Destroy(go);
    // This brings the clock to 1.75 s, past the sequence's 1.5 s, so a sequence that had lived on
    // would have completed by now.
    Quarters(4);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(called);
}

// The whole-screen fade: a fade-in whose completion starts the fade-out, which first jumps the
// running sequence (the very one completing) to its end.
TEST_F(SequenceTest, CompletingTheRunningSequenceFromItsOwnCompletion) {
    float alpha = 0;
    Sequence running;
    double calledAt = -1;
    auto fadeOut = [&](float length, std::function<void()> cb) {
        // When called from fadeIn's completion, this completes a sequence that is already
        // completing. It must not raise that completion a second time, or fadeOut would call
        // itself again.
        running.Complete();
        running = Tweens::NewSequence();
        running.AppendInterval(0).Append(Linear(alpha, 0, length)).OnComplete([&, cb] {
            cb();
        });
    };
    auto fadeIn = [&](float length, std::function<void()> cb) {
        running.Kill();
        running = Tweens::NewSequence();
        // length and cb are copied because they are parameters of a call that has returned by the
        // time the completion runs. The remaining captures are locals of the test and live long
        // enough.
        running.Append(Linear(alpha, 1, length)).OnComplete([&, length, cb] { fadeOut(length, cb); });
    };
    fadeIn(0.5f, [&] { calledAt = Time::time(); });
    Quarters(2);
    EXPECT_FLOAT_EQ(alpha, 1);
    // The fade-out was created during the second frame but has not advanced yet, so alpha is still
    // 1 and the final callback is still to come.
    EXPECT_LT(calledAt, 0);
    Quarters(1);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Quarters(1);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_DOUBLE_EQ(calledAt, 1.0);

    // A fade-in during a running fade-out carries on from the partly transparent value.
    fadeOut(1, [] {});
    // The fade-out reads its start value on its first frame, so setting alpha after the call still
    // makes it run from 1.
    alpha = 1;
    Quarters(2);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    fadeIn(1, [] {});
    Quarters(2);
    // The new fade-in starts at 0.5 and covers half of the remaining way in 0.5 s: 0.5 + 0.5 x
    // 0.5.
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

TEST_F(SequenceTest, GotoJumpsIntoAnEndlessLoopPausedOrPlaying) {
    float a = 0;
    int loopsDone = 0;
    Sequence s = Tweens::NewSequence();
    // Resets the value at the head of the loop, so it reads 0 through the interval until the tween
    // starts.
    s.AppendCallback([&] { a = 0; })
        .AppendInterval(1)
        .Append(Linear(a, 1, 1))
        .SetLoops(-1)
        .OnStepComplete([&] { ++loopsDone; });
    s.Pause();

    // 3.5 s into a 2 s loop: the second loop, half-way through its tween.
    EXPECT_TRUE(s.Goto(3.5f));
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(loopsDone, 1);
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0.5f);  // stays paused

    EXPECT_TRUE(s.Goto(0.5f, true));
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(loopsDone, 1);  // a jump starts over
    // One second on from 0.5 s is 1.5 s, half-way through the tween, which shows that the second
    // argument set the paused sequence playing.
    Quarters(4);
    EXPECT_FLOAT_EQ(a, 0.5f);

    // A finished sequence that kills itself is gone after the jump.
    float b = 0;
    Sequence once = Tweens::NewSequence();
    once.Append(Linear(b, 1, 1));
    // A target beyond the 1 s length lands on the end and completes the sequence.
    EXPECT_TRUE(once.Goto(3));
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(once.IsActive());
    EXPECT_FALSE(Sequence().Goto(1));
}

}  // namespace
