#pragma once
// The device's vibrator as the game sees it: the platform calls a vibrator service offers.
// On the desktop there is none; tests install a recording one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class IVibratorService {
public:
    virtual ~IVibratorService() = default;
    virtual int SdkInt() = 0;  // -1 when unknown
    virtual bool HasVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;
    virtual int DefaultAmplitude() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    // Named effect factory ("createOneShot", "createWaveform", "createPredefined") and its arguments.
    virtual void VibrateEffect(const std::string& factory, const std::vector<int64_t>& timings,
                               const std::vector<int>& amplitudes, int repeatOrId) = 0;
    virtual void Cancel() = 0;
};

// The service of this machine: desktops have no vibrator.
std::shared_ptr<IVibratorService> CreateDeviceVibratorService();

}  // namespace platform
