#pragma once
// Plays an AnimatorController on its object: one current state whose normalised time advances
// with the frame (scaled time x speed x the state's speed / its length), animation events at
// normalised times offered to the object's IAnimationEventHandler components, property curves
// applied through bound setters, and instant transitions. In a frame the animator first applies
// its curves, then runs the events passed, then takes at most one transition. A disabled animator
// keeps its state and stands still; parameters can still be set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // grows past 1: 2.25 is a quarter into the third play
    float length = 0;
    bool loop = false;
    float speed = 1;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public ClonableComponent<Animator> {
public:
    Animator() = default;
    // A copy plays the same controller from the same state; property bindings are not copied
    // (they point into the original's objects).
    Animator(const Animator& o);

    // An unsound controller is refused with an error line (the animator keeps none).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(AnimatorController controller);
    const AnimatorController* controller() const { return _controller.get(); }
    // A controller is set and the object is active.
    bool IsInitialized() const;

    float speed = 1;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    bool HasState(std::string_view name) const;
    // By the state name's hash (AnimatorController::StringToHash).
    bool HasState(int stateHash) const;
    // Enters `state` at `normalizedTime`; events at that time run on the next frame.
    void Play(std::string_view state, float normalizedTime = 0);
    void Play(int stateHash, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo() const;

    // The setter a state's curve for `property` drives (replaces an earlier one).
    void BindProperty(std::string property, std::function<void(float)> setter);

    // One frame of `deltaTime` seconds (the AnimationSystem calls this).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float offset;
        bool canTransitionToSelf;
    };
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    Value* FindParameter(std::string_view name, AnimatorParameterType type, const char* method);
    const Value* FindParameter(std::string_view name, AnimatorParameterType type, const char* method) const;
    void Enter(int state, double normalizedTime);
    bool RunEvents(double prev, double next, bool fresh);
    void SendEvent(const AnimationEvent& e);
    void ApplyCurves(double normalized);
    bool ConditionsHold(const Transition& t) const;
    bool ExitReached(const Transition& t, double prev, double next, bool fresh) const;
    void TakeTransitions(double prev, double next, bool fresh);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Transition> _transitions;
    std::vector<Value> _values;
    std::vector<std::vector<int>> _eventOrder;  // per state: its events by time
    std::vector<std::pair<std::string, std::function<void(float)>>> _bindings;
    int _state = -1;
    double _normalized = 0;
    bool _fresh = true;      // entered since the last frame: events at the entry time are due
    uint64_t _serial = 0;    // bumped on every state change
};

}  // namespace engine
