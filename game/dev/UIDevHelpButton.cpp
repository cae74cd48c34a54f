/*
 * Counts taps in a time window opened by the first one and raises an event when enough have
 * arrived.
 */
#include "game/dev/UIDevHelpButton.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void UIDevHelpButton::OnCreated() {
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnButtonClick(); });
    ResetClicks();
}

void UIDevHelpButton::ResetClicks() {
    _clickTime.reset();
    _currentClicks = 0;
    if (auto* image = _image.get()) image->set_enabled(false);
}

void UIDevHelpButton::OnButtonClick() {
    const engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
    // Measured from the first tap, not the previous one. With a window of 2 s, a tap at 2.5 s
    // drops the old series and counts as the first of a new one.
    if (_clickTime && (now - *_clickTime).TotalSeconds() > _time) ResetClicks();
    if (!_clickTime) _clickTime = now;
    if (++_currentClicks >= _clicks) {
        // Reset before the event, so listeners already see a count of zero.
        ResetClicks();
        onButtonInvoke.Invoke();
    }
}

}  // namespace game
#endif
