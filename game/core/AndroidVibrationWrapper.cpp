/*
 * Plays vibration modes through a platform vibrator service. The constructor fills a table from
 * mode to action and probes the device once, and the flags it stores steer later calls. Play runs
 * the mode's action, which calls a Vibrate overload; that takes the effect route when amplitude
 * control is present and the plain service call otherwise. Vibrate and cancel calls to the service
 * run inside Guarded, so a standard exception is logged instead of reaching the game.
 */
#include "game/core/AndroidVibrationWrapper.h"

#include "engine/core/Log.h"

namespace game {
namespace {
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, std::string("AndroidVibrationWrapper -> ") + what);
    }
}
}  // namespace

AndroidVibrationWrapper::AndroidVibrationWrapper(std::shared_ptr<platform::IVibratorService> vibrator)
    : _vibrator(std::move(vibrator)) {
    // The lambdas capture this, so the object must stay at its address while the table is in use.
    _actions = {
        {EVibrationMode::Light, [this] { Vibrate(45); }},
        {EVibrationMode::Medium, [this] { Vibrate(45); }},
        {EVibrationMode::Heavy, [this] { Vibrate(60); }},
        {EVibrationMode::Success, [this] { Vibrate(80); }},
        {EVibrationMode::Warning, [this] { Vibrate(std::vector<int64_t>{45, 45, 45}, -1); }},
        {EVibrationMode::Error, [this] { Vibrate(std::vector<int64_t>{70, 70, 70}, -1); }},
        {EVibrationMode::Selection, [this] { Vibrate(5); }},
    };
    try {
        // Android has vibration effects from API level 26 on, so older systems are not asked for
        // amplitude data.
        if (GetSDKInt() > 25 && _vibrator) {
            _hasEffectClass = true;
            DEFAULT_AMPLITUDE = _vibrator->DefaultAmplitude();
            _hasAmplitudeControl = HasAmplitudeControl();
        }
        _hasVibrator = _vibrator ? HasVibrator() : false;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AndroidVibrationWrapper -> Initialize");
        // A probe that fails midway must not leave a mixed state; with all flags down, both timed
        // Vibrate overloads return at once.
        _hasEffectClass = _hasAmplitudeControl = _hasVibrator = false;
    }
}

void AndroidVibrationWrapper::Play(EVibrationMode mode) {
    auto it = _actions.find(mode);
    if (it != _actions.end()) it->second();
}

int AndroidVibrationWrapper::GetSDKInt() {
    try {
        // The -1 for a missing or failing service fails both version checks, which keeps the
        // effect route off.
        return _vibrator ? _vibrator->SdkInt() : -1;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AndroidVibrationWrapper -> GetSDKInt");
        return -1;
    }
}

bool AndroidVibrationWrapper::HasAmplitudeControl() {
    if (!_vibrator || GetSDKInt() < 26) return false;
    return _vibrator->HasAmplitudeControl();
}

bool AndroidVibrationWrapper::HasVibrator() { return _vibrator && _vibrator->HasVibrator(); }

void AndroidVibrationWrapper::Vibrate(int64_t milliseconds) {
    // The constructor sets this flag only with a non-null service, so the calls below need no null
    // check.
    if (!_hasVibrator) return;
    if (_hasAmplitudeControl) {
        CreateVibrationEffect(EVibrationType::createOneShot, {milliseconds}, {DEFAULT_AMPLITUDE}, -1);
        return;
    }
    Guarded("Vibrate", [&] { _vibrator->Vibrate(milliseconds); });
}

void AndroidVibrationWrapper::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!_hasVibrator) return;
    if (_hasAmplitudeControl) {
        // An effect needs one amplitude per timing, so the default is repeated to the pattern's
        // length: three timings get three amplitudes.
        CreateVibrationEffect(EVibrationType::createWaveform, pattern,
                              std::vector<int>(pattern.size(), DEFAULT_AMPLITUDE), repeat);
        return;
    }
    Guarded("Vibrate", [&] { _vibrator->Vibrate(pattern, repeat); });
}

// The predefined id travels in the last parameter, which the other effect types use for the repeat
// index.
void AndroidVibrationWrapper::Vibrate(EVibrationPredefined id) {
    CreateVibrationEffect(EVibrationType::createPredefined, {}, {}, static_cast<int>(id));
}

void AndroidVibrationWrapper::Cancel() {
    // Tests the pointer rather than _hasVibrator, so a cancel is still sent after a failed probe.
    if (_vibrator) Guarded("Cancel", [&] { _vibrator->Cancel(); });
}

void AndroidVibrationWrapper::CreateVibrationEffect(EVibrationType type, const std::vector<int64_t>& timings,
                                                    const std::vector<int>& amplitudes, int repeatOrId) {
    if (!_hasAmplitudeControl || !_hasEffectClass) return;
    Guarded("CreateVibrationEffect",
            [&] { _vibrator->VibrateEffect(engine::EnumToString(type), timings, amplitudes, repeatOrId); });
}

}  // namespace game
