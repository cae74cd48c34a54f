/*
 * Runs an animator in quarter-second frames and checks the state it is in, the events it delivers
 * and the values it writes to bound properties. The fixture parses a controller from JSON and puts
 * the animator and a recording receiver on one object, so delivered events can be compared as
 * text. Setting a parameter changes no state by itself: the transition it allows is taken when a
 * frame runs, whereas Play switches the state at once. Unsound controllers are also given to Parse
 * and SetController, and both must refuse them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventHandler.h"
#include "engine/core/GameObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Takes "Invoke" events as the views do; "finish" switches the animator off.
class Receiver : public Component, public IAnimationEventHandler {
public:
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // False means the event was not taken; one that nobody takes ends in the "has no receiver"
        // warning.
        if (e.functionName != "Invoke") return false;
        auto* animator = GetComponent<Animator>();
        received.push_back(e.stringParameter + "@" + std::to_string(animator->GetCurrentStateInfo().normalizedTime));
        if (e.stringParameter == "finish" && disableOnFinish) animator->set_enabled(false);
        return true;
    }
    std::vector<std::string> received;
    bool disableOnFinish = false;
};

// Idle and Play last one second, so a quarter-second frame moves their normalised time by 0.25.
// "*" lets "go" start Play from any state, while Open and Full have no transition of their own
// leading out.
const char* kWidgetController = R"({
  "name": "Widget",
  "defaultState": "Idle",
  "parameters": [ { "name": "go", "type": "Trigger" }, { "name": "open", "type": "Bool" },
                  { "name": "level", "type": "Int", "default": 2 }, { "name": "fill", "type": "Float" } ],
  "states": [
    { "name": "Idle", "length": 1, "loop": true,
      "events": [ { "time": 0.5, "function": "Invoke", "string": "tick" } ] },
    { "name": "Play", "length": 1,
      "events": [ { "time": 0, "function": "Invoke", "string": "begin" },
                  { "time": 1, "function": "Invoke", "string": "finish" } ],
      "curves": [ { "property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]] } ] },
    { "name": "Open", "length": 0.5 },
    { "name": "Full", "length": 0.5 }
  ],
  "transitions": [
    { "from": "*", "to": "Play", "conditions": [ { "parameter": "go", "mode": "If" } ] },
    { "from": "Play", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
    { "from": "Idle", "to": "Open", "conditions": [ { "parameter": "open", "mode": "If" },
                                                    { "parameter": "level", "mode": "Greater", "threshold": 2 } ] },
    { "from": "Idle", "to": "Full", "conditions": [ { "parameter": "fill", "mode": "Greater", "threshold": 0.99 } ] }
  ]
})";

class AnimatorTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::string error;
        auto controller = AnimatorController::Parse(kWidgetController, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointers set below unchecked.
        ASSERT_TRUE(controller) << error;
        go = GameObject::Create("Coins");
        animator = go->AddComponent<Animator>();
        receiver = go->AddComponent<Receiver>();
        animator->SetController(*controller);
    }
    // A quarter is exact in binary, so four frames add up to exactly 1 and the recorded times can
    // be compared as strings.
    void Quarters(int n) { rt->Frames(n, 0.25f); }
    // Empty when the animator has no controller.
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    GameObject* go = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsEvents) {
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->HasState("Play"));
    EXPECT_FALSE(animator->HasState("Missing"));
    Quarters(2);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"tick@0.500000"}));
    // Ten frames make 2.5 seconds, so "tick" comes at 0.5, 1.5 and 2.5, the last one in the final
    // frame.
    Quarters(8);  // two more loops
    EXPECT_EQ(receiver->received.size(), 3u);
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    // The normalised time of a looping state keeps its whole loops: 2.5 here, not 0.5.
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndExitTimeReturns) {
    animator->SetTrigger("go");
    // The frame that takes the transition also advances the new state, so Play already stands at
    // 0.25 afterwards.
    Quarters(1);
    EXPECT_EQ(State(), "Play");
    Quarters(4);
    // "begin" at the entry, "finish" at the end, then back to Idle by exit time.
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"begin@0.250000", "finish@1.000000"}));
    EXPECT_EQ(State(), "Idle");
    Quarters(8);
    EXPECT_EQ(State(), "Idle");  // the trigger did not fire twice
    animator->SetTrigger("go");
    // Reset before a frame has looked at it, the trigger leaves nothing for the transition to
    // consume.
    animator->ResetTrigger("go");
    Quarters(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnParameters) {
    animator->SetBool("open", true);
    Quarters(2);
    EXPECT_EQ(State(), "Idle");  // level 2 is not greater than 2
    // Both conditions of the transition must hold; "open" is still true, so raising the level past
    // 2 completes the pair.
    animator->SetInteger("level", 3);
    Quarters(1);
    EXPECT_EQ(State(), "Open");
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("level"), 3);

    // Open has no transition back, so Play returns to Idle directly. "open" has to be cleared as
    // well: with the level still 3, the next frame could go to Open again instead of testing
    // "fill".
    animator->Play("Idle");
    animator->SetBool("open", false);
    animator->SetFloat("fill", 0.5f);
    Quarters(1);
    EXPECT_EQ(State(), "Idle");
    // 0.5 stayed below the threshold of 0.99; 1 passes it.
    animator->SetFloat("fill", 1);
    Quarters(1);
    EXPECT_EQ(State(), "Full");
}

TEST_F(AnimatorTest, PlayEntersAtANormalisedTime) {
    animator->Play("Play", 0.5f);
    // No frame has run yet: Play takes effect within the call.
    EXPECT_EQ(State(), "Play");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    // From 0.5 two quarters reach 1. That same frame delivers "finish" and then leaves by exit
    // time, which is why the state is Idle below although the call for "Nowhere" changes nothing.
    Quarters(2);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"finish@1.000000"}));  // "begin" was skipped
    // Cleared so that the warning found below can only come from the next call.
    rt->logs().Clear();
    animator->Play("Nowhere");
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "state 'Nowhere' could not be found"));
}

// Upgrade objects name their states by number: a name's hash is fixed, and plays the same state.
TEST_F(AnimatorTest, StatesAreFoundAndPlayedByTheirNamesHash) {
    const int play = AnimatorController::StringToHash("Play");
    // The second name is put together at run time, so the hash must depend on the characters and
    // not on the address of a literal.
    EXPECT_EQ(play, AnimatorController::StringToHash(std::string("Pl") + "ay"));
    EXPECT_NE(play, AnimatorController::StringToHash("Open"));
    EXPECT_TRUE(animator->HasState(play));
    EXPECT_FALSE(animator->HasState(AnimatorController::StringToHash("Nowhere")));
    animator->Play(play, 0.5f);
    EXPECT_EQ(State(), "Play");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
}

// The top-bar widgets: an event "finish" switches the animator off; showing the change again
// enables it and plays "Play" from its start.
TEST_F(AnimatorTest, DisabledAnimatorStandsStillUntilEnabledAndPlayedAgain) {
    receiver->disableOnFinish = true;
    animator->Play("Play", 0);
    // The fourth frame reaches 1 and delivers "finish", whose handler disables the animator; the
    // other two frames must pass without effect.
    Quarters(6);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(State(), "Play");  // switched off before the exit-time transition
    Quarters(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1);
    animator->set_enabled(true);
    // Starting again from 0 makes "begin" due once more, giving the third record after the first
    // run's "begin" and "finish".
    animator->Play("Play", 0);
    Quarters(2);
    EXPECT_EQ(receiver->received.size(), 3u);
    EXPECT_EQ(receiver->received[2], "begin@0.250000");
    // Switching off and on again must not leave the animator registered twice.
    EXPECT_EQ(AnimationSystem::Instance().AnimatorCount(), 1);
}

TEST_F(AnimatorTest, SpeedAndPropertyCurves) {
    float scale = 0;
    animator->BindProperty("scale", [&](float v) { scale = v; });
    animator->Play("Play");
    // A quarter of the way lies halfway between the keys [0, 1] and [0.5, 2], hence 1.5.
    Quarters(1);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    animator->speed = 2;
    // At double speed the frame adds 0.5, reaching 0.75, halfway between [0.5, 2] and [1, 1]: 1.5
    // again. The normalised time checked below tells the two positions apart.
    Quarters(1);
    EXPECT_FLOAT_EQ(scale, 1.5f);  // 0.75 of the way: on the way back down
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, BadCallsAreLoggedAndIgnored) {
    animator->SetBool("missing", true);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "parameter 'missing' does not exist on 'Coins'"));
    // "level" exists but is an Int, so the call is refused and the default of 2 stays.
    animator->SetBool("level", true);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "parameter 'level' on 'Coins' is a Int"));
    EXPECT_EQ(animator->GetInteger("level"), 2);

    // An event nobody takes.
    GameObject* bare = GameObject::Create("Bare");
    auto* lone = bare->AddComponent<Animator>();
    AnimatorController c;
    // Fields are filled by position, so a change to their order in the state or event type has to
    // be followed here. The event lies at 0.5, which two frames reach, and "Bare" has no handler
    // component.
    c.states.push_back({"Only", 1, false, 1, {{0.5f, "Ping", "", 0, 0}}, {}});
    lone->SetController(c);
    Quarters(2);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "event 'Ping' of 'Bare' has no receiver"));
}

TEST(AnimatorControllerTest, UnsoundDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment of the expected message, so the wording around it may change. A
    // document should hold just one fault, or another check could report first and hide the one
    // meant.
    const Case cases[] = {
        {R"([1, 2])", "not an object"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"length": 1}]})", "states[0].name is missing"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "states[0].length is not a number"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' appears twice"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "function": "f"}]}]})", "outside 0..1"},
        {R"({"parameters": [{"name": "p", "type": "Vector"}], "states": [{"name": "A"}]})", "'Vector' is not"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "hasExitTime": true}]})", "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})", "neither an exit time nor a condition"},
        {R"({"parameters": [{"name": "p", "type": "Float"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "If"}]}]})",
         "does not fit parameter 'p'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]})",
         "unknown parameter 'q'"},
        {R"({"states": [{"name": "A", "curves": [{"property": "x", "keys": [[0]]}]}]})", "is not [time, value]"},
        {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "default state 'Z'"},
        {R"({"states": [)", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.json, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(AnimatorTest, AnUnsoundControllerIsRefusedBySetController) {
    AnimatorController c;
    c.name = "Broken";
    c.states.push_back({"A", 1, false, 1, {}, {}});
    // The target names no state in this controller, which is what makes it unsound.
    c.transitions.push_back({"A", "Nowhere", {}, true, 1, 0, false});
    animator->SetController(c);
    // The sound controller from SetUp is not kept as a fallback: after a refusal the animator has
    // none.
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "controller 'Broken' on 'Coins' is unsound"));
    Quarters(1);  // and nothing breaks without one
    EXPECT_EQ(State(), "");
}

}  // namespace
