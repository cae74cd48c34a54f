/*
 * Checks how VibrationManager turns a vibration mode into calls on the platform's vibrator
 * service. A recording double is handed over through UseVibratorService before Play, and each call
 * that reaches it becomes one line of text for the test to compare. The double's fields set the
 * SDK level and the hardware abilities, which decide between a plain duration call and an effect
 * call.
 */
#include <gtest/gtest.h>

#include "game/core/VibrationManager.h"
#include "platform/device/VibratorService.h"
#include "support/TestRuntime.h"

using game::EVibrationMode;
using game::VibrationManager;
using VibrationTest = testing_support::RuntimeTest;

namespace {

// The fields are the answers to the manager's probes. Left alone they describe an SDK 30 device
// with a vibrator and amplitude control.
class RecordingVibrator : public platform::IVibratorService {
public:
    int sdk = 30;
    bool hasVibrator = true;
    bool amplitude = true;
    bool throwOnSdk = false;
    std::vector<std::string> calls;

    int SdkInt() override {
        if (throwOnSdk) throw std::runtime_error("no such field");
        return sdk;
    }
    bool HasVibrator() override { return hasVibrator; }
    bool HasAmplitudeControl() override { return amplitude; }
    int DefaultAmplitude() override { return 255; }
    void Vibrate(int64_t ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
    // Keeps only the number of entries and the repeat index, so three entries with repeat -1 read
    // "pattern 3 -1".
    void Vibrate(const std::vector<int64_t>& p, int repeat) override {
        calls.push_back("pattern " + std::to_string(p.size()) + " " + std::to_string(repeat));
    }
    // Only the first timing and the first amplitude are written down, so the later steps of a
    // waveform are not compared. An empty list shows as "-".
    void VibrateEffect(const std::string& f, const std::vector<int64_t>& t, const std::vector<int>& a, int r) override {
        calls.push_back(f + " " + (t.empty() ? std::string("-") : std::to_string(t[0])) + " " +
                        (a.empty() ? std::string("-") : std::to_string(a[0])) + " " + std::to_string(r));
    }
    void Cancel() override { calls.push_back("cancel"); }
};

}  // namespace

TEST_F(VibrationTest, AHeadlessRunHasARecordingVibrator) {
    auto service = platform::CreateDeviceVibratorService();
    auto* recording = dynamic_cast<platform::RecordingVibratorService*>(service.get());
    ASSERT_NE(recording, nullptr);
    VibrationManager::UseVibratorService(service);
    EXPECT_TRUE(VibrationManager::IsAvailable());
    VibrationManager::Play(EVibrationMode::Heavy, true);
    EXPECT_EQ(recording->calls.size(), 1u);
}

TEST_F(VibrationTest, SwitchForceAndNone) {
    auto v = std::make_shared<RecordingVibrator>();
    VibrationManager::UseVibratorService(v);
    VibrationManager::SetIsEnable(false);
    VibrationManager::Play(EVibrationMode::Light, false);
    EXPECT_TRUE(v->calls.empty());
    // The second argument forces the vibration through although the switch is off.
    VibrationManager::Play(EVibrationMode::Light, true);
    EXPECT_EQ(v->calls, std::vector<std::string>{"createOneShot 45 255 -1"});
    VibrationManager::SetIsEnable(true);
    VibrationManager::Play(EVibrationMode::None, false);
    // Still the one call from the forced Play: None adds nothing even with the switch on.
    EXPECT_EQ(v->calls.size(), 1u);
}

TEST_F(VibrationTest, OldDevicesUseDurationCalls) {
    struct Case {
        int sdk;
        bool amplitude;
        EVibrationMode mode;
        std::string expected;
    };
    // An effect call needs both SDK 26 and amplitude control: 25 with amplitude and 26 without it
    // each fall back to durations.
    const Case cases[] = {
        {25, true, EVibrationMode::Light, "vibrate 45"},
        {25, true, EVibrationMode::Warning, "pattern 3 -1"},
        {26, false, EVibrationMode::Heavy, "vibrate 60"},
        {26, true, EVibrationMode::Error, "createWaveform 70 255 -1"},
        {30, true, EVibrationMode::Selection, "createOneShot 5 255 -1"},
    };
    for (auto& c : cases) {
        auto v = std::make_shared<RecordingVibrator>();
        v->sdk = c.sdk;
        v->amplitude = c.amplitude;
        VibrationManager::UseVibratorService(v);
        VibrationManager::Play(c.mode, false);
        // Stops the test before calls[0] is read from an empty list.
        ASSERT_EQ(v->calls.size(), 1u) << c.sdk;
        EXPECT_EQ(v->calls[0], c.expected) << c.sdk;
    }
}

TEST_F(VibrationTest, StartUpFailureMeansNotAvailable) {
    auto v = std::make_shared<RecordingVibrator>();
    v->throwOnSdk = true;
    v->hasVibrator = true;
    VibrationManager::UseVibratorService(v);
    // The SDK probe failing is logged and read as -1: still a vibrator, without effects.
    EXPECT_TRUE(VibrationManager::IsAvailable());
    VibrationManager::Play(EVibrationMode::Light, false);
    EXPECT_EQ(v->calls, std::vector<std::string>{"vibrate 45"});
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "GetSDKInt"));

    auto none = std::make_shared<RecordingVibrator>();
    none->hasVibrator = false;
    VibrationManager::UseVibratorService(none);
    EXPECT_FALSE(VibrationManager::IsAvailable());
}
