// One frame runs its passes in a fixed order; phase hooks may add and remove hooks while they run.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using engine::FramePhase;
using testing_support::RuntimeTest;

namespace {

using Journal = std::vector<std::string>;

// Components, a routine, a posted action and phase hooks all write to one journal, whose final
// order shows how a frame is laid out. Stepper covers the component callbacks and posts an action
// from Update. The second test edits the hook list from inside a running hook and adds one that
// throws.
class Stepper : public engine::Component {
public:
    explicit Stepper(Journal* j) : _j(j) {}
    void Start() override { _j->push_back("start"); }
    void Update() override {
        _j->push_back("update");
        engine::Runtime::Current().MainThread().Post([j = _j] { j->push_back("dispatch"); });
    }
    void LateUpdate() override { _j->push_back("late"); }
    Journal* _j;
};

engine::Routine Looper(Journal* j) {
    for (;;) {
        // Waiting comes first, so starting the routine writes nothing and its entry marks a resume
        // inside a frame.
        co_await engine::NextFrame();
        j->push_back("routine");
    }
}

using FrameOrderTest = RuntimeTest;

TEST_F(FrameOrderTest, PassesRunInTheDocumentedOrder) {
    Journal j;
    auto& runtime = rt->runtime();
    auto* s = engine::GameObject::Create("S")->AddComponent<Stepper>(&j);
    s->StartCoroutine(Looper(&j));
    // The hooks are registered out of phase order, so the expected journal shows that the phase
    // decides, not the order of registration.
    runtime.AddPhaseHook(FramePhase::Render, [&] { j.push_back("render"); });
    runtime.AddPhaseHook(FramePhase::EndOfFrame, [&] { j.push_back("end"); });
    runtime.AddPhaseHook(FramePhase::Animation, [&] { j.push_back("animation"); });
    runtime.AddPhaseHook(FramePhase::Input, [&] { j.push_back("input"); });
    rt->Frames(1);
    EXPECT_EQ(j, (Journal{"input", "start", "update", "routine", "dispatch", "late", "animation", "render", "end"}));
}

TEST_F(FrameOrderTest, HooksChangingHooksWhileTheyRun) {
    auto& runtime = rt->runtime();
    Journal j;
    // The ids are captured by reference because self gets its value only after its lambda has been
    // built.
    int victim = 0, self = 0;
    victim = runtime.AddPhaseHook(FramePhase::Animation, [&] { j.push_back("victim"); });
    self = runtime.AddPhaseHook(FramePhase::Input, [&] {
        j.push_back("once");
        // The lambda goes on using its captures after this call, so the running hook must stay
        // alive until it returns.
        runtime.RemovePhaseHook(self);  // removes itself while running
        // Animation comes later in the same frame, so the victim never runs.
        runtime.RemovePhaseHook(victim);
        runtime.AddPhaseHook(FramePhase::Input, [&] { j.push_back("added"); });
    });
    runtime.AddPhaseHook(FramePhase::Input, [] { throw std::runtime_error("hook failed"); });
    rt->Frames(3);
    EXPECT_EQ(j, (Journal{"once", "added", "added"}));  // the new hook starts with the next pass
    // It threw in each of the three frames, yet "added", registered behind it, still ran.
    EXPECT_EQ(rt->logs().Count("Runtime -> phase hook -> hook failed"), 3);
}

}  // namespace
