/*
 * Keeps a button for the current game event: a count-down while the event is active, a finished
 * note while its rewards wait, and hidden when no event needs it. TryShowGameEventButton picks the
 * event into _gameEventData, which the other methods read. Update watches for the end of that
 * event and then looks for another one. A click starts the event's game while it is active and
 * otherwise opens the rewards screen.
 */
#include "game/rewards/UIGameEventButton.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "game/screens/UITimer2Parts.h"

namespace game {

namespace {

constexpr engine::Color kCaptionColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Color kTimerColor{0.6f, 0.15f, 0.1f, 1};
constexpr float kBadgeSize = 46;

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The _bound flag keeps a second call from adding the handlers twice, which would run each click
// twice.
void UIGameEventButton::Bind() {
    if (_bound) return;
    _bound = true;
    UIGameEventsListScreen::OnScreenClosed().Add(this, &UIGameEventButton::OnGameEvemtListSCreenClosed);
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnButtonClick(); });
}

// The list screen's closing event is reached through a static call and can outlive this button, so
// the handler must be removed before the object goes.
void UIGameEventButton::OnDestroy() {
    UIGameEventsListScreen::OnScreenClosed().Remove(this, &UIGameEventButton::OnGameEvemtListSCreenClosed);
}

bool UIGameEventButton::Visible() const { return gameObject() && gameObject()->activeSelf(); }

void UIGameEventButton::SetVisible(bool visible) {
    if (gameObject() && gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

// Visibility is read before the refresh, so the animation plays only when the button goes from
// hidden to shown.
void UIGameEventButton::OnGameEvemtListSCreenClosed() {
    const bool wasVisible = Visible();
    TryShowGameEventButton();
    if (!wasVisible && Visible()) PlayAppearAnimation();
}

void UIGameEventButton::TryShowGameEventButton() {
    auto* events = GameEventsConfig::Instance();
    if (!events) {
        SetVisible(false);
        return;
    }
    // The first event in list order that is active or has rewards to claim wins. With a first
    // event that is over and claimed and a second one running, the first pass hides the button and
    // the second shows it. _gameEventData is set before the test because UpdateGameEventButton
    // reads it.
    for (GameEventData* event : events->AllGameEventsData()) {
        _gameEventData = event;
        if (event->IsActiveOrShouldClaimRewards()) {
            SetVisible(true);
            UpdateGameEventButton();
            return;
        }
        SetVisible(false);
    }
}

void UIGameEventButton::UpdateGameEventButton() {
    GameEventData* event = _gameEventData;
    if (!event) return;
    if (auto* title = _eventTitle.get()) title->SetTerm(event->EventNameLoc());
    if (auto* badge = _notificationPanel.get()) {
        if (!event->ClickedOnce)
            badge->Show(0);
        else
            badge->Hide();
    }
    // Uses IsActive alone: an event that is over but has unclaimed rewards keeps the button, with
    // the finished note in place of the timer.
    const bool running = event->IsActive();
    SetShown(_timerPanel, running);
    SetShown(_eventCompleteText, !running);
}

void UIGameEventButton::PlayAppearAnimation() {
    engine::Transform* t = transform();
    // Stops an earlier run, which would fight over the same scale. It can stop halfway, so the
    // branch without a config puts the scale back to 1.
    engine::Tweens::Kill(t);
    const TweenVariablesConfig* tv = TweenVariablesConfig::Instance();
    if (!tv) {
        t->set_localScale({1, 1, 1});
        return;
    }
    t->set_localScale({0, 0, 0});
    const float punch = tv->GameEventAppearScaleValue;
    auto sequence = engine::Tweens::NewSequence();
    // The sequence gets the same target that Kill is given above, so that a later call can stop
    // it.
    sequence.SetTarget(t);
    sequence.AppendInterval(tv->GameEventAppearInterval);
    sequence.Append(engine::Tweens::Scale(t, 1.f, tv->GameEventAppearTo1Duration).SetEase(tv->GameEventAppearTo1Ease));
    sequence.Append(engine::Tweens::PunchScale(t, {punch, punch, punch}, tv->GameEventAppearDuration,
                                               static_cast<int>(tv->GameEventAppearVibrato), tv->GameEventAppearElastic));
}

void UIGameEventButton::Update() {
    GameEventData* event = _gameEventData;
    if (!event) return;
    auto* events = GameEventsConfig::Instance();
    if (event->IsActive()) {
        if (auto* timer = _timer2Parts.get())
            timer->UpdateTimer(event->EventEndTime() - engine::Runtime::Current().Clock().NowLocal());
        return;
    }
    // The visible timer panel marks that the end has not been handled yet. Hiding it makes this
    // block run once per ending, so SendFinished is not called on every update.
    if (auto* panel = _timerPanel.get(); panel && panel->activeSelf()) {
        SetShown(_eventCompleteText, true);
        SetShown(_timerPanel, false);
        if (events && !event->SentFinished) events->SendFinished();
    }
    if (!event->IsActiveOrShouldClaimRewards()) TryShowGameEventButton();
}

void UIGameEventButton::OnButtonClick() {
    GameEventData* event = _gameEventData;
    auto* events = GameEventsConfig::Instance();
    if (event && events && event->IsActive()) {
        // Saved on the first click only; from then on UpdateGameEventButton keeps the badge hidden
        // for this event.
        if (!event->ClickedOnce) {
            event->ClickedOnce = true;
            events->SaveData();
        }
        if (auto* badge = _notificationPanel.get()) badge->Hide();
        MenuUIManager::StartEventGame(events->ActiveGameEventMode(), false);
        return;
    }
    UIGameEventRewardsScreen::Open(true, true, false);
}

UIGameEventButton* UIGameEventButton::Build(engine::GameObject* button) {
    button->AddComponent<engine::Image>()->sprite = "button_round";
    auto* tap = button->AddComponent<engine::Button>();
    ScreenBuild::Picture("Icon", button, {0.5f, 0.5f}, {0, 8}, {104, 104}, "loc_icon_events")->raycastTarget = false;
    auto* titleBox = ScreenBuild::Box("EventTitle", button, {0.5f, 1}, {0, 26}, {300, 44});
    auto* title = LocalizedLabel::Attach(ScreenBuild::Label(titleBox->gameObject(), "", 30, kCaptionColor), "");
    auto* timerBox = ScreenBuild::Box("Timer", button, {0.5f, 0}, {0, -22}, {240, 40});
    auto* timerText = ScreenBuild::Label(timerBox->gameObject(), "", 28, kTimerColor);
    auto* timerLocalize = timerBox->gameObject()->AddComponent<LocalizationParamsManager>();
    timerLocalize->target = engine::Ref<engine::Text>(timerText);
    auto* timer = timerBox->gameObject()->AddComponent<UITimer2Parts>();
    timer->_timerLocalize = engine::Ref<LocalizationParamsManager>(timerLocalize);
    timer->_timerText = engine::Ref<LocalizationParamsManager>(timerLocalize);
    // Has the same place and size as the timer box, so only one of the two may be visible; it
    // starts hidden.
    auto* endBox = ScreenBuild::Box("EventComplete", button, {0.5f, 0}, {0, -22}, {240, 40});
    LocalizedLabel::Attach(ScreenBuild::Label(endBox->gameObject(), "", 28, kTimerColor), "EventButtonFinished");
    endBox->gameObject()->SetActive(false);
    auto* badge = UIBouncedRedPimp::Build(button, {1, 1}, {-12, -12}, kBadgeSize, false);

    auto* view = button->AddComponent<UIGameEventButton>();
    view->_button = tap;
    view->_eventCompleteText = endBox->gameObject();
    view->_eventTitle = title;
    view->_timerPanel = timerBox->gameObject();
    view->_timer2Parts = timer;
    view->_notificationPanel = badge;
    // Must follow the _button assignment: Bind sets _bound even when _button is empty, so a later
    // call would not add the click handler.
    view->Bind();
    return view;
}

}  // namespace game
