#pragma once
// Haptics over the device's vibrator service: effects at the default amplitude where the device has
// amplitude control, the older duration and pattern calls otherwise.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/core/IVibrationWrapper.h"
#include "platform/device/VibratorService.h"

namespace game {

class AndroidVibrationWrapper final : public IVibrationWrapper {
public:
    enum class EVibrationType : uint8_t { createOneShot = 0, createWaveform = 1, createPredefined = 2 };
    enum class EVibrationPredefined : uint8_t { EFFECT_CLICK = 0, EFFECT_DOUBLE_CLICK = 1, EFFECT_TICK = 2, EFFECT_HEAVY_CLICK = 5 };

    // A start-up failure of the service leaves the back-end "not available".
    explicit AndroidVibrationWrapper(std::shared_ptr<platform::IVibratorService> vibrator);

    void Play(EVibrationMode mode) override;
    bool IsAvailable() override { return _hasVibrator; }

    void Vibrate(int64_t milliseconds);
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    void Vibrate(EVibrationPredefined id);
    void Cancel();
    int GetSDKInt();
    bool HasVibrator();
    bool HasAmplitudeControl();
    void CreateVibrationEffect(EVibrationType type, const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                               int repeatOrId);

    int DEFAULT_AMPLITUDE = -1;

private:
    std::map<EVibrationMode, std::function<void()>> _actions;
    std::shared_ptr<platform::IVibratorService> _vibrator;
    bool _hasEffectClass = false;
    bool _hasAmplitudeControl = false;
    bool _hasVibrator = false;
};

}  // namespace game

ENGINE_ENUM(game::AndroidVibrationWrapper::EVibrationType, createOneShot, createWaveform, createPredefined)
