/*
 * Routes vibration requests to one wrapper, kept in the runtime's singletons beside the on/off
 * switch. The wrapper is made over the device's service on first use, unless UseVibratorService
 * has already put one in place.
 */
#include "game/core/VibrationManager.h"

#include "engine/core/Runtime.h"
#include "game/core/AndroidVibrationWrapper.h"
#include "platform/device/VibratorService.h"

namespace game {
namespace {
struct VibrationState {
    std::unique_ptr<IVibrationWrapper> wrapper;
    bool isEnable = true;
};
VibrationState& State() { return engine::Runtime::Current().Singletons().Get<VibrationState>(); }
}  // namespace

IVibrationWrapper& VibrationManager::vibrationWrapper() {
    auto& s = State();
    if (!s.wrapper) s.wrapper = std::make_unique<AndroidVibrationWrapper>(platform::CreateDeviceVibratorService());
    return *s.wrapper;
}

// Destroys the former wrapper, so a reference taken earlier from vibrationWrapper() must not be
// used afterwards.
void VibrationManager::UseVibratorService(std::shared_ptr<platform::IVibratorService> service) {
    State().wrapper = std::make_unique<AndroidVibrationWrapper>(std::move(service));
}

bool VibrationManager::IsEnable() { return State().isEnable; }
void VibrationManager::SetIsEnable(bool value) { State().isEnable = value; }
bool VibrationManager::IsAvailable() { return vibrationWrapper().IsAvailable(); }

void VibrationManager::Play(EVibrationMode mode, bool force) {
    auto& w = vibrationWrapper();
    // `force` overrides the switch but not the availability.
    if (w.IsAvailable() && (IsEnable() || force)) w.Play(mode);
}

}  // namespace game
