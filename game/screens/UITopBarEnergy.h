#pragma once
// The energy counter: counts up on gains, shows a spend at once, and below 100 shows the seconds
// until the next point, refreshed every second.
#include "engine/core/Routine.h"
#include "game/screens/IUITopBarValue.h"

namespace game {

class UITopBarEnergy : public IUITopBarValue {
public:
    engine::Ref<engine::Text> _timerText;

    int playerValueCount() override;
    void Show() override;
    using IUITopBarValue::UpdateValueCount;
    void UpdateValueCount(int value, float delay) override;
    void CheckTimer(int energy);
    bool TimerRunning() const { return static_cast<bool>(_timerRoutine); }
    void PlayAddEnergyTest();
    void OnDestroyed() override;

protected:
    void OnButtonClicked() override;

private:
    // Global, so it outlives a hidden top bar; it ends by itself at 100.
    static engine::Routine TimerRoutine(engine::Ref<UITopBarEnergy> self);
    engine::RoutineHandle _timerRoutine;
};

}  // namespace game
