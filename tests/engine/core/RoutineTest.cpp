// Routines: waits, nesting, stopping and failures.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::RuntimeTest;

namespace {

using Journal = std::vector<std::string>;

// Reads the current runtime's counter, so it needs a live runtime. Its values go into the journals
// to show in which frame a step ran.
uint64_t Frame() { return engine::Runtime::Current().TimeData().frameCount; }

// Routines take what they touch by pointer: a coroutine outlives the expression that made it.
Routine Steps(Journal* j, int frames) {
    j->push_back("begin");
    for (int i = 0; i < frames; ++i) {
        // With frames = 2 the journal gets "begin" in the start call, "step 1" in the first frame,
        // and "step 2" and "end" together in the second, as no wait follows the last step.
        co_await engine::NextFrame();
        j->push_back("step " + std::to_string(i + 1));
    }
    j->push_back("end");
}

// The flag is written through the pointer when the wait is over, so it has to outlive the routine.
Routine Seconds(bool* done, double s) {
    co_await engine::WaitForSeconds(s);
    *done = true;
}

Routine Realtime(bool* done, double s) {
    co_await engine::WaitForSecondsRealtime(s);
    *done = true;
}

// Has no behaviour of its own; it serves as an owner for routines.
class Host : public Component {};

class RoutineTest : public RuntimeTest {
protected:
    engine::RoutineScheduler& Scheduler() { return rt->runtime().Routines(); }
    Host* MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
    Journal journal;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    auto h = MakeHost()->StartCoroutine(Steps(&journal, 2));
    EXPECT_EQ(journal, (Journal{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    rt->Frames(1);
    EXPECT_EQ(journal, (Journal{"begin", "step 1"}));
    rt->Frames(1);
    EXPECT_EQ(journal, (Journal{"begin", "step 1", "step 2", "end"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitsEndsInsideTheStartCall) {
    // With zero frames the loop never reaches its wait, so the routine is finished before a handle
    // to it is returned.
    auto h = MakeHost()->StartCoroutine(Steps(&journal, 0));
    EXPECT_EQ(journal, (Journal{"begin", "end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitForSecondsFollowsTimeScale) {
    const float dt = 0.25f;
    engine::Time::set_timeScale(0.5f);
    bool done = false;
    MakeHost()->StartCoroutine(Seconds(&done, 1.0));
    // Each frame adds 0.25 * 0.5 = 0.125 s of game time, so seven give 0.875 and the eighth
    // reaches exactly 1.0. These steps are exact in binary, so rounding can't shift the result by
    // a frame.
    rt->Frames(7, dt);  // 0.875 s of game time
    EXPECT_FALSE(done);
    rt->Frames(1, dt);
    EXPECT_TRUE(done);

    engine::Time::set_timeScale(0.f);
    bool frozen = false;
    MakeHost()->StartCoroutine(Seconds(&frozen, 0.5));
    // Forty frames are 10 s of real time but no game time at all, so the half second never starts
    // to run down.
    rt->Frames(40, dt);
    EXPECT_FALSE(frozen);
    engine::Time::set_timeScale(1.f);
    // At full scale two frames of 0.25 s make up the 0.5 s that was still outstanding.
    rt->Frames(2, dt);
    EXPECT_TRUE(frozen);
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTimeScale) {
    engine::Time::set_timeScale(0.f);
    bool done = false;
    MakeHost()->StartCoroutine(Realtime(&done, 1.0));
    // Three frames make 0.75 s of real time and the fourth reaches 1.0, although game time stands
    // still.
    rt->Frames(3, 0.25f);
    EXPECT_FALSE(done);
    rt->Frames(1, 0.25f);
    EXPECT_TRUE(done);
}

// Starts its routines from Update, in the middle of a frame.
class UpdateStarter : public Component {
public:
    // Notes the frame and time before starting the routine, as the reference for both waits. The
    // flag keeps later frames from starting another probe.
    void Update() override {
        if (started) return;
        started = true;
        startFrame = Frame();
        startTime = engine::Time::time();
        StartCoroutine(Probe(this));
    }
    // Writes its results through the pointer to the component. As that component also owns the
    // routine, its destruction stops the routine before it could write to freed memory.
    static Routine Probe(UpdateStarter* self) {
        co_await engine::NextFrame();
        self->nextFrame = Frame();
        co_await engine::WaitForSeconds(0.5);
        self->afterHalfSecond = engine::Time::time();
    }
    bool started = false;
    uint64_t startFrame = 0, nextFrame = 0;
    double startTime = 0, afterHalfSecond = 0;
};

TEST_F(RoutineTest, WaitsStartedInUpdateCountFromTheCurrentFrame) {
    auto* s = GameObject::Create("S")->AddComponent<UpdateStarter>();
    rt->Frames(10, 0.125f);
    EXPECT_EQ(s->nextFrame, s->startFrame + 1);
    // NextFrame takes one frame of 0.125 s and the wait then takes four more, so the probe ends
    // 0.625 s after its start. A wait that began counting a frame late would end at 0.75. Ten
    // frames leave room for either.
    EXPECT_DOUBLE_EQ(s->afterHalfSecond, s->startTime + 0.125 + 0.5);
}

Routine Until(Journal* j, const bool* flag) {
    // The lambda copies the pointer, not the value, so each check reads the caller's flag as it is
    // at that moment.
    co_await engine::WaitUntil([flag] { return *flag; });
    j->push_back("until");
    co_await engine::WaitWhile([flag] { return *flag; });
    j->push_back("while");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhile) {
    bool flag = false;
    MakeHost()->StartCoroutine(Until(&journal, &flag));
    rt->Frames(3);
    EXPECT_TRUE(journal.empty());
    flag = true;
    // In this one frame the routine leaves the first wait and stops at the second, which holds for
    // as long as the flag stays true.
    rt->Frames(1);
    EXPECT_EQ(journal, (Journal{"until"}));
    rt->Frames(3);
    EXPECT_EQ(journal, (Journal{"until"}));
    flag = false;
    rt->Frames(1);
    EXPECT_EQ(journal, (Journal{"until", "while"}));
}

// The shared pointer is taken by value, so the routine keeps the operation alive while it waits.
Routine WaitOp(Journal* j, engine::AsyncOperationPtr op) {
    co_await engine::Wait(op);
    j->push_back(op->isDone() ? "op done" : "op not done");
}

TEST_F(RoutineTest, WaitOnAnAsyncOperation) {
    auto op = std::make_shared<engine::AsyncOperation>();
    MakeHost()->StartCoroutine(WaitOp(&journal, op));
    rt->Frames(5);
    EXPECT_TRUE(journal.empty());
    // Completing the operation does not resume the routine by itself; that happens in the next
    // frame.
    op->Complete();
    rt->Frames(1);
    EXPECT_EQ(journal, (Journal{"op done"}));

    // A scene load, and an operation that is done already (resumes on the next frame).
    rt->runtime().Scenes().RegisterScene("S", [](engine::Scene&) {});
    journal.clear();
    MakeHost()->StartCoroutine(WaitOp(&journal, rt->runtime().Scenes().LoadSceneAsync("S")));
    MakeHost("Keep")->StartCoroutine(WaitOp(&journal, op));
    EXPECT_TRUE(journal.empty());
    rt->Frames(1);
    // The single entry comes from the operation that was done already. Even that one waited for a
    // frame, as the journal was still empty after the start calls.
    EXPECT_EQ(journal, (Journal{"op done"}));
    journal.clear();
    // The first host lived in the scene that the load replaced, so its routine ended with it.
    rt->Frames(10);
    EXPECT_TRUE(journal.empty());

    // Started without an owner, so the scene change it waits for can't stop it. The limit of 20
    // frames keeps a load that never finishes from hanging the test.
    Scheduler().Start(WaitOp(&journal, rt->runtime().Scenes().LoadSceneAsync("S")), nullptr);
    ASSERT_TRUE(rt->RunUntil([&] { return !journal.empty(); }, 20));
    EXPECT_EQ(journal, (Journal{"op done"}));
}

Routine Child(Journal* j, int frames) {
    j->push_back("child begin");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    j->push_back("child end @" + std::to_string(Frame()));
}

Routine Parent(Journal* j, int childFrames) {
    j->push_back("parent begin");
    co_await Child(j, childFrames);
    j->push_back("parent resumed @" + std::to_string(Frame()));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    MakeHost()->StartCoroutine(Parent(&journal, 2));
    EXPECT_EQ(journal, (Journal{"parent begin", "child begin"}));
    rt->Frames(3);
    // The child's two waits end in frame 2 and the parent resumes in that same frame, not one
    // later. The third frame adds nothing.
    EXPECT_EQ(journal, (Journal{"parent begin", "child begin", "child end @2", "parent resumed @2"}));

    // A child that never waits lets the parent go on at once.
    journal.clear();
    MakeHost()->StartCoroutine(Parent(&journal, 0));
    // Three frames have run, so the counter stands at 3, and both entries are made inside the
    // start call.
    EXPECT_EQ(journal, (Journal{"parent begin", "child begin", "child end @3", "parent resumed @3"}));
}

TEST_F(RoutineTest, StoppedByHandleNeverResumes) {
    auto* host = MakeHost();
    auto h = host->StartCoroutine(Steps(&journal, 5));
    rt->Frames(1);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    rt->Frames(5);
    EXPECT_EQ(journal, (Journal{"begin", "step 1"}));
    h.Stop();  // twice is harmless

    // Stopping a parent stops the routine it is waiting on.
    journal.clear();
    // The child needs three frames and is stopped after one. The count of zero below shows that it
    // does not stay behind in the scheduler without its parent.
    auto p = host->StartCoroutine(Parent(&journal, 3));
    rt->Frames(1);
    host->StopCoroutine(p);
    rt->Frames(5);
    EXPECT_EQ(journal, (Journal{"parent begin", "child begin"}));
    EXPECT_EQ(Scheduler().RunningCount(), 0u);

    // Through the scheduler, for routines without an owner.
    journal.clear();
    auto free = Scheduler().Start(Steps(&journal, 3), nullptr);
    // Covers the routines this host owns. The ownerless one is not among them, which "step 1" in
    // the next frame confirms.
    host->StopAllCoroutines();
    rt->Frames(1);
    Scheduler().Stop(free);
    rt->Frames(3);
    EXPECT_EQ(journal, (Journal{"begin", "step 1"}));
}

// Stops its own routine from inside it.
Routine SelfStop(Journal* j, RoutineHandle* self) {
    j->push_back("before");
    co_await engine::NextFrame();
    // Stopping does not unwind a routine that is running: its code goes on to the next co_await
    // and is not resumed after that.
    self->Stop();
    j->push_back("after stop, same step");
    co_await engine::NextFrame();
    j->push_back("never");
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    RoutineHandle h;
    // The handle is assigned after the first step has already run inside StartCoroutine. The
    // routine therefore waits a frame before using the pointer; in its first step it would still
    // find the empty handle.
    h = MakeHost()->StartCoroutine(SelfStop(&journal, &h));
    rt->Frames(3);
    EXPECT_EQ(journal, (Journal{"before", "after stop, same step"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDestroyed) {
    auto* host = MakeHost();
    auto h = host->StartCoroutine(Steps(&journal, 5));
    // A routine that is waiting on a child is included, so the count of zero must cover nested
    // routines as well.
    host->StartCoroutine(Parent(&journal, 5));
    rt->Frames(1);
    GameObject::Destroy(host->gameObject());
    rt->Frames(1);  // the frame of the destroy still runs its routines
    // Drops what the frame of the destroy wrote, leaving just entries made after the owner was
    // gone.
    journal.clear();
    rt->Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Scheduler().RunningCount(), 0u);

    // Destroying only the component stops its routines too.
    auto* other = MakeHost();
    other->StartCoroutine(Steps(&journal, 5));
    GameObject::DestroyImmediate(other);
    journal.clear();
    rt->Frames(3);
    EXPECT_TRUE(journal.empty());
}

// The flag picks where the failure happens: inside the start call, or in a later frame while the
// scheduler is resuming routines.
Routine Throws(Journal* j, bool atOnce) {
    j->push_back("thrower begin");
    if (atOnce) throw std::runtime_error("first step failed");
    co_await engine::NextFrame();
    throw std::runtime_error("later step failed");
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndTheFrameLoopGoesOn) {
    auto* host = MakeHost();
    // The exception does not reach the caller of StartCoroutine, which still gets a handle, to a
    // routine that has already ended.
    auto now = host->StartCoroutine(Throws(&journal, true));
    EXPECT_FALSE(now.IsRunning());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "first step failed"));

    auto later = host->StartCoroutine(Throws(&journal, false));
    // Started after the routine that will fail. Its three steps fit into the four frames, so "end"
    // as the last entry shows that the failure did not hold up other routines.
    host->StartCoroutine(Steps(&journal, 3));
    rt->Frames(4);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "later step failed"));
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(journal.back(), "end");

    // A failing child ends; the parent goes on.
    journal.clear();
    // The lambda captures nothing and takes the journal as a parameter, because a coroutine's
    // captures live in the closure and not in its own frame.
    auto parent = [](Journal* j) -> Routine {
        co_await Throws(j, false);
        j->push_back("parent after failed child");
    };
    host->StartCoroutine(parent(&journal));
    // The child throws in the first of these frames. The exception is not passed on through
    // co_await, so the parent continues as if the child had ended normally.
    rt->Frames(2);
    EXPECT_EQ(journal, (Journal{"thrower begin", "parent after failed child"}));
}

TEST_F(RoutineTest, RoutineWithoutOwnerOutlivesSceneLoads) {
    auto& scenes = rt->runtime().Scenes();
    scenes.RegisterScene("S", [](engine::Scene&) {});
    auto h = Scheduler().Start(Steps(&journal, 4), nullptr);
    auto owned = MakeHost()->StartCoroutine(Steps(&journal, 4));
    scenes.LoadScene("S");
    rt->Frames(5);
    EXPECT_TRUE(owned.State()->stopped);
    // Both routines write to the same journal, so one "end" means that the ownerless one finished
    // and the owned one did not. Four steps in five frames leave one to spare.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 1);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
