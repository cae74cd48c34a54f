#pragma once
// The device's vibrator as the game sees it: the platform calls a vibrator service offers.
// On the desktop it is a game controller's rumble (available while a controller that rumbles is
// attached); a headless run records what it is asked (always available), and tests install their own.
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

// Keeps every request as a line ("vibrate 30", "pattern 4 -1", "createOneShot 30 255 -1", "cancel").
class RecordingVibratorService : public IVibratorService {
public:
    int SdkInt() override { return 30; }
    bool HasVibrator() override { return true; }
    bool HasAmplitudeControl() override { return true; }
    int DefaultAmplitude() override { return 255; }
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void VibrateEffect(const std::string& factory, const std::vector<int64_t>& timings,
                       const std::vector<int>& amplitudes, int repeatOrId) override;
    void Cancel() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

// The service of this machine: the recording one in a headless run, else the game controller's.
std::shared_ptr<IVibratorService> CreateDeviceVibratorService();

}  // namespace platform
