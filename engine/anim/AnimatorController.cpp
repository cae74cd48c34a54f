/*
 * Reads an animator state machine from JSON and checks that it holds together. Parse turns text
 * into a JSON document for FromJson, which runs Read to check types and fill a controller, then
 * Validate to check names, ranges and cross references. Reading helpers throw errors that carry a
 * path such as states[2].events[0].time; FromJson catches them, so a caller gets either a whole
 * controller or an empty optional with one message. The index lookups are linear searches
 * returning -1 for no match, which Validate uses to find dangling names.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/json/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>


namespace engine {
namespace {

using nlohmann::json;

// Reading problems travel as exceptions inside this file only; FromJson turns them into text.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Context "states[2]" and key "speed" give "states[2].speed"; at the document root the context is
// empty and the key stands alone.
std::string Where(const std::string& context, const std::string& key) {
    return context.empty() ? key : context + "." + key;
}

// A key that is absent and one set to null both give nullptr, so writing null means taking the
// default. The pointer leads into obj and lasts only as long as the document stays unchanged.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

float Number(const json& obj, const char* key, float fallback, const std::string& context) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) throw ReadError(Where(context, key) + " is not a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) throw ReadError(Where(context, key) + " is not finite");
    return static_cast<float>(d);
}

bool Flag(const json& obj, const char* key, bool fallback, const std::string& context) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw ReadError(Where(context, key) + " is not true or false");
    return v->get<bool>();
}

// An absent optional text comes back empty, which later code reads as "not given". A required text
// must be present but may still be ""; Validate is what refuses empty state, parameter and event
// function names.
std::string Text(const json& obj, const char* key, const std::string& context, bool required) {
    const json* v = Member(obj, key);
    if (!v) {
        if (required) throw ReadError(Where(context, key) + " is missing");
        return {};
    }
    if (!v->is_string()) throw ReadError(Where(context, key) + " is not text");
    return v->get<std::string>();
}

// Null stands for an absent list, so callers simply skip it; curve keys are the exception, where
// the caller makes absence an error.
const json* List(const json& obj, const char* key, const std::string& context) {
    const json* v = Member(obj, key);
    if (v && !v->is_array()) throw ReadError(Where(context, key) + " is not a list");
    return v;
}

// Works in two steps: a straight-segment curve is built from all points, and only when some key
// brings its own tangents is a second curve assembled that borrows the missing slopes from the
// first.
AnimationCurve ReadCurve(const json& keys, const std::string& context) {
    std::vector<std::pair<float, float>> points;
    std::vector<const json*> raw;
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string where = context + "[" + std::to_string(i) + "]";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            throw ReadError(where + " is not [time, value] or [time, value, inTangent, outTangent]");
        for (auto& n : k)
            if (!n.is_number() || !std::isfinite(n.get<double>())) throw ReadError(where + " holds a non-number");
        points.emplace_back(k[0].get<float>(), k[1].get<float>());
        // These pointers stay valid because the document is not modified while it is being read.
        raw.push_back(&k);
    }
    AnimationCurve linear = AnimationCurve::Linear(points);
    bool explicitTangents = false;
    // A single four-number key is enough to send the whole curve down the mixed path below.
    for (auto* k : raw) explicitTangents |= k->size() == 4;
    if (!explicitTangents) return linear;
    // Keys with tangents keep them; the others take the straight-segment slopes.
    std::vector<Keyframe> frames;
    for (auto* k : raw) {
        Keyframe f{(*k)[0].get<float>(), (*k)[1].get<float>(), 0, 0};
        if (k->size() == 4) {
            f.inTangent = (*k)[2].get<float>();
            f.outTangent = (*k)[3].get<float>();
        } else {
            // Keys are matched by time and value, so the order in which the linear curve holds
            // them does not matter. Exact float comparison suits keys that went through the same
            // conversion; the first match wins, and with no match the tangents stay 0.
            for (auto& l : linear.keys())
                if (l.time == f.time && l.value == f.value) {
                    f.inTangent = l.inTangent;
                    f.outTangent = l.outTangent;
                    break;
                }
        }
        frames.push_back(f);
    }
    return AnimationCurve(std::move(frames));
}

// Checks the shape and type of what it reads but not whether names refer to anything, since
// transitions may name any state or parameter; that waits for Validate. List order is kept, so an
// index in a message is also the index in the vector.
AnimatorController Read(const json& doc) {
    if (!doc.is_object()) throw ReadError("the document is not an object");
    AnimatorController c;
    c.name = Text(doc, "name", "", false);
    c.defaultState = Text(doc, "defaultState", "", false);
    if (const json* params = List(doc, "parameters", "")) {
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            std::string where = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object()) throw ReadError(where + " is not an object");
            AnimatorParameter param;
            param.name = Text(p, "name", where, true);
            std::string type = Text(p, "type", where, true);
            auto parsed = ParseEnumName<AnimatorParameterType>(type, true);
            if (!parsed) throw ReadError(where + ".type '" + type + "' is not Float, Int, Bool or Trigger");
            param.type = *parsed;
            // The type must be known by now, because it decides which default is filled. A number
            // sets both numeric fields: 2.5 gives defaultFloat 2.5 and defaultInt 3, as lround
            // rounds halves away from zero.
            if (const json* d = Member(p, "default")) {
                if (param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger) {
                    param.defaultBool = Flag(p, "default", false, where);
                } else {
                    if (!d->is_number()) throw ReadError(where + ".default is not a number");
                    param.defaultFloat = Number(p, "default", 0, where);
                    param.defaultInt = static_cast<int>(std::lround(param.defaultFloat));
                }
            }
            c.parameters.push_back(std::move(param));
        }
    }
    if (const json* states = List(doc, "states", "")) {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string where = "states[" + std::to_string(i) + "]";
            if (!s.is_object()) throw ReadError(where + " is not an object");
            AnimatorState state;
            state.name = Text(s, "name", where, true);
            // Only the type is checked here; a negative length or speed gets through and is
            // refused by Validate.
            state.length = Number(s, "length", 1, where);
            state.loop = Flag(s, "loop", false, where);
            state.speed = Number(s, "speed", 1, where);
            if (const json* events = List(s, "events", where)) {
                for (size_t j = 0; j < events->size(); ++j) {
                    const json& e = (*events)[j];
                    std::string ew = where + ".events[" + std::to_string(j) + "]";
                    if (!e.is_object()) throw ReadError(ew + " is not an object");
                    AnimationEvent ev;
                    ev.time = Number(e, "time", 0, ew);
                    ev.functionName = Text(e, "function", ew, true);
                    ev.stringParameter = Text(e, "string", ew, false);
                    ev.floatParameter = Number(e, "float", 0, ew);
                    // Fractions are rounded to the nearest whole number, so 2.6 becomes 3.
                    ev.intParameter = static_cast<int>(std::lround(Number(e, "int", 0, ew)));
                    state.events.push_back(std::move(ev));
                }
            }
            if (const json* curves = List(s, "curves", where)) {
                for (size_t j = 0; j < curves->size(); ++j) {
                    const json& cv = (*curves)[j];
                    std::string cw = where + ".curves[" + std::to_string(j) + "]";
                    if (!cv.is_object()) throw ReadError(cw + " is not an object");
                    AnimatorPropertyCurve curve;
                    curve.property = Text(cv, "property", cw, true);
                    const json* keys = List(cv, "keys", cw);
                    // Missing, null and empty key lists all fail here, so ReadCurve is given at
                    // least one key.
                    if (!keys || keys->empty()) throw ReadError(cw + ".keys is missing");
                    curve.curve = ReadCurve(*keys, cw + ".keys");
                    state.curves.push_back(std::move(curve));
                }
            }
            c.states.push_back(std::move(state));
        }
    }
    if (const json* transitions = List(doc, "transitions", "")) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            const json& t = (*transitions)[i];
            std::string where = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) throw ReadError(where + " is not an object");
            AnimatorTransition tr;
            tr.from = Text(t, "from", where, false);
            // Folds both spellings of "any state" into the empty string, the only form Validate
            // and the transition data know. A state actually named "*" therefore cannot be singled
            // out as a source in JSON.
            if (tr.from == "*") tr.from.clear();
            tr.to = Text(t, "to", where, true);
            tr.hasExitTime = Flag(t, "hasExitTime", false, where);
            tr.exitTime = Number(t, "exitTime", 1, where);
            tr.offset = Number(t, "offset", 0, where);
            tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, where);
            if (const json* conditions = List(t, "conditions", where)) {
                for (size_t j = 0; j < conditions->size(); ++j) {
                    const json& cd = (*conditions)[j];
                    std::string cw = where + ".conditions[" + std::to_string(j) + "]";
                    if (!cd.is_object()) throw ReadError(cw + " is not an object");
                    AnimatorCondition cond;
                    cond.parameter = Text(cd, "parameter", cw, true);
                    std::string mode = Text(cd, "mode", cw, false);
                    // Without a mode the condition keeps the default If, which Validate accepts
                    // only for Bool and Trigger; a test on a number has to spell its mode out.
                    if (!mode.empty()) {
                        auto parsed = ParseEnumName<AnimatorConditionMode>(mode, true);
                        if (!parsed) throw ReadError(cw + ".mode '" + mode + "' is unknown");
                        cond.mode = *parsed;
                    }
                    cond.threshold = Number(cd, "threshold", 0, cw);
                    tr.conditions.push_back(std::move(cond));
                }
            }
            c.transitions.push_back(std::move(tr));
        }
    }
    return c;
}

}  // namespace

// The match is exact and case-sensitive, and the first one wins.
int AnimatorController::StateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Rehashes the state names on every call until one matches, so the cost grows with the states and
// their name lengths. Should two names share a hash, the earlier state is returned.
int AnimatorController::StateIndexByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (StringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StringToHash(std::string_view name) {
    // FNV-1a over the bytes.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the hash depend on the platform's char. The multiplication wraps modulo 2^32 by design of
    // the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The result is often negative, so a negative hash is no sign of failure: an empty name skips
    // the loop and yields -2128831035.
    return static_cast<int>(h);
}

int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Stops at the first problem, so order matters: state names are proven present and unique before
// transitions look them up. Controllers built in code can hold values JSON cannot express, which
// is why NaN and infinity are tested here too.
std::string AnimatorController::Validate() const {
    if (states.empty()) return "it has no states";
    std::set<std::string> seen;
    for (auto& s : states) {
        if (s.name.empty()) return "a state has no name";
        if (!seen.insert(s.name).second) return "state '" + s.name + "' appears twice";
        // Zero is accepted for length and for speed; NaN and infinity share the message for
        // negative values.
        if (!std::isfinite(s.length) || s.length < 0) return "state '" + s.name + "' has a negative length";
        if (!std::isfinite(s.speed) || s.speed < 0) return "state '" + s.name + "' has a negative speed";
        for (auto& e : s.events) {
            // Written as a negated range so that NaN, which fails both comparisons, is refused.
            // The ends 0 and 1 are allowed.
            if (!(e.time >= 0 && e.time <= 1)) return "an event of state '" + s.name + "' is outside 0..1";
            if (e.functionName.empty()) return "an event of state '" + s.name + "' names no function";
        }
    }
    // An empty default stands for the first state, which exists because an empty state list was
    // refused above.
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        return "default state '" + defaultState + "' does not exist";
    // Cleared so that a parameter may share its name with a state.
    seen.clear();
    for (auto& p : parameters) {
        if (p.name.empty()) return "a parameter has no name";
        if (!seen.insert(p.name).second) return "parameter '" + p.name + "' appears twice";
    }
    for (auto& t : transitions) {
        // An empty source passes as "any state"; an empty destination fails on the next line,
        // because no state has an empty name by now.
        if (!t.from.empty() && StateIndex(t.from) < 0) return "a transition leaves unknown state '" + t.from + "'";
        if (StateIndex(t.to) < 0) return "a transition enters unknown state '" + t.to + "'";
        // Such a transition would have nothing to wait for.
        if (!t.hasExitTime && t.conditions.empty())
            return "the transition to '" + t.to + "' has neither an exit time nor a condition";
        // Tested even when hasExitTime is false. Values above 1 are allowed.
        if (!std::isfinite(t.exitTime) || t.exitTime < 0) return "the transition to '" + t.to + "' has a bad exit time";
        for (auto& c : t.conditions) {
            int i = ParameterIndex(c.parameter);
            if (i < 0) return "a condition tests unknown parameter '" + c.parameter + "'";
            auto type = parameters[static_cast<size_t>(i)].type;
            bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // Starts false, so a mode value outside the enumeration is refused too. Greater on a
            // Float fits, while Equals on a Float does not: equality is for Int alone.
            bool fits = false;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                case AnimatorConditionMode::IfNot: fits = boolish; break;
                case AnimatorConditionMode::Greater:
                case AnimatorConditionMode::Less: fits = !boolish; break;
                case AnimatorConditionMode::Equals:
                case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
            }
            if (!fits)
                return "condition " + EnumToString(c.mode) + " does not fit parameter '" + c.parameter + "' of type " +
                       EnumToString(type);
        }
    }
    return {};
}

// Leaves `error` untouched on success, so a caller should judge by the returned optional and not
// by the text.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string* error) {
    std::string problem;
    std::optional<AnimatorController> result;
    try {
        result = Read(doc);
        // When validation fails, result already holds the controller; that is why the return below
        // is decided by problem and not by result.
        problem = result->Validate();
    } catch (const ReadError& e) {
        problem = e.what();
    } catch (const std::exception& e) {
        // Covers exceptions not raised by the helpers above, such as those of the JSON library, so
        // they are reported as text as well.
        problem = e.what();
    }
    if (problem.empty()) return result;
    if (error) *error = problem;
    return std::nullopt;
}

std::optional<AnimatorController> AnimatorController::Parse(std::string_view text, std::string* error) {
    nlohmann::json doc;
    std::string problem;
    // The prefix lets a reader tell broken syntax from a well-formed document with bad content,
    // whose message comes from FromJson.
    if (!JsonReader::TryParse(text, doc, problem)) {
        if (error) *error = "the text is not JSON: " + problem;
        return std::nullopt;
    }
    return FromJson(doc, error);
}

}  // namespace engine
