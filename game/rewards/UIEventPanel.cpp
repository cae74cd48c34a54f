/*
 * Draws one event card, which has a look for an event that can be started and one for an event
 * that is running or has rewards to claim. Initialize attaches the event and fills in the texts;
 * ChangeEventDescriptionState then derives the look from the event, so it must be called again
 * whenever the event's state changes. ActivateEvent starts the event, saves, refreshes the card
 * and only then tells its listeners.
 */
#include "game/rewards/UIEventPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Color kRunningColor{0.18f, 0.45f, 0.16f, 1};

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// CopyCloneRefs works from the CloneRefs() tuple, so a new Ref member has to be added there to
// reach the copies. _gameEventData is left out and stays null until Initialize.
UIEventPanel::UIEventPanel(const UIEventPanel& other) : ClonableComponent(other) {
    engine::CopyCloneRefs(*this, other);
}

void UIEventPanel::Start() {
    if (auto* button = _startButton.get()) button->onClick.AddListener(this, [this] { ActivateEvent(); });
}

// The event is kept as a raw pointer and not owned, so it must outlive its use here. Null detaches
// the card but leaves the old icon and texts in place.
void UIEventPanel::Initialize(GameEventData* gameEventData) {
    _gameEventData = gameEventData;
    if (!gameEventData) return;
    if (auto* icon = _eventIcon.get()) icon->sprite = gameEventData->EventSprite;
    if (auto* label = _eventDescription.get()) label->SetTerm(gameEventData->EventDescriptionLoc());
    if (auto* label = _eventTitle.get()) label->SetTerm(gameEventData->EventNameLoc());
    ChangeEventDescriptionState();
}

// Reads the visible object and not the event, so it answers what the last refresh showed.
bool UIEventPanel::ShowsRunning() const {
    auto* active = _activeEventDescription.get();
    return active && active->activeSelf();
}

void UIEventPanel::ChangeEventDescriptionState() {
    GameEventData* event = _gameEventData;
    if (!event) return;
    const bool running = event->IsActiveOrShouldClaimRewards();
    if (!running)
        if (auto* timer = _timerText.get()) timer->SetParameterValue("COUNT", std::to_string(event->DurationD()));
    SetShown(_eventButton, !running);
    SetShown(_inactiveEventDescription, !running);
    SetShown(_activeEventDescription, running);
    // The description keeps its width of 330 and only moves. Its centre goes from x = 455, beside
    // the button, to x = 570, which is also the centre of the title box, once the button is
    // hidden.
    const engine::Ref<engine::Transform>& place =
        running ? _activeEventDescriptionPosition : _inactiveEventDescriptionPosition;
    if (auto* panel = _eventDescriptionPanel.get(); panel && place)
        panel->transform()->set_position(place->position());
}

void UIEventPanel::ActivateEvent() {
    GameEventData* event = _gameEventData;
    if (!event) return;
    auto* events = GameEventsConfig::Instance();
    engine::Log::Info("UIEventPanel -> ActivateEvent -> '{0}'", event->EventName);
    event->Activate();
    if (events) {
        events->ActivateGameEvent(event->GameMode);
        // Kept at once: a kill right after the start keeps the event running.
        events->SaveData();
    }
    // Refreshed before the event is raised, so a listener that asks ShowsRunning sees the new
    // look.
    ChangeEventDescriptionState();
    OnStartButtonClicked.Invoke();
}

UIEventPanel* UIEventPanel::BuildTemplate(engine::GameObject* parent, engine::Vector2 size) {
    auto* card = ScreenBuild::Picture("EventPanel", parent, {0.5f, 1}, {0, -size.y * 0.5f}, size, "panel_inner");
    engine::GameObject* c = card->gameObject();
    auto* icon = ScreenBuild::Picture("EventIcon", c, {0, 0.5f}, {150, 0}, {220, 220}, "");
    icon->raycastTarget = false;
    auto* titleBox = ScreenBuild::Box("EventTitle", c, {0, 1}, {290 + 280, -60}, {560, 80});
    auto* titleText = ScreenBuild::Label(titleBox->gameObject(), "", 46, kTextColor);
    titleText->alignment = engine::TextAnchor::MiddleLeft;
    auto* title = LocalizedLabel::Attach(titleText, "");

    // The description moves between two places: beside the start button, or over the whole card.
    auto* inactivePlace = ScreenBuild::Box("InactiveDescriptionPosition", c, {0, 0.5f}, {290 + 165, 0}, {10, 10});
    auto* activePlace = ScreenBuild::Box("ActiveDescriptionPosition", c, {0, 0.5f}, {290 + 280, 0}, {10, 10});
    auto* panel = ScreenBuild::Box("EventDescriptionPanel", c, {0, 0.5f}, {290 + 165, 0}, {330, 130});
    auto* descriptionText = ScreenBuild::Label(panel->gameObject(), "", 30, kTextColor, false);
    auto* description = LocalizedLabel::Attach(descriptionText, "");

    auto* inactive = ScreenBuild::Box("InactiveEventDescription", c, {0, 0}, {290 + 165, 50}, {330, 60});
    auto* lengthText = ScreenBuild::Label(inactive->gameObject(), "", 32, kTextColor);
    // This becomes _timerText, though it holds a fixed length in days and does not count down.
    // ChangeEventDescriptionState supplies its COUNT while the event is not running.
    auto* length = inactive->gameObject()->AddComponent<LocalizationParamsManager>();
    length->key = "EventsListDuration";
    length->target = engine::Ref<engine::Text>(lengthText);
    auto* active = ScreenBuild::Box("ActiveEventDescription", c, {0, 0}, {290 + 280, 50}, {560, 60});
    LocalizedLabel::Attach(ScreenBuild::Label(active->gameObject(), "", 34, kRunningColor), "EventsListRunning");

    auto* buttonBox = ScreenBuild::Box("EventButton", c, {1, 0.5f}, {-140, 0}, {240, 130});
    auto* start = ScreenBuild::MakeButton("StartButton", buttonBox->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 130},
                                          "button_green", "", 44);
    LocalizedLabel::Attach(start->gameObject()->GetComponentInChildren<engine::Text>(true), "EventsListStart");

    auto* view = c->AddComponent<UIEventPanel>();
    view->_eventIcon = icon;
    view->_startButton = start;
    // The box around the button is what gets hidden, and the button inside goes with it;
    // _startButton is kept apart for the click.
    view->_eventButton = buttonBox->gameObject();
    view->_inactiveEventDescriptionPosition = engine::Ref<engine::Transform>(inactivePlace);
    view->_activeEventDescriptionPosition = engine::Ref<engine::Transform>(activePlace);
    view->_eventDescriptionPanel = panel->gameObject();
    view->_inactiveEventDescription = inactive->gameObject();
    view->_activeEventDescription = active->gameObject();
    view->_eventTitle = title;
    view->_eventDescription = description;
    view->_timerText = length;
    // A new card starts in the look of an event not yet started, so ShowsRunning is false before
    // the first Initialize.
    active->gameObject()->SetActive(false);
    c->SetActive(false);
    return view;
}

}  // namespace game
