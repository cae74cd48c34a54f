/*
 * Fills the command table with the engine's own commands. Each pairs a parser, which checks the
 * words when the script is read, with a handler that runs at play time. Handlers that take time
 * step frames through the ScriptContext and turn a refused frame into a Quit result; the others
 * act on the runtime between frames and answer at once. The two clock commands share one scheme:
 * shift the clock in use if its type allows it, else lay an OffsetClock over it and install that.
 */
#include "engine/script/BuiltinScriptCommands.h"

#include <fmt/format.h>

#include "engine/app/OffsetClock.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptCommands.h"

namespace engine {
namespace {

// The count is checked first, so words[0] exists by the time it is read.
std::optional<double> OneNumber(const ScriptWords& words, const char* what, double min, double max, std::string& error) {
    if (!ScriptCommands::ExpectCount(words, 1, error)) return std::nullopt;
    return ScriptCommands::Number(words[0], what, min, max, error);
}

// Meant for use after Frame() or Frames() answered false, when the context holds its reason. The
// result is Quit, so a closed window ends the script without counting as a failure.
ScriptResult Stopped(ScriptContext& context) { return ScriptResult::Quit(context.StopReason()); }

// Waits in game time, not frame time: at time scale 0.5, "wait 2" takes about 4 s of frames.
// `time` is a reference, so each loop test sees the values the last frame left.
ScriptResult WaitSeconds(ScriptContext& context, const double& seconds) {
    auto& time = context.runtime().TimeData();
    const double end = time.time + seconds;
    double lastTime = time.time;
    double stillSince = time.unscaledTime;
    // The slack absorbs rounding: ten frames of 0.1 s add up to just under 1.0, and without it
    // "wait 1" would run an eleventh. "wait 0" runs no frame.
    while (time.time + 1e-9 < end) {
        if (!context.Frame()) return Stopped(context);
        // Any advance of game time restarts the stall count, so a slow game that still moves is
        // not cut off.
        if (time.time > lastTime) {
            lastTime = time.time;
            stillSince = time.unscaledTime;
        } else if (time.unscaledTime - stillSince > BuiltinScriptCommands::kStalledWaitSeconds) {
            return ScriptResult::Fail(fmt::format("wait: game time stood still for {} s (time scale {})",
                                                  BuiltinScriptCommands::kStalledWaitSeconds, time.timeScale));
        }
    }
    return ScriptResult::Next();
}

// A count of 0 runs no frame and goes straight on.
ScriptResult RunFrames(ScriptContext& context, const int64_t& count) {
    return context.Frames(count) ? ScriptResult::Next() : Stopped(context);
}

ScriptResult AdvanceClock(ScriptContext& context, const double& minutes) {
    Runtime& runtime = context.runtime();
    const TimeSpan span = TimeSpan::FromMinutes(minutes);
    if (auto* test = dynamic_cast<TestClock*>(&runtime.Clock())) {
        test->Advance(span);
    } else if (auto* offset = dynamic_cast<OffsetClock*>(&runtime.Clock())) {
        offset->Advance(span);
    } else {
        // Neither type matched, so the current clock is wrapped. The wrapper is shifted before
        // SetClock, so the runtime starts using it with the new time already in place.
        auto shifted = OffsetClock::Over(runtime.Clock());
        shifted->Advance(span);
        runtime.SetClock(std::move(shifted));
    }
    Log::Info("ScriptRunner -> AdvanceClock -> minutes = '{0}' now = '{1}'", minutes,
              runtime.Clock().NowLocal().ToString());
    return ScriptResult::Next();
}

// The player sets the device's clock back: the wall clock moves, the monotonic clock goes on.
ScriptResult ClockBack(ScriptContext& context, const double& minutes) {
    Runtime& runtime = context.runtime();
    // The script gives a positive count and the sign is turned here: "clock-back 90" jumps the
    // wall clock by -90 minutes.
    const TimeSpan span = -TimeSpan::FromMinutes(minutes);
    if (auto* test = dynamic_cast<TestClock*>(&runtime.Clock())) {
        test->JumpWall(span);
    } else if (auto* offset = dynamic_cast<OffsetClock*>(&runtime.Clock())) {
        offset->JumpWall(span);
    } else {
        auto shifted = OffsetClock::Over(runtime.Clock());
        shifted->JumpWall(span);
        runtime.SetClock(std::move(shifted));
    }
    Log::Info("ScriptRunner -> ClockBack -> minutes = '{0}' now = '{1}'", minutes,
              runtime.Clock().NowLocal().ToString());
    return ScriptResult::Next();
}

ScriptResult Dump(ScriptContext& context, const std::string& path) {
    std::string error;
    if (!StateDump::Of(context.runtime()).WriteFile(context.runtime(), path, error))
        return ScriptResult::Fail(fmt::format("dump: cannot write '{}': {}", path, error));
    Log::Info("ScriptRunner -> Dump -> file = '{0}'", path);
    return ScriptResult::Next();
}

// Passes when one loaded scene has exactly this name, whatever else is loaded. It looks once and
// runs no frame, so a script has to give a scene time to load with `wait` or `frames` first.
ScriptResult ExpectScene(ScriptContext& context, const std::string& name) {
    auto loaded = StateDump::LoadedSceneNames(context.runtime());
    for (auto& n : loaded)
        if (n == name) return ScriptResult::Next();
    return ScriptResult::Fail(fmt::format("expect-scene: '{}' is not loaded (loaded: {})", name, fmt::join(loaded, ", ")));
}

}  // namespace

// Called from the ScriptCommands constructor, so these names go in first and a later registration
// of the same name replaces them.
void BuiltinScriptCommands::RegisterAll(ScriptCommands& commands) {
    commands.Register<double>(
        "wait", "wait SECONDS",
        [](const ScriptWords& w, std::string& e) { return OneNumber(w, "SECONDS", 0, kMaxWaitSeconds, e); }, WaitSeconds);
    // The lambda needs its return type spelled out, because its two returns have different types.
    commands.Register<int64_t>(
        "frames", "frames N",
        [](const ScriptWords& w, std::string& e) -> std::optional<int64_t> {
            if (!ScriptCommands::ExpectCount(w, 1, e)) return std::nullopt;
            return ScriptCommands::Integer(w[0], "N", 0, kMaxFrames, e);
        },
        RunFrames);
    commands.RegisterSimple("pause", [](ScriptContext& c) {
        c.runtime().Pause(true);
        return ScriptResult::Next();
    });
    commands.RegisterSimple("resume", [](ScriptContext& c) {
        c.runtime().Pause(false);
        return ScriptResult::Next();
    });
    commands.Register<double>(
        "advance-clock", "advance-clock MINUTES",
        [](const ScriptWords& w, std::string& e) { return OneNumber(w, "MINUTES", 0, kMaxAdvanceMinutes, e); },
        AdvanceClock);
    // The lower bound of 0 refuses a negative count at reading, so this command cannot move the
    // clock forward.
    commands.Register<double>(
        "clock-back", "clock-back MINUTES",
        [](const ScriptWords& w, std::string& e) { return OneNumber(w, "MINUTES", 0, kMaxAdvanceMinutes, e); },
        ClockBack);
    commands.Register<std::string>("dump", "dump FILE", ScriptCommands::OneWord, Dump);
    commands.Register<std::string>("expect-scene", "expect-scene NAME", ScriptCommands::OneWord, ExpectScene);
    // Lines after `quit` do not run, but they were still checked when the script was read.
    commands.RegisterSimple("quit", [](ScriptContext&) { return ScriptResult::Quit("quit"); });
}

}  // namespace engine
