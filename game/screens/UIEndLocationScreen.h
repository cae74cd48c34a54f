#pragma once
// An older end-of-location panel: its next-location button only. Nothing in the game shows it; the
// location end popup (UILocationEndScreen) does its work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class UIEndLocationScreen : public engine::Component {
public:
    engine::Ref<engine::Button> _nextLocButton;
};

}  // namespace game
