#pragma once
#include "game/core/EVibrationMode.h"

namespace game {

// A haptics back-end.
class IVibrationWrapper {
public:
    virtual ~IVibrationWrapper() = default;
    virtual void Play(EVibrationMode mode) = 0;
    virtual bool IsAvailable() = 0;
};

// Silent back-end: always available, plays nothing.
class EditorVibrationWrapper final : public IVibrationWrapper {
public:
    void Play(EVibrationMode) override {}
    bool IsAvailable() override { return true; }
};

}  // namespace game
