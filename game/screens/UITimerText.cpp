/*
 * Passes visibility and text on to the label, doing nothing when there is none.
 */
#include "game/screens/UITimerText.h"

namespace game {

void UITimerText::SetVisible(bool visible) {
    if (auto* text = _timerText.get()) text->set_enabled(visible);
}

void UITimerText::SetTimerText(const std::string& text) {
    if (auto* label = _timerText.get()) label->text = text;
}

}  // namespace game
