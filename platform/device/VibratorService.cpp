/*
 * Turns vibration requests into game controller rumble, or into lines of text when the run is
 * headless. The factory at the end picks one of the two when it is called. On the controller side
 * the vibrate calls narrow their arguments to one amplitude and one duration for Rumble, which
 * asks Controller for an attached device each time, so one plugged in later is picked up by the
 * next call.
 */
#include "platform/device/VibratorService.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace platform {
namespace {

// A game controller's rumble: both motors at the amplitude for the time asked.
class ControllerRumble final : public IVibratorService {
public:
    // The controller is closed first, while its subsystem is still running.
    ~ControllerRumble() override {
        if (_controller) SDL_GameControllerClose(_controller);
        if (_initialized) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    int SdkInt() override { return -1; }
    bool HasVibrator() override { return Controller() != nullptr; }
    bool HasAmplitudeControl() override { return HasVibrator(); }
    int DefaultAmplitude() override { return 255; }
    void Vibrate(int64_t milliseconds) override { Rumble(255, milliseconds); }
    void Vibrate(const std::vector<int64_t>& pattern, int) override {
        // Off, on, off, on...: the first "on" span stands for the pattern.
        if (pattern.size() > 1) Rumble(255, pattern[1]);
    }
    // Plays only the first span that is not silent. Timings {0, 50} with amplitudes {0, 200} skip
    // index 0 and give 50 ms at 200; a timing without a matching amplitude counts as full
    // strength.
    void VibrateEffect(const std::string&, const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                       int) override {
        int64_t ms = 0;
        int amplitude = 255;
        for (size_t i = 0; i < timings.size(); ++i)
            if (i >= amplitudes.size() || amplitudes[i] > 0) {
                ms = timings[i];
                if (i < amplitudes.size()) amplitude = amplitudes[i];
                break;
            }
        // No usable span, as when the timings are empty, becomes a 30 ms pulse.
        if (ms <= 0) ms = 30;
        Rumble(amplitude, ms);
    }
    void Cancel() override {
        if (auto* c = Controller()) SDL_GameControllerRumble(c, 0, 0, 0);
    }

private:
    // Returns the open controller while it stays attached; otherwise closes it and opens the first
    // one SDL can use. Null means there is none, so callers check for it.
    SDL_GameController* Controller() {
        if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
        if (_controller) {
            SDL_GameControllerClose(_controller);
            _controller = nullptr;
        }
        if (!_initialized) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
            _initialized = true;
        }
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i))
                if ((_controller = SDL_GameControllerOpen(i))) break;
        return _controller;
    }
    void Rumble(int amplitude, int64_t ms) {
        auto* c = Controller();
        if (!c) return;
        // 257 stretches 0..255 over the full 16-bit range: 255 * 257 = 65535. Clamping first keeps
        // the product inside Uint16.
        const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
        // A negative duration becomes 0 and a long one stops at 5000 ms, so the cast cannot wrap.
        SDL_GameControllerRumble(c, strength, strength, static_cast<Uint32>(std::clamp<int64_t>(ms, 0, 5000)));
    }

    SDL_GameController* _controller = nullptr;
    bool _initialized = false;
};

}  // namespace

void RecordingVibratorService::Vibrate(int64_t milliseconds) { calls.push_back("vibrate " + std::to_string(milliseconds)); }

void RecordingVibratorService::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    calls.push_back("pattern " + std::to_string(pattern.size()) + " " + std::to_string(repeat));
}

void RecordingVibratorService::VibrateEffect(const std::string& factory, const std::vector<int64_t>& timings,
                                             const std::vector<int>& amplitudes, int repeatOrId) {
    calls.push_back(factory + " " + (timings.empty() ? std::string("-") : std::to_string(timings[0])) + " " +
                    (amplitudes.empty() ? std::string("-") : std::to_string(amplitudes[0])) + " " +
                    std::to_string(repeatOrId));
}

std::shared_ptr<IVibratorService> CreateDeviceVibratorService() {
    const bool headless = engine::Runtime::HasCurrent() && engine::Runtime::Current().Options().headless;
    if (headless) return std::make_shared<RecordingVibratorService>();
    return std::make_shared<ControllerRumble>();
}

}  // namespace platform
