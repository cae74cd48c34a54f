/*
 * Runs a state machine over a shared, read-only controller. SetController checks the controller
 * and turns its names into indexes, so the per-frame code looks up states and parameters by
 * position. Each Advance moves the normalised time from prev to next, and curves, events and
 * transitions all work from that interval. Enter is the one way into a state. It marks the state
 * fresh and raises _serial, which lets a running event pass notice that a handler has changed the
 * state under it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/IAnimationEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Loops walked for events in one frame at most (a tiny state at a huge step).
constexpr long long kMaxLoopsPerFrame = 1000;
// Lower bound for the divisor in Advance, so a tiny positive length still gives a finite step.
constexpr double kMinLength = 1e-6;
}  // namespace

// Transitions and event orders hold indexes into the shared controller, not pointers into the
// original, so they can be copied as they are.
Animator::Animator(const Animator& o)
    : ClonableComponent<Animator>(o),
      speed(o.speed),
      _controller(o._controller),
      _transitions(o._transitions),
      _values(o._values),
      _eventOrder(o._eventOrder),
      _state(o._state),
      _normalized(o._normalized),
      _fresh(o._fresh) {}

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

// The old controller and all that was derived from it are dropped first, so a null or unsound
// controller leaves the animator empty with _state at -1. Raising _serial here also stops an event
// pass that is running when a handler calls this.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller.reset();
    _transitions.clear();
    _values.clear();
    _eventOrder.clear();
    _state = -1;
    ++_serial;
    if (!controller) return;
    std::string problem = controller->Validate();
    if (!problem.empty()) {
        Log::Error("Animator -> SetController -> controller '{0}' on '{1}' is unsound: {2}", controller->name, name(),
                   problem);
        return;
    }
    const AnimatorController& c = *controller;
    for (auto& p : c.parameters) {
        // Values are stored in the controller's parameter order, so an index from ParameterIndex
        // also picks the entry in _values.
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        _values.push_back(v);
    }
    for (auto& t : c.transitions) {
        // An empty source name becomes -1, which stands for any state. The offset is kept from
        // going below 0, as it becomes the normalised entry time.
        Transition tr{t.from.empty() ? -1 : c.StateIndex(t.from), c.StateIndex(t.to), {}, t.hasExitTime, t.exitTime,
                      std::max(0.f, t.offset), t.canTransitionToSelf};
        for (auto& cond : t.conditions) tr.conditions.push_back({c.ParameterIndex(cond.parameter), cond.mode, cond.threshold});
        _transitions.push_back(std::move(tr));
    }
    // Any-state transitions are tried before the current state's own, each group in data order.
    std::stable_partition(_transitions.begin(), _transitions.end(), [](const Transition& t) { return t.from < 0; });
    // The events are sorted through indexes because the controller is const and may be shared.
    // Times 0.8, 0.2, 0.2 give the order 1, 2, 0, with ties in data order.
    for (auto& s : c.states) {
        std::vector<int> order(s.events.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&s](int a, int b) {
            return s.events[static_cast<size_t>(a)].time < s.events[static_cast<size_t>(b)].time;
        });
        _eventOrder.push_back(std::move(order));
    }
    // The move hands over ownership of the same object, so the reference c is still good on the
    // next line.
    _controller = std::move(controller);
    Enter(c.defaultState.empty() ? 0 : c.StateIndex(c.defaultState), 0);
}

bool Animator::IsInitialized() const {
    return _controller && gameObject() && gameObject()->activeInHierarchy() && !IsDestroyed();
}

Animator::Value* Animator::FindParameter(std::string_view pname, AnimatorParameterType type, const char* method) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->FindParameter(pname, type, method));
}

// Gives null after a warning when the name is unknown or the type differs. Setters then change
// nothing, and getters return false or 0.
const Animator::Value* Animator::FindParameter(std::string_view pname, AnimatorParameterType type,
                                               const char* method) const {
    int i = _controller ? _controller->ParameterIndex(pname) : -1;
    if (i < 0) {
        Log::Warning("Animator -> {0} -> parameter '{1}' does not exist on '{2}'", method, pname, name());
        return nullptr;
    }
    const Value& v = _values[static_cast<size_t>(i)];
    if (v.type != type) {
        Log::Warning("Animator -> {0} -> parameter '{1}' on '{2}' is a {3}", method, pname, name(), EnumToString(v.type));
        return nullptr;
    }
    return &v;
}

void Animator::SetBool(std::string_view n, bool value) {
    if (auto* v = FindParameter(n, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (auto* v = FindParameter(n, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (auto* v = FindParameter(n, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetTrigger(std::string_view n) {
    // A trigger shares the b field with bools. The type check in FindParameter keeps SetBool from
    // touching it.
    if (auto* v = FindParameter(n, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* v = FindParameter(n, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::GetBool(std::string_view n) const {
    auto* v = FindParameter(n, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
int Animator::GetInteger(std::string_view n) const {
    auto* v = FindParameter(n, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view n) const {
    auto* v = FindParameter(n, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.f;
}
bool Animator::HasParameter(std::string_view n) const { return _controller && _controller->ParameterIndex(n) >= 0; }

bool Animator::HasState(std::string_view n) const { return _controller && _controller->StateIndex(n) >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = _controller ? _controller->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator -> Play -> state '{0}' could not be found on '{1}'", state, name());
        return;
    }
    // Negative times start at 0, and so do NaN and infinity, which would otherwise stay in every
    // later sum of the normalised time.
    Enter(i, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.0);
}

bool Animator::HasState(int stateHash) const { return _controller && _controller->StateIndexByHash(stateHash) >= 0; }

void Animator::Play(int stateHash, float normalizedTime) {
    int i = _controller ? _controller->StateIndexByHash(stateHash) : -1;
    if (i < 0) {
        Log::Warning("Animator -> Play -> state '{0}' could not be found on '{1}'", stateHash, name());
        return;
    }
    Enter(i, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.0);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!_controller || _state < 0) return info;
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(_normalized);
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    return info;
}

void Animator::BindProperty(std::string property, std::function<void(float)> setter) {
    // Keeps one binding per property name, which lets ApplyCurves stop at the first match.
    for (auto& b : _bindings)
        if (b.first == property) {
            b.second = std::move(setter);
            return;
        }
    _bindings.emplace_back(std::move(property), std::move(setter));
}

void Animator::OnEnable() { AnimationSystem::Instance().Add(this); }

void Animator::OnDisable() {
    // Uses Find, not Instance, so that disabling does not create the system just to leave it.
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

// Only records the new state. Its curves and events wait for the next Advance, where _fresh makes
// events exactly at the entry time count.
void Animator::Enter(int state, double normalizedTime) {
    _state = state;
    _normalized = normalizedTime;
    _fresh = true;
    ++_serial;
}

void Animator::Advance(float deltaTime) {
    if (!_controller || _state < 0 || !isActiveAndEnabled()) return;
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    double length = std::max(static_cast<double>(s.length), kMinLength);
    // Negative speeds count as 0, so a state can stand still but not run backwards. With both
    // speeds at 0.5, a length of 2 and a delta of 0.4, the step is 0.1 and the normalised time
    // grows by 0.05.
    double rate = std::max(0.0, static_cast<double>(speed)) * std::max(0.0, static_cast<double>(s.speed));
    double prev = _normalized;
    double step = std::max(0.0, static_cast<double>(deltaTime)) * rate;
    // A state of no length plays once a frame.
    double next = s.length <= 0 ? (rate > 0 ? prev + 1 : prev) : prev + step / length;
    // The flag and the new time are settled before any setter or handler runs. If one of them
    // calls Play, the values written by Enter are then not overwritten here.
    bool fresh = _fresh;
    _fresh = false;
    _normalized = next;
    ApplyCurves(next);
    // After a handler has changed the state, prev and next belong to the old one, so transitions
    // must not be tested against them.
    if (!RunEvents(prev, next, fresh)) return;
    TakeTransitions(prev, next, fresh);
}

void Animator::ApplyCurves(double normalized) {
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    if (s.curves.empty() || _bindings.empty()) return;
    // A looping state at 2.25 samples its curves at 0.25, while one that plays once stays at 1
    // after its end. At exactly 2.0 the line below turns phase 0 into 1, but a state just entered
    // at 0 keeps 0.
    double phase = s.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
    if (s.loop && phase == 0 && normalized > 0) phase = 1;  // the end of a loop shows its last pose
    for (auto& curve : s.curves)
        for (auto& b : _bindings)
            if (b.first == curve.property && b.second) {
                b.second(curve.curve.Evaluate(static_cast<float>(phase)));
                break;
            }
}

// Returns false when a handler changed the state, replaced the controller or left the animator
// inactive, which tells Advance to stop.
bool Animator::RunEvents(double prev, double next, bool fresh) {
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    if (s.events.empty()) return true;
    const auto& order = _eventOrder[static_cast<size_t>(_state)];
    const uint64_t serial = _serial;
    // This copy also keeps the controller alive, since s and e refer into it during the loop.
    const auto controller = _controller;  // a handler may replace it
    // The interval leaves out prev and includes next, so an event on the border of two frames runs
    // once. A fresh state includes prev too, as no earlier frame covered it.
    auto due = [&](double at) { return (fresh ? at >= prev : at > prev) && at <= next; };
    long long firstLoop = 0, lastLoop = 0;
    if (s.loop) {
        // Each loop number shifts the event times. From 0.9 to 1.2, an event at 0.1 is not due in
        // loop 0 but is due in loop 1, at 1.1. A state that does not loop only tests loop 0, so
        // its events do not repeat.
        firstLoop = std::max(0LL, static_cast<long long>(std::floor(prev)));
        lastLoop = static_cast<long long>(std::floor(next));
        // When the step is too large, the earliest loops are dropped and the latest are kept.
        if (lastLoop - firstLoop > kMaxLoopsPerFrame) firstLoop = lastLoop - kMaxLoopsPerFrame;
    }
    for (long long k = firstLoop; k <= lastLoop; ++k) {
        for (int i : order) {
            const AnimationEvent& e = s.events[static_cast<size_t>(i)];
            if (!due(static_cast<double>(k) + e.time)) continue;
            SendEvent(e);
            if (_serial != serial || _controller != controller || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Animator::SendEvent(const AnimationEvent& e) {
    GameObject* go = gameObject();
    if (!go) return;
    bool handled = false;
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || c->IsDestroyed()) continue;
        auto* handler = dynamic_cast<IAnimationEventHandler*>(c);
        if (!handler) continue;
        try {
            // The call stands left of the || so that every handler gets the event, even after
            // another has handled it.
            handled = handler->OnAnimationEvent(e) || handled;
        } catch (const std::exception& ex) {
            Log::Exception(ex, "Animator -> animation event");
            // A handler that throws still counts as a receiver, so the warning below is not logged
            // as well.
            handled = true;
        } catch (...) {
            Log::Exception("unknown exception", "Animator -> animation event");
            handled = true;
        }
    }
    if (!handled)
        Log::Warning("Animator -> SendEvent -> event '{0}' of '{1}' has no receiver", e.functionName, go->name());
}

// All conditions must hold, so a transition without any passes at once and depends on its exit
// time alone.
bool Animator::ConditionsHold(const Transition& t) const {
    for (auto& c : t.conditions) {
        const Value& v = _values[static_cast<size_t>(c.parameter)];
        float number = v.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            // Whole numbers are compared with the threshold rounded to the nearest one, so 2.6
            // tests for 3.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(const Transition& t, double prev, double next, bool fresh) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    if (s.loop && t.exitTime < 1) {
        // Met once a loop: some k + exitTime passed in this frame.
        double k = std::floor(next - t.exitTime);
        // Negative until the first play reaches the exit time.
        if (k < 0) return false;
        // This is the latest pass of the exit time up to next. With exit time 0.75, a frame from
        // 1.7 to 1.8 gives k = 1 and at = 1.75, which is met. The frame from 1.8 to 1.9 gives 1.75
        // again, which is before prev, so the transition waits for 2.75.
        double at = k + t.exitTime;
        return fresh ? at >= prev : at > prev;
    }
    // Once reached, this stays true, so conditions that come to hold later can still take the
    // transition.
    return next >= t.exitTime;
}

void Animator::TakeTransitions(double prev, double next, bool fresh) {
    // The first transition that passes wins, so the order set in SetController is the priority.
    for (auto& t : _transitions) {
        if (t.from >= 0 && t.from != _state) continue;
        if (t.from < 0 && t.to == _state && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t) || !ExitReached(t, prev, next, fresh)) continue;
        // Only the triggers tested by the taken transition are cleared. Others stay set for a
        // later frame.
        for (auto& c : t.conditions) {
            Value& v = _values[static_cast<size_t>(c.parameter)];
            if (v.type == AnimatorParameterType::Trigger) v.b = false;  // consumed
        }
        Enter(t.to, t.offset);
        return;
    }
}

}  // namespace engine
