#pragma once
// What a play-script command works on: the runtime, and a way to run frames that works the same
// headless (a fixed frame time) and in a window (events, frame, present, pace).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Runtime;

class ScriptContext {
public:
    // Runs one frame; answers false (and says why) when the run has to end: the window closed, a
    // signal arrived.
    using FrameStep = std::function<bool(std::string& stopReason)>;

    ScriptContext(Runtime& runtime, FrameStep step);

    Runtime& runtime() const { return _runtime; }
    // False once the run has to end; the game asking to quit ends it too.
    bool Frame();
    bool Frames(int64_t count);
    bool Stopped() const { return _stopped; }
    const std::string& StopReason() const { return _stopReason; }

private:
    Runtime& _runtime;
    FrameStep _step;
    bool _stopped = false;
    std::string _stopReason;
};

}  // namespace engine
