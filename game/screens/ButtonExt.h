#pragma once
// A button that gives haptic feedback on click and names the click sound in the log (the sound
// itself is played by whoever listens to the click).
#include "engine/ui/Button.h"
#include "game/core/EVibrationMode.h"

namespace game {

class ButtonExt : public engine::ClonableComponent<ButtonExt, engine::Button> {
public:
    EVibrationMode impactType = EVibrationMode::None;
    bool PlayClickSound = true;
    bool PlayCloseSound = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace game
