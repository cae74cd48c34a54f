/*
 * Runs the location view's top bar: the currency counters, the two side columns of buttons with
 * their badges, and the flower strip. Build makes the object tree and hands its parts to the
 * component, OnStarted connects the buttons and global events, and Show and Hide slide the parts
 * in and out. Game events, purchases and closed popups lead back to the two Check methods, which
 * decide what is visible from the current game data. The counters follow the wallet after the
 * first Show, because that is where their subscriptions are made. The bar and the strip each have
 * a sequence of their own, so one can move while the other rests.
 */
#include "game/screens/UILocationTopBar.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/GameStateController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/UIStoryScreen.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/screens/EScreenId.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/TopBarCounterBuild.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "game/screens/UIChainsAlbumScreen.h"
#include "game/screens/UISettingsScreen.h"
#include "game/screens/UITimer2Parts.h"
#include "game/screens/UITopBarCoins.h"
#include "game/screens/UITopBarEnergy.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarGems.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/InAppResponse.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIStarterPackScreen.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units, from the top of the safe area.
constexpr float kBarHeight = 170;
// The view's buttons in two columns under the bar.
constexpr float kButtonSize = 130;
// Measured inwards from the edge a column is anchored to, so the right column uses it negated.
constexpr float kColumnX = 90;
// With the step below, the rows of a column lie at -270, -445 and -620.
constexpr float kFirstRowY = -270;
constexpr float kRowStep = 175;
constexpr float kBadgeSize = 52;
// The flower strip just under the bar.
constexpr float kFlowersY = -kBarHeight - 40;
// The 40 in the line above is half of this height: centred at -210, the strip runs from -170, the
// bar's lower edge, down to -250. Change the two together.
constexpr float kFlowersHeight = 80;
// Where the parts slide to when hidden: the bar and the strip up, the columns out sideways.
constexpr engine::Vector2 kHiddenPos{0, 420};
// Given for the right column; Hide negates it for the left one. A button reaches 90 + 65 = 155
// units in from the edge, so 320 takes it fully out.
constexpr engine::Vector2 kHiddenRightPos{320, 0};
constexpr engine::Color kCaptionColor{1, 1, 1, 1};

// Compares the object's own flag, not its visibility in the hierarchy, so the wanted state is
// stored correctly even while a parent is inactive. SetActive is skipped when nothing changes,
// which matters because the checks below run again and again.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// For refs to components, whose object is switched. A ref to a GameObject has to be passed as
// get(), which picks the overload above.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    if (auto* c = ref.get()) SetShown(c->gameObject(), shown);
}

// Common feedback for the click handlers. The sound is skipped when there is no sound manager; the
// vibration is requested either way.
void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
}

// The tween reads and writes the position through a ref rather than the raw pointer, so a rect
// destroyed in the middle of a slide reads as zero and is not written to. The start point comes
// from the getter, so callers give just the target.
engine::Tween Move(engine::RectTransform* rect, engine::Vector2 to, float duration) {
    engine::Ref<engine::RectTransform> ref(rect);
    return engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                     [ref](engine::Vector2 v) {
                                         if (ref) ref->set_anchoredPosition(v);
                                     },
                                     to, duration, rect);
}

}  // namespace

// Three combinations are in use: visible without input while sliding or for the flowers, visible
// with input when the bar is settled, and neither when hidden. Raycast blocking follows
// interactable, not alpha, so a bar that is still sliding lets taps through to what lies behind
// it. A null group is ignored.
void UILocationTopBar::SetGroup(engine::CanvasGroup* group, bool visible, bool interactable) {
    if (!group) return;
    group->alpha = visible ? 1.f : 0.f;
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
}

// Answers true just for a settled bar. During a slide in either direction alpha is above 0 but
// raycasts are off, so the result is already false when an animated Hide begins and still false
// until an animated Show ends.
bool UILocationTopBar::IsShown() const {
    auto* group = _canvasGroup.get();
    return group && group->alpha > 0 && group->blocksRaycasts && gameObject()->activeInHierarchy();
}

// Registers the bar as the owner of its global listeners, and OnDestroyed removes them by that
// same owner. The wallet is not connected here but in Show.
void UILocationTopBar::OnStarted() {
    engine::Ref<UILocationTopBar> self(this);
    // A missing button is skipped. The handler looks the bar up through the ref at click time, so
    // a click that comes after the bar is gone does nothing.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (UILocationTopBar::*handler)()) {
        if (auto* b = button.get())
            b->onClick.AddListener(this, [self, handler] {
                if (auto* bar = self.get()) (bar->*handler)();
            });
    };
    bind(_settingsButton, &UILocationTopBar::OnSettingsButtonClick);
    bind(_gameEventsListButton, &UILocationTopBar::OnGameEventsListScreenButtonClick);
    bind(_storyButton, &UILocationTopBar::OnStoryScreenButtonClick);
    bind(_collectionButton, &UILocationTopBar::OnCollectionScreenButtonClick);
    bind(_starterPackButton, &UILocationTopBar::OpenStarterPack);
    AppEventsController::onHappenedGlobalAction().Add(this, &UILocationTopBar::OnGameEventHandler);
    InAppPurchasesManager::Instance()->onPurchaseSucceed.Add(this, &UILocationTopBar::OnPurchaseSucceed);
}

// The location passed in has no influence: the score picture is the one stored for
// ELocationType::Simple, and the present sprite stays when there is no such entry. The two checks
// then bring the buttons up to date.
void UILocationTopBar::Initialize(const LocationItem* /*locationItem*/) {
    if (auto* image = _scoreImage.get()) {
        auto it = _scoreImages.find(ELocationType::Simple);
        if (it != _scoreImages.end()) image->sprite = it->second;
    }
    CheckEventListButton();
    CheckNotifButtons();
}

// Shows either the events button or the locked panel in the same place, never both. Without an
// events config the panel is shown with a count of 0. With, say, 3 quests left, parameter "0" of
// the panel's text becomes "3"; once an event can be listed, the hidden text is left as it was.
void UILocationTopBar::CheckEventListButton() {
    GameEventsConfig* events = GameEventsConfig::Instance();
    const bool any = events && events->AnyEventToDisplay();
    SetShown(_gameEventsListButton, any);
    SetShown(_lockedGameEventButtonPanel.get(), !any);
    if (any) return;
    if (auto* param = _lockedGameEventQuestCountParam.get())
        param->SetParameterValue("0", std::to_string(events ? events->QuestTillGameEventActivate() : 0), true);
}

// Story and collection appear together once the backpack tutorial step is done. Their badges are
// worked out even while the buttons are hidden, so they are already right when the buttons appear.
// Missing data controllers count as nothing to collect.
void UILocationTopBar::CheckNotifButtons() {
    const bool opened = TutorialData::IsDoneTutorialStep(ETutorialStep::S11_backpack);
    SetShown(_storyButton, opened);
    SetShown(_collectionButton, opened);
    LocationDataController* locations = GameDataController::LocationDataController();
    if (auto* badge = _storyButtonNotification.get()) badge->SetActive(locations && locations->AnyRewardForLocation(), 0);
    if (auto* badge = _collectionButtonNotification.get()) {
        const GameConfigModel* config = GameDataController::GameConfigModel();
        GameFieldDataController* field = GameDataController::GameFieldDataController();
        // The album config knows the chains but not the player's progress, so the two lambdas
        // supply it from the field: the highest object opened in a chain, and whether its reward
        // was already taken.
        const bool reward = config && field &&
                            config->ChainAlbumConfig().AnyChainCanBeRewarded(
                                config->ObjectsConfig(), [field](const std::string& t) { return field->GetMaxOpenedObject(t); },
                                [field](const std::string& t) { return field->GotRewardForChain(t); });
        badge->SetActive(reward, 0);
    }
    ShopDataController* shop = GameDataController::ShopDataController();
    // Depends on the shop alone, not on the tutorial step. This is also what brings the button
    // back after Update has hidden it, provided the pack is running.
    SetShown(_starterPackButton, shop && shop->StarterPackIsRunning());
}

// The refresh waits for PurchaseRefreshDelay instead of running inside the purchase callback. The
// bar may be destroyed in the meantime, hence the ref.
void UILocationTopBar::OnPurchaseSucceed(const InAppResponse& /*response*/) {
    engine::Ref<UILocationTopBar> self(this);
    RoutineExecutor::Perform(
        [self] {
            if (auto* bar = self.get()) bar->CheckNotifButtons();
        },
        PurchaseRefreshDelay);
}

void UILocationTopBar::OnGameEventHandler(EAppEvent event, const std::any& data) {
    // Events numbered above GameDisable leave here, before the switch. A case added below for a
    // higher value would not be reached unless this limit moves too, so the order of the enum
    // matters.
    if (static_cast<int>(event) > static_cast<int>(EAppEvent::GameDisable)) return;
    switch (event) {
        case EAppEvent::LocationUpgrade:
        case EAppEvent::LocationEnable:
        case EAppEvent::LocationDisable:
        case EAppEvent::GameDisable:
            // An unlocked list is never locked again this way.
            if (auto* button = _gameEventsListButton.get(); button && !button->gameObject()->activeSelf())
                CheckEventListButton();
            break;
        case EAppEvent::inapp_purchase:
            CheckNotifButtons();
            break;
        // The data holds the id of the closed screen. The pointer form of any_cast gives null for
        // data of another type instead of throwing, so such an event is ignored. The three screens
        // listed belong to the buttons that CheckNotifButtons updates.
        case EAppEvent::Popup_Disable:
            if (const auto* id = std::any_cast<EScreenId>(&data))
                if (*id == EScreenId::Story || *id == EScreenId::StarterPack || *id == EScreenId::ChainsAlbum)
                    CheckNotifButtons();
            break;
        default:
            break;
    }
}

// Input stays off until the parts are in place, and the callback runs after it is turned on.
// Without animation, the callback runs before Show returns. With animation, it runs when the
// sequence completes, even if the bar itself no longer exists by then, so it must not rely on the
// bar.
void UILocationTopBar::Show(bool animated, std::function<void()> callback) {
    // Stops a slide left over from an earlier Show or Hide, which would otherwise pull the same
    // containers towards another target.
    _panelSequence.Kill();
    SetGroup(_canvasGroup.get(), true, false);
    if (auto* w = _coins.get()) w->Show();
    if (auto* w = _gems.get()) w->Show();
    if (auto* w = _energy.get()) w->Show();
    if (auto* w = _exp.get()) w->Show();
    GameEventsConfig* events = GameEventsConfig::Instance();
    const bool listed = events && events->AnyEventToDisplay();
    SetShown(_gameEventsListButton, listed);
    // The events badge marks a list the player has not opened yet: an event must be listed and the
    // stored flag still unset.
    if (auto* badge = _gameEventsListButtonNotification.get())
        badge->SetActive(listed && !PrefsManager::GetBool(EPrefsKey::eventslist_opened_once, false), 0);
    CheckNotifButtons();
    // Safe to repeat on each Show, since subscribing first drops the previous subscriptions.
    SubscribeEvents();
    if (animated) {
        engine::Ref<UILocationTopBar> self(this);
        _panelSequence = engine::Tweens::NewSequence();
        // One Append and two Joins make the three slides run side by side, so the whole takes one
        // SlideInTime, not three.
        _panelSequence.Append(Move(_topBarContainer.get(), {0, 0}, SlideInTime))
            .Join(Move(_hideRightContainer.get(), {0, 0}, SlideInTime))
            .Join(Move(_hideLeftContainer.get(), {0, 0}, SlideInTime))
            .OnComplete([self, callback] {
                if (auto* bar = self.get()) bar->SetGroup(bar->_canvasGroup.get(), true, true);
                if (callback) callback();
            })
            .SetTarget(gameObject());
    } else {
        for (auto* rect : {_topBarContainer.get(), _hideRightContainer.get(), _hideLeftContainer.get()})
            if (rect) rect->set_anchoredPosition({0, 0});
        SetGroup(_canvasGroup.get(), true, true);
        if (callback) callback();
    }
    // The earlier step set just the list button; this one also settles the locked panel and its
    // quest count.
    CheckEventListButton();
}

// Input goes off at once, but an animated hide keeps the group visible until the slide ends, or
// the parts would vanish before moving. The wallet subscriptions stay, so the counters keep
// receiving changes while out of sight.
void UILocationTopBar::Hide(bool animated, std::function<void()> callback) {
    _panelSequence.Kill();
    // The left column leaves the opposite way: {320, 0} becomes {-320, 0}.
    const engine::Vector2 left{-_hiddenRightPos.x, -_hiddenRightPos.y};
    if (animated) {
        SetGroup(_canvasGroup.get(), true, false);
        engine::Ref<UILocationTopBar> self(this);
        _panelSequence = engine::Tweens::NewSequence();
        _panelSequence.Append(Move(_topBarContainer.get(), _hiddenPos, SlideOutTime))
            .Join(Move(_hideRightContainer.get(), _hiddenRightPos, SlideOutTime))
            .Join(Move(_hideLeftContainer.get(), left, SlideOutTime))
            .OnComplete([self, callback] {
                if (auto* bar = self.get()) bar->SetGroup(bar->_canvasGroup.get(), false, false);
                if (callback) callback();
            })
            .SetTarget(gameObject());
        return;
    }
    if (auto* r = _topBarContainer.get()) r->set_anchoredPosition(_hiddenPos);
    if (auto* r = _hideRightContainer.get()) r->set_anchoredPosition(_hiddenRightPos);
    if (auto* r = _hideLeftContainer.get()) r->set_anchoredPosition(left);
    SetGroup(_canvasGroup.get(), false, false);
    if (callback) callback();
}

// The strip is decoration, so its group never takes input. An animated show first puts the strip
// back at the hidden position and therefore plays the full slide, even when the strip was already
// in place.
void UILocationTopBar::ShowTopFlowers(bool animated) {
    _flowersSequence.Kill();
    SetGroup(_flowersCanvasGroup.get(), true, false);
    auto* strip = _topFlowersContainer.get();
    if (!strip) return;
    if (!animated) {
        strip->set_anchoredPosition({0, 0});
        return;
    }
    strip->set_anchoredPosition(_hiddenPos);
    _flowersSequence = engine::Tweens::NewSequence();
    _flowersSequence.Append(Move(strip, {0, 0}, SlideInTime)).SetTarget(gameObject());
}

// Without a strip the instant branch is taken even if animation was asked for, so the group still
// ends up hidden. Otherwise the group is switched off on completion, to keep the strip visible on
// its way out.
void UILocationTopBar::HideTopFlowers(bool animated) {
    _flowersSequence.Kill();
    auto* strip = _topFlowersContainer.get();
    if (!animated || !strip) {
        if (strip) strip->set_anchoredPosition(_hiddenPos);
        SetGroup(_flowersCanvasGroup.get(), false, false);
        return;
    }
    engine::Ref<UILocationTopBar> self(this);
    _flowersSequence = engine::Tweens::NewSequence();
    _flowersSequence.Append(Move(strip, _hiddenPos, SlideInTime))
        .OnComplete([self] {
            if (auto* bar = self.get()) bar->SetGroup(bar->_flowersCanvasGroup.get(), false, false);
        })
        .SetTarget(gameObject());
}

// Sends the flying effect to the counter of the given item. Items other than these four return
// before the event is raised, so its listeners hear about these four alone. The event is raised
// even when the counter itself is missing.
void UILocationTopBar::FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos) {
    IUITopBarValue* widget = nullptr;
    switch (item) {
        case EInventoryItem::COINS: widget = _coins.get(); break;
        case EInventoryItem::GEM: widget = _gems.get(); break;
        case EInventoryItem::ENERGY: widget = _energy.get(); break;
        case EInventoryItem::EXP: widget = _exp.get(); break;
        default: return;
    }
    OnFlyInventoryItem.Invoke(item, count, position, worldPos);
    if (!widget) return;
    engine::Camera* camera = nullptr;
    // A position that is not in world space is passed with the camera of _cameraType. For a world
    // position, or without a camera controller, the widget gets a null camera.
    if (!worldPos)
        if (auto* cameras = CamerasController::Instance()) camera = cameras->GetCamera(_cameraType);
    widget->EmitFlyingEffect(position, count, camera);
}

void UILocationTopBar::OnSettingsButtonClick() {
    Click();
    if (auto* settings = UISettingsScreen::Instance()) settings->Show(true, false);
}

void UILocationTopBar::OnGameEventsListScreenButtonClick() {
    Click();
    UIGameEventsListScreen::Open(true, false);
    // Clears the badge immediately; otherwise it would stay until the next Show works it out
    // again.
    if (auto* badge = _gameEventsListButtonNotification.get()) badge->SetActive(false, 0);
}

void UILocationTopBar::OnStoryScreenButtonClick() {
    Click();
    UIStoryScreen::Open(true, false);
}

void UILocationTopBar::OnCollectionScreenButtonClick() {
    Click();
    UIChainsAlbumScreen::Open(true, false);
}

void UILocationTopBar::OpenStarterPack() {
    Click();
    UIStarterPackScreen::ShowPopup(true, false);
}

// Counts down the starter pack timer, and just while the pack runs, the game field is not on and
// the button is active. When the time is up, the button is hidden and the timer gets this last
// value; on the next frame the activeSelf test ends the work.
void UILocationTopBar::Update() {
    ShopDataController* shop = GameDataController::ShopDataController();
    if (!shop || !shop->StarterPackIsRunning() || GameStateController::IsGame()) return;
    auto* button = _starterPackButton.get();
    if (!button || !button->gameObject()->activeSelf()) return;
    const engine::TimeSpan left = shop->StarterPackLeftTime();
    if (left.ms <= 0) SetShown(button->gameObject(), false);
    if (auto* timer = _starterPackTimer.get()) timer->UpdateTimer(left, false);
}

// Connects each counter to its own wallet event. The old subscriptions are removed first, so a
// second Show does not make a counter react twice to one change. Without a wallet nothing is
// changed.
void UILocationTopBar::SubscribeEvents() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) return;
    UnsubscribeEvents();
    // The widget's interface pointer is both the owner key and a raw capture, with no check for a
    // destroyed widget. The subscriptions therefore have to be removed before the counters go
    // away.
    auto bind = [](engine::Event<int, bool>& e, IUITopBarValue* w) {
        if (w) e.Add(w, [w](int value, bool update) { w->OnChangeValue(value, update); });
    };
    bind(wallet->onChangeCoins, _coins.get());
    bind(wallet->onChangeEnergy, _energy.get());
    bind(wallet->onChangeGems, _gems.get());
    bind(wallet->onChangeExp, _exp.get());
    _subscribed = true;
}

void UILocationTopBar::UnsubscribeEvents() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet || !_subscribed) return;
    _subscribed = false;
    for (engine::Event<int, bool>* e : {&wallet->onChangeCoins, &wallet->onChangeEnergy, &wallet->onChangeGems, &wallet->onChangeExp})
        for (IUITopBarValue* w : {static_cast<IUITopBarValue*>(_coins.get()), static_cast<IUITopBarValue*>(_energy.get()),
                                  static_cast<IUITopBarValue*>(_gems.get()), static_cast<IUITopBarValue*>(_exp.get())})
            if (w) e->Remove(w);
}

void UILocationTopBar::OnDestroyed() {
    UnsubscribeEvents();
    AppEventsController::onHappenedGlobalAction().Remove(this);
    // HasInstance is asked first because the purchases manager may already be gone at shutdown.
    if (InAppPurchasesManager::HasInstance()) InAppPurchasesManager::Instance()->onPurchaseSucceed.Remove(this);
    _panelSequence.Kill();
    _flowersSequence.Kill();
}

namespace {

// A round button with an icon and a caption, and its badge.
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, const std::string& icon, const std::string& caption,
                            UIBouncedRedPimp** badge) {
    auto* button = ScreenBuild::MakeButton(name, parent, anchor, pos, {kButtonSize, kButtonSize}, "button_round", "", 10);
    // The picture ignores raycasts, so the touch area is that of the button itself.
    ScreenBuild::Picture("Icon", button->gameObject(), {0.5f, 0.5f}, {0, 4}, {84, 84}, icon)->raycastTarget = false;
    auto* label = ScreenBuild::Box("Caption", button->gameObject(), {0.5f, 0}, {0, -20}, {200, 40});
    ScreenBuild::Label(label->gameObject(), caption, 28, kCaptionColor);
    // The badge is made and returned just for callers that pass a pointer; settings and the
    // starter pack pass null and have none.
    if (badge) *badge = UIBouncedRedPimp::Build(button->gameObject(), {1, 1}, {-10, -10}, kBadgeSize, false);
    return button;
}

}  // namespace

// The root stays inactive until the references are filled in, so that start-up code such as
// OnStarted finds the buttons it binds. The returned bar is active but transparent and without
// input, waiting for Show.
UILocationTopBar* UILocationTopBar::Build(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("LocationTopBar", parent)->gameObject();
    root->SetActive(false);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* safe = ScreenBuild::Stretch("SafeArea", root);
    safe->gameObject()->AddComponent<engine::SafeArea>();
    engine::GameObject* area = safe->gameObject();

    auto* container = ScreenBuild::Stretch("TopBarContainer", area);
    auto* bar = ScreenBuild::Box("Bar", container->gameObject(), {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
    // Replaces the fixed width of 1080: with anchors in both upper corners, a width of 0 means as
    // wide as the safe area. The centre at -85 and the height of 170 put the upper edge exactly at
    // the area's top.
    bar->SetLayout({0, 1}, {1, 1}, {0, -kBarHeight / 2}, {0, kBarHeight});
    auto* back = bar->gameObject()->AddComponent<engine::Image>();
    back->sprite = "topbar";
    back->raycastTarget = false;
    const TopBarCounterBuild::Counters counters = TopBarCounterBuild::Build(bar->gameObject());

    auto* flowers = ScreenBuild::Box("Flowers", area, {0.5f, 1}, {0, kFlowersY}, {1080, kFlowersHeight});
    flowers->SetLayout({0, 1}, {1, 1}, {0, kFlowersY}, {0, kFlowersHeight});
    auto* flowersGroup = flowers->gameObject()->AddComponent<engine::CanvasGroup>();
    // The outer object holds the place under the bar and this inner one does the sliding. Its
    // resting position is therefore simply {0, 0}, and the hidden position is a plain offset from
    // it.
    auto* strip = ScreenBuild::Stretch("Strip", flowers->gameObject());
    auto* flowersImage = strip->gameObject()->AddComponent<engine::Image>();
    flowersImage->sprite = "loc_flower_strip";
    flowersImage->type = engine::ImageFill::Tiled;
    flowersImage->raycastTarget = false;

    auto* left = ScreenBuild::Stretch("Left", area);
    auto* right = ScreenBuild::Stretch("Right", area);
    auto y = [](int row) { return kFirstRowY - kRowStep * static_cast<float>(row); };
    auto* settings = RoundButton("SettingsButton", left->gameObject(), {0, 1}, {kColumnX, y(0)}, "settings",
                                 "", nullptr);
    UIBouncedRedPimp* storyBadge = nullptr;
    auto* story = RoundButton("StoryButton", left->gameObject(), {0, 1}, {kColumnX, y(1)}, "loc_icon_story", "",
                              &storyBadge);
    UIBouncedRedPimp* albumBadge = nullptr;
    auto* album = RoundButton("CollectionButton", left->gameObject(), {0, 1}, {kColumnX, y(2)}, "album", "",
                              &albumBadge);
    UIBouncedRedPimp* eventsBadge = nullptr;
    auto* events = RoundButton("GameEventsListButton", right->gameObject(), {1, 1}, {-kColumnX, y(0)},
                               "loc_icon_events", "", &eventsBadge);
    // While no event can be listed: the same place, locked, saying how many quests are left.
    auto* locked = ScreenBuild::Picture("LockedGameEventButton", right->gameObject(), {1, 1}, {-kColumnX, y(0)},
                                        {kButtonSize, kButtonSize}, "button_gray");
    ScreenBuild::Picture("Lock", locked->gameObject(), {0.5f, 0.5f}, {0, 8}, {70, 70}, "lock")->raycastTarget = false;
    auto* lockedCaption = ScreenBuild::Box("Caption", locked->gameObject(), {0.5f, 0}, {0, -22}, {240, 40});
    auto* lockedText = ScreenBuild::Label(lockedCaption->gameObject(), "", 26, kCaptionColor);
    auto* lockedParams = lockedCaption->gameObject()->AddComponent<LocalizationParamsManager>();
    // The text for this key takes the number of remaining quests as parameter "0", which
    // CheckEventListButton fills in.
    lockedParams->key = "LOCATION_EVENTS_LOCKED";
    lockedParams->target = engine::Ref<engine::Text>(lockedText);
    auto* starter = RoundButton("StarterPackButton", right->gameObject(), {1, 1}, {-kColumnX, y(1)}, "loc_icon_starter",
                                "", nullptr);
    auto* timerBox = ScreenBuild::Box("Timer", starter->gameObject(), {0.5f, 0}, {0, -22}, {220, 40});
    auto* timerText = ScreenBuild::Label(timerBox->gameObject(), "", 26, kCaptionColor);
    auto* timerLocalize = timerBox->gameObject()->AddComponent<LocalizationParamsManager>();
    timerLocalize->target = engine::Ref<engine::Text>(timerText);
    auto* timer = timerBox->gameObject()->AddComponent<UITimer2Parts>();
    // Both fields share one localizer, so whichever of them the timer uses, it writes to the same
    // label.
    timer->_timerLocalize = engine::Ref<LocalizationParamsManager>(timerLocalize);
    timer->_timerText = engine::Ref<LocalizationParamsManager>(timerLocalize);
    // Hidden until CheckNotifButtons finds the pack running.
    starter->gameObject()->SetActive(false);

    auto* topBar = root->AddComponent<UILocationTopBar>();
    topBar->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    topBar->_topBarContainer = engine::Ref<engine::RectTransform>(container);
    topBar->_hideRightContainer = engine::Ref<engine::RectTransform>(right);
    topBar->_hideLeftContainer = engine::Ref<engine::RectTransform>(left);
    // Hide reads these fields, not the constants, so a change to them after Build alters where the
    // parts go.
    topBar->_hiddenRightPos = kHiddenRightPos;
    topBar->_hiddenPos = kHiddenPos;
    topBar->_flowersCanvasGroup = engine::Ref<engine::CanvasGroup>(flowersGroup);
    topBar->_topFlowersContainer = engine::Ref<engine::RectTransform>(strip);
    topBar->_topFlowersImage = engine::Ref<engine::Image>(flowersImage);
    topBar->_coins = engine::Ref<UITopBarCoins>(counters.coins);
    topBar->_gems = engine::Ref<UITopBarGems>(counters.gems);
    topBar->_energy = engine::Ref<UITopBarEnergy>(counters.energy);
    topBar->_exp = engine::Ref<UITopBarExp>(counters.exp);
    topBar->_settingsButton = engine::Ref<engine::Button>(settings);
    topBar->_gameEventsListButton = engine::Ref<engine::Button>(events);
    topBar->_lockedGameEventButtonPanel = engine::Ref<engine::GameObject>(locked->gameObject());
    topBar->_lockedGameEventQuestCountParam = engine::Ref<LocalizationParamsManager>(lockedParams);
    topBar->_gameEventsListButtonNotification = engine::Ref<UIBouncedRedPimp>(eventsBadge);
    topBar->_storyButton = engine::Ref<engine::Button>(story);
    topBar->_storyButtonNotification = engine::Ref<UIBouncedRedPimp>(storyBadge);
    topBar->_collectionButton = engine::Ref<engine::Button>(album);
    topBar->_collectionButtonNotification = engine::Ref<UIBouncedRedPimp>(albumBadge);
    topBar->_starterPackButton = engine::Ref<engine::Button>(starter);
    topBar->_starterPackTimer = engine::Ref<UITimer2Parts>(timer);
    // Hidden until the location screen shows its bars.
    topBar->SetGroup(group, false, false);
    topBar->SetGroup(flowersGroup, false, false);
    // The bar and the strip start at the place Hide would leave them, so the first animated show
    // has a distance to cover.
    container->set_anchoredPosition(kHiddenPos);
    strip->set_anchoredPosition(kHiddenPos);
    root->SetActive(true);
    return topBar;
}

}  // namespace game
