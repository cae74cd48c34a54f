/*
 * Lists the timed events as cards and tells listeners when the list is closed. OnCreated takes the
 * events from GameEventsConfig, and OnBeforeShow refreshes the cards it has and makes those still
 * lacking. A card's start button and the close button both end in OnCloseClick, which raises
 * OnScreenClosed. The two events live in state shared through the runtime's singletons, not in the
 * screen object, so listeners can subscribe without having a screen.
 */
#include "game/rewards/UIGameEventsListScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PrefsManager.h"
#include "game/locations/NarrativeController.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIEventPanel.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1300};
constexpr engine::Vector2 kCardSize{880, 330};
constexpr float kFirstCardY = -180;
constexpr float kCardStep = 360;
// One place per card: the table's events and room for more.
constexpr int kPlaces = 3;

}  // namespace

void UIGameEventsListScreen::Open(bool animated, bool force) {
    engine::Log::Info("UIGameEventsListScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
    if (auto* screen = Instance()) screen->Show(animated, force);
}

void UIGameEventsListScreen::OnCreated() {
    IResourcesPopupScreen::OnCreated();
    if (IsResourcesWrapper()) return;
    // Read once, at creation. With no events config at that moment the list stays empty and no
    // cards are made.
    if (auto* events = GameEventsConfig::Instance()) _gameEventData = events->AllGameEventsData();
}

void UIGameEventsListScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // Only cards from earlier shows are refreshed here; the ones made below are set up by
    // Initialize.
    for (auto& ref : _eventPanelList)
        if (auto* card = ref.get()) card->ChangeEventDescriptionState();
    UIEventPanel* tmpl = _eventPanelTemplate.get();
    engine::GameObject* content = _Content ? _Content->gameObject() : gameObject();
    // Makes cards until there is one per event. With three events and no cards it runs three times
    // at the first show and not at all at the next.
    while (tmpl && _eventPanelList.size() < _gameEventData.size()) {
        const size_t i = _eventPanelList.size();
        auto* copy = engine::GameObject::Instantiate(*tmpl->gameObject(), content);
        auto* card = copy ? copy->GetComponent<UIEventPanel>() : nullptr;
        // Without a card the list would not grow and the loop would never end, so it stops here.
        if (!card) break;
        if (i < _panelsPositionsList.size() && _panelsPositionsList[i])
            copy->transform()->set_position(_panelsPositionsList[i]->position());
        else
            engine::Log::Warning("UIGameEventsListScreen -> no place for card {0}, left at the template's", i);
        copy->SetActive(true);
        card->Initialize(_gameEventData[i]);
        // Subscribed as it is made, so a card made at a later show closes the list too.
        card->OnStartButtonClicked.Add(this, &UIGameEventsListScreen::OnStartButtonClick);
        _panel = card;
        _eventPanelList.emplace_back(card);
    }
    _shown = true;
    ReportShow(EScreenId::None, "", false, true);
}

void UIGameEventsListScreen::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    // The flag is stored even when there is no narrative controller to show the line, so the
    // tutorial is offered at one opening only.
    if (!PrefsManager::GetBool(EPrefsKey::eventslist_opened_once, false)) {
        if (auto* narratives = NarrativeController::Instance()) narratives->ShowNarrativeTutorialEventScreen();
        PrefsManager::SetBool(EPrefsKey::eventslist_opened_once, true, false, true);
    }
}

void UIGameEventsListScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::None);
    _shown = false;
    IResourcesPopupScreen::OnAfterHide();
}

void UIGameEventsListScreen::OnStartButtonClick() { OnCloseClick(); }

// A click while the tweener cannot hide the screen is dropped before the event is raised, so
// listeners hear only of closes that go ahead.
void UIGameEventsListScreen::OnCloseClick() {
    auto* tweener = _screenTweener.get();
    if (!tweener || !tweener->CanHide()) return;
    IResourcesPopupScreen::OnCloseClick();
    Statics().OnScreenClosed.Invoke();
}

void UIGameEventsListScreen::OnDestroyed() {
    IResourcesPopupScreen::OnDestroyed();
    for (auto& ref : _eventPanelList)
        if (auto* card = ref.get()) card->OnStartButtonClicked.RemoveAllOf(this);
    // A wrapper going away leaves the listeners alone; the real popup drops them all, so whoever
    // needs the event must subscribe again afterwards.
    if (!IsResourcesWrapper()) Statics().OnScreenClosed.Clear();
}

void UIGameEventsListScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    nlohmann::json cards = nlohmann::json::array();
    for (auto& ref : _eventPanelList)
        if (auto* card = ref.get(); card && card->GetGameEventData())
            cards.push_back({{"event", card->GetGameEventData()->EventName}, {"running", card->ShowsRunning()}});
    entry["cards"] = cards;
}

engine::GameObject* UIGameEventsListScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIGameEventsListScreen", parent, kPanelSize, 56);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "EventsListTitle");

    auto* content = ScreenBuild::Stretch("Content", p);
    std::vector<engine::Ref<engine::Transform>> places;
    for (int i = 0; i < kPlaces; ++i) {
        // Turns a card's top edge into its centre. With half a card being 165, the three places
        // lie at -345, -705 and -1065, which leaves a gap of 30 between cards.
        const float y = kFirstCardY - kCardStep * static_cast<float>(i) - kCardSize.y * 0.5f;
        auto* place = ScreenBuild::Box("Place" + std::to_string(i), p, {0.5f, 1}, {0, y}, {10, 10});
        places.emplace_back(place);
    }
    UIEventPanel* tmpl = UIEventPanel::BuildTemplate(content->gameObject(), kCardSize);

    auto* screen = root->AddComponent<UIGameEventsListScreen>();
    frame.Bind(*screen);
    screen->_eventPanelTemplate = tmpl;
    screen->_panelsPositionsList = std::move(places);
    screen->_Content = content;
    root->SetActive(true);
    return root;
}

}  // namespace game
