#pragma once
// An animator state machine as data: parameters, states with lengths, events and property curves,
// and instant transitions (from one state or from any state) on parameter conditions and exit
// times. Built in code or read from JSON:
//
//   { "name": "Coins", "defaultState": "Idle",
//     "parameters": [ { "name": "go", "type": "Trigger" }, { "name": "open", "type": "Bool", "default": true } ],
//     "states": [ { "name": "Idle", "length": 1, "loop": true },
//                 { "name": "Play", "length": 0.5, "speed": 1,
//                   "events": [ { "time": 1, "function": "Invoke", "string": "finish" } ],
//                   "curves": [ { "property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]] } ] } ],
//     "transitions": [ { "from": "*", "to": "Play", "conditions": [ { "parameter": "go", "mode": "If" } ] },
//                      { "from": "Play", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }
//
// A "from" of "*" (or none) is any state. Curve keys are [time, value] (straight segments) or
// [time, value, inTangent, outTangent], over the state's normalised time.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/EnumNames.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits for the source's normalised time to reach it; in a
    // looping state an exit time below 1 is met once every loop, at that fraction.
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;                  // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorPropertyCurve {
    std::string property;  // a name the view binds with Animator::BindProperty
    AnimationCurve curve;  // over normalised time 0..1
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one play at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorPropertyCurve> curves;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    int StateIndex(std::string_view state) const;
    // The state whose name hashes to `hash` (StringToHash), or -1.
    int StateIndexByHash(int hash) const;
    // A state name's number: the same name always gives the same number, on every run.
    static int StringToHash(std::string_view name);
    int ParameterIndex(std::string_view parameter) const;
    // The first problem found, or empty when the controller is sound.
    std::string Validate() const;

    // Null with `error` set when the document is malformed or the controller unsound.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    static std::optional<AnimatorController> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine

ENGINE_ENUM(engine::AnimatorParameterType, Float, Int, Bool, Trigger)
ENGINE_ENUM(engine::AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)
