/*
 * Follows one event pointer set from outside and reacts when that event is over. Update refreshes
 * the timer until then, reports the end if still due, drops the pointer and leads on to either the
 * rewards popup or the default game. With no event set, Update does nothing.
 */
#include "game/rewards/UIGameEventRewardButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/core/Runtime.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/UITimer2Parts.h"

namespace game {

void UIGameEventRewardButton::Awake() {
    if (auto* button = _button.get()) {
        _buttonGO = engine::Ref<engine::GameObject>(button->gameObject());
        button->onClick.Add(this, [this] { OnButtonClick(); });
    }
}

void UIGameEventRewardButton::SetActive(bool active) {
    engine::GameObject* target = _buttonGO ? _buttonGO.get() : gameObject();
    if (target && target->activeSelf() != active) target->SetActive(active);
}

void UIGameEventRewardButton::OnButtonClick() { UIGameEventRewardsScreen::Open(true, true, false); }

void UIGameEventRewardButton::Update() {
    GameEventData* event = _gameEventData;
    if (!event) return;
    const engine::TimeSpan left = event->EventEndTime() - engine::Runtime::Current().Clock().NowLocal();
    if (auto* timer = _timer2Parts.get()) timer->UpdateTimer(left);
    // Both tests must agree that the event is over: with zero time left but the event still
    // active, the button waits for a later frame.
    if (left.TotalMinutes() > 0 || event->IsActive()) return;

    auto* events = GameEventsConfig::Instance();
    if (events && event->ShouldSentFinished()) events->SendFinished();
    // Handled once a visit; the event is let go either way.
    const bool first = !_opened;
    _gameEventData = nullptr;
    _opened = true;
    if (!first) return;
    const bool haveRewards = events && !events->Rewards().empty();
    engine::Log::Info("UIGameEventRewardButton -> the event is over -> haveRewards = '{0}'", haveRewards);
    if (haveRewards) {
        UIGameEventRewardsScreen::Open(false, true, false);
        return;
    }
    // With an empty bag the popup is skipped, and so is the claim made when it hides, so the
    // waiting flag is cleared here.
    event->SetWaitClaimRewards(false);
    MenuUIManager::StartGame(false);
}

}  // namespace game
