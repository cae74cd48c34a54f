/*
 * Passes timer text and visibility to a Text component, doing nothing when none is set.
 */
#include "game/screens/RichTextTimerText.h"

namespace game {

void RichTextTimerText::SetVisible(bool visible) {
    if (auto* text = _timerText.get()) text->set_enabled(visible);
}

void RichTextTimerText::SetTimerText(const std::string& text) {
    if (auto* label = _timerText.get()) label->text = text;
}

}  // namespace game
