#include "platform/device/VibratorService.h"

namespace platform {
namespace {

class NoVibrator final : public IVibratorService {
public:
    int SdkInt() override { return -1; }
    bool HasVibrator() override { return false; }
    bool HasAmplitudeControl() override { return false; }
    int DefaultAmplitude() override { return -1; }
    void Vibrate(int64_t) override {}
    void Vibrate(const std::vector<int64_t>&, int) override {}
    void VibrateEffect(const std::string&, const std::vector<int64_t>&, const std::vector<int>&, int) override {}
    void Cancel() override {}
};

}  // namespace

std::shared_ptr<IVibratorService> CreateDeviceVibratorService() { return std::make_shared<NoVibrator>(); }

}  // namespace platform
