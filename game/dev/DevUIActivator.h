#pragma once
// Switches the developer overlay on when all of its buttons were tapped, in any order, each tap
// within `_timer` seconds of game time of the one before. A tapped button waits out the attempt.
// Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DevUIActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> _buttons;
    float _timer = 1;

    // Two invisible spots in the left corners of a screen's canvas, tapped one after the other.
    static DevUIActivator* PlaceCorners(engine::GameObject* canvasRoot);

    void Start() override { OnCreated(); }
    void OnCreated();
    void OnButtonClick(int idButton);
    void CheckActive();
    void ResetClicks();
    int CurrentCount() const { return _currentCount; }

private:
    engine::Routine CheckActiveRoutine(float delay);
    int _currentCount = 0;
    engine::RoutineHandle _checkActiveRoutine;
};

}  // namespace game
#endif
