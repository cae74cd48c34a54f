#pragma once
// What drives the frame loop from outside: a window (events in, pictures out) or nothing (headless).
#include <memory>
#include <string>

namespace engine {

class Runtime;

struct HostOptions {
    int width = 540;
    int height = 960;
    std::string title = "Brindlemoor";
    bool vsync = true;
};

class IFrameHost {
public:
    virtual ~IFrameHost() = default;
    // Polls window events into the runtime (input queue, pause/focus/quit). False when the window closed.
    virtual bool PumpEvents(Runtime& runtime) = 0;
    // Shows the frame the runtime just built (its DrawList).
    virtual void Present(Runtime& runtime) = 0;
    // Waits so frames follow the target rate (a window); headless returns at once.
    virtual void Pace(Runtime& runtime) = 0;
};

// The SDL window host; null when no display can be opened.
std::unique_ptr<IFrameHost> CreateWindowHost(const HostOptions& options);

}  // namespace engine
