#include "game/rewards/Daily7LastItemUI.h"

#include "engine/anim/Tweens.h"
#include "game/core/LocalizationManager.h"

namespace game {

void Daily7LastItemUI::SetDayText(int index, bool active, bool canOpen) {
    auto* brown = _browText.get();
    if (!brown) return;
    brown->set_enabled(true);
    if (active)
        brown->text = LocalizationManager::GetLocalization(canOpen ? "Daily7_LastDayToday" : "Daily7_LastDayTomorrow");
    else
        brown->text = FormatDay(LocalizationManager::GetLocalization("Daily7_LastDayDescription"), index + 1);
    if (auto* white = _whiteText.get()) white->set_enabled(false);
}

void Daily7LastItemUI::SetState(bool open, bool animated, Action callback) {
    _setStateSequence.Kill();
    if (!animated) {
        ApplyState(open);
        if (auto* main = _mainRectTransform.get()) main->set_localScale({1, 1, 1});
    }
    if (callback) callback();
}

}  // namespace game
