/*
 * Runs frames for script commands through the step it was given. The first refusal sticks: later
 * Frame() calls answer false without calling the step, and the first reason is kept.
 */
#include "engine/script/ScriptContext.h"

#include "engine/core/Runtime.h"

namespace engine {

ScriptContext::ScriptContext(Runtime& runtime, FrameStep step) : _runtime(runtime), _step(std::move(step)) {}

bool ScriptContext::Frame() {
    if (_stopped) return false;
    if (_runtime.QuitRequested()) {
        _stopped = true;
        _stopReason = "the game quit";
        return false;
    }
    std::string reason;
    // A missing step counts as a stop.
    if (!_step || !_step(reason)) {
        _stopped = true;
        _stopReason = reason.empty() ? "the run was stopped" : reason;
        return false;
    }
    return true;
}

bool ScriptContext::Frames(int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        if (!Frame()) return false;
    return true;
}

}  // namespace engine
