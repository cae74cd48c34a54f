#pragma once
// The engine's own play-script commands: wait, frames, pause, resume, advance-clock, dump,
// expect-scene, quit.
namespace engine {

class ScriptCommands;

class BuiltinScriptCommands {
public:
    static void RegisterAll(ScriptCommands& commands);

    // Limits that keep a typo from hanging a run for days.
    static constexpr double kMaxWaitSeconds = 86400;
    static constexpr long long kMaxFrames = 10'000'000;
    static constexpr double kMaxAdvanceMinutes = 10.0 * 365 * 24 * 60;
    // A wait gives up when game time stood still (time scale 0) for this much frame time.
    static constexpr double kStalledWaitSeconds = 600;
};

}  // namespace engine
