/*
 * Presents the end of a level or location over a baked picture of the game and waits for the
 * player to continue. The class plays two roles: a resources wrapper loads the real screen and
 * forwards Show to it, and the loaded screen resets itself, opens and lets ShowFinish choose the
 * popup and start the animations. The continue button takes taps only once its panel has popped
 * in, and then runs the callback given to Show. Hiding removes the popup first and gives the
 * picture back at the end. Both roles listen to app events and share one static flag that records
 * whether an interstitial was shown.
 */
#include "game/screens/UILevelEndScreen.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticValue.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RuntimeImages.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/EButtonId.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Color kTitleColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Vector2 kPopupSize{900, 900};
constexpr engine::Vector2 kButtonSize{440, 140};
constexpr float kPopTime = 0.5f;

// Static because the wrapper and the loaded screen both write it. An app event sets it; a new
// show, a data wipe or the destruction of either object clears it.
engine::StaticValue<bool> interstitialShown{false};

void Feedback() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
}

// Ignores a null object and leaves one alone that is already in the wanted state.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// An end popup: the panel, a trophy and the title.
engine::GameObject* EndPopup(engine::GameObject* parent, const std::string& name, const std::string& term,
                             const std::string& icon) {
    auto* root = ScreenBuild::Stretch(name, parent)->gameObject();
    // The panel has to stay the first child of the root: ShowFinish resets the scale of child 0,
    // and BuildTemplate hangs the end-game text on it.
    auto* panel = ScreenBuild::Picture("Panel", root, {0.5f, 0.5f}, {0, 80}, kPopupSize, "panel");
    ScreenBuild::Picture("Trophy", panel->gameObject(), {0.5f, 0.5f}, {0, 80}, {360, 360}, icon)->raycastTarget = false;
    auto* title = ScreenBuild::Box("Title", panel->gameObject(), {0.5f, 1}, {0, -110}, {820, 110});
    LocalizedLabel::Attach(ScreenBuild::Label(title->gameObject(), "", 70, kTitleColor), term);
    return root;
}

}  // namespace

bool UILevelEndScreen::InterstitialShown() { return interstitialShown.Get(); }

// Shrinks the popups on screens taller than PortraitRatio and never enlarges them. If
// PortraitRatio were 2, a 1000 by 2500 screen would have a ratio of 2.5 and get a scale of 0.8. A
// width of zero or less gives 1, which avoids the division.
float UILevelEndScreen::PopupScale(float width, float height) {
    if (width <= 0) return 1;
    const float ratio = height / width;
    return ratio >= PortraitRatio ? PortraitRatio / ratio : 1.f;
}

// The wrapper listens from its start, so an interstitial is noticed even before the real screen is
// loaded. The loaded screen subscribes in OnBeforeShow instead.
void UILevelEndScreen::OnStarted() {
    if (IsResourcesWrapper()) SubscribeEvents();
}

void UILevelEndScreen::Show(bool isLocationEnd, bool isEndGame, std::function<void()> continueCallback, int coins,
                            int score, std::shared_ptr<const engine::Bitmap> picture) {
    if (IsResourcesWrapper()) {
        UILevelEndScreen* registered = ScreenSingletonSlot<UILevelEndScreen>::Registered();
        // Loading is needed when nothing is registered or when the registered object is itself a
        // wrapper; an already loaded screen is used again.
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        UILevelEndScreen* target = Instance();
        // If loading failed, Instance may still be a wrapper, and forwarding to it would make Show
        // call itself without end.
        if (target && !target->IsResourcesWrapper())
            target->Show(isLocationEnd, isEndGame, std::move(continueCallback), coins, score, std::move(picture));
        return;
    }
    interstitialShown = false;
    // The old picture goes before the new one is registered, so the screen holds at most one. With
    // a null or empty picture the sprite name stays empty and the background image is cleared.
    ReleasePicture();
    if (picture && !picture->empty())
        if (auto* images = engine::RuntimeImages::Current()) _pictureSprite = images->Register(std::move(picture));
    if (auto* image = _bakedGameScreen.get()) image->sprite = _pictureSprite;
    _isLocationEnd = isLocationEnd;
    _coins = coins;
    _scores = score;
    _useDoubleCoins = false;
    // A tween left from an earlier show or hide could overwrite the values set here, so it is
    // killed before alpha and scale are reset.
    if (auto* group = _canvasGroup.get()) {
        engine::Tweens::Kill(group);
        group->alpha = 1;
    }
    if (auto* root = _levelEndPopupRootTransform.get()) {
        engine::Tweens::Kill(root);
        root->set_localScale({1, 1, 1});
    }
    // OnBeforeShow destroys the popup and disables the buttons, so the base Show has to come
    // before ShowFinish, which creates and reveals them.
    IResourcesScreen::Show(true, false);
    // The wrapping lambda makes an empty callback harmless: the stored function can be called
    // either way.
    _continueCallback = [continueCallback = std::move(continueCallback)] {
        if (continueCallback) continueCallback();
    };
    ShowFinish(isLocationEnd, isEndGame);
}

void UILevelEndScreen::ShowFinish(bool isLocationEnd, bool isEndGame) {
    if (auto* back = _backButton.get()) {
        // The same screen can be shown many times and each show adds a listener; without this, one
        // tap would also run the handlers of earlier shows.
        back->onClick.RemoveAllListeners();
        engine::Ref<UILevelEndScreen> self(this);
        back->onClick.AddListener(this, [self, back] {
            Feedback();
            // Disabled at the first tap so that a quick second one cannot continue twice.
            // ShowContinuePanel enables it again for the next show.
            back->set_enabled(false);
            if (auto* s = self.get(); s && s->_continueCallback) s->_continueCallback();
        });
    }
    if (auto* fade = _fadeImage.get()) {
        fade->color.a = 0;
        fade->gameObject()->SetActive(true);
        // The tween works through a reference that is checked on each access, so it does nothing
        // if the image is destroyed midway.
        engine::Ref<engine::Image> ref(fade);
        engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                             [ref](float a) {
                                 if (ref) ref->color.a = a;
                             },
                             _fadeValue, 0.5f, fade);
    }
    engine::GameObject* popup = nullptr;
    if (isLocationEnd) {
        ShowRateUsButton();
        popup = GetEndPopup(true, isEndGame);
    } else {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::level_complete);
        popup = GetEndPopup(false, isEndGame);
        // The score drops in only after an ordinary level with a score above zero; a location end
        // or the end of the game leaves it out.
        if (!isEndGame && _scores > 0) ShowScoreCount({});
    }
    // Only the end-game popup grows from nothing; the others appear at full size. The popup is
    // null when its path is empty or its prefab could not be made, and the continue panel is still
    // shown then.
    if (isEndGame) PopIn(popup);
    if (popup) {
        popup->SetActive(true);
        // PopIn animates the popup itself, so resetting its panel here does not disturb that
        // animation.
        if (popup->transform()->childCount() > 0) popup->transform()->GetChild(0)->set_localScale({1, 1, 1});
    }
    ShowContinuePanel();
}

void UILevelEndScreen::PopIn(engine::GameObject* popup) {
    if (!popup) return;
    popup->transform()->set_localScale({0, 0, 0});
    engine::Tweens::Scale(popup->transform(), 1.f, kPopTime).SetTarget(popup->transform());
}

// Fits the popup root to the screen, then returns either the end-game object built into the
// template or an instance made from a resource path. That instance is kept with its path: asking
// for the same path again reuses it, and another path destroys it first.
engine::GameObject* UILevelEndScreen::GetEndPopup(bool isLocationEnd, bool isEndGame) {
    engine::RectTransform* root = _levelEndPopupRootTransform.get();
    const auto& screen = engine::Runtime::Current().Service<engine::ScreenState>();
    if (root) {
        // An unknown width gives a ratio of 0, which skips the scaling and leaves the root at the
        // scale set by Show.
        const float ratio = screen.width > 0 ? static_cast<float>(screen.height) / static_cast<float>(screen.width) : 0;
        if (ratio >= PortraitRatio) {
            const float s = PopupScale(static_cast<float>(screen.width), static_cast<float>(screen.height));
            root->set_localScale({s, s, 1});
        }
    }
    if (isEndGame) return _endGame.get();
    std::string path = isLocationEnd ? _locationEndPopupResourcesPath : std::string();
    if (!isLocationEnd)
        if (auto it = _endPopupResources.find(leveltables::ELocationType::Simple); it != _endPopupResources.end()) path = it->second;
    if (path.empty()) return nullptr;
    const std::string suffix = TemplateSuffix;
    // Prefabs are registered without the suffix, but the stored level path carries it, so it is
    // cut off here before the lookup. A path without the suffix, like the location one, passes
    // unchanged.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        path = path.substr(0, path.rfind(suffix));
    if (path != _currentEndPopupPath || !_currentEndPopup) {
        if (auto* old = _currentEndPopup.get()) engine::GameObject::Destroy(old);
        _currentEndPopup = {};
        engine::GameObject* made = engine::Runtime::Current().Assets().Instantiate(path, root ? root->gameObject() : gameObject());
        if (!made) {
            engine::Log::Error("UILevelEndScreen -> GetEndPopup -> no end popup at '{0}'", path);
            // Path and instance are cleared together, so no path stays behind without its popup.
            _currentEndPopupPath.clear();
            return nullptr;
        }
        _currentEndPopup = engine::Ref<engine::GameObject>(made);
    }
    _currentEndPopupPath = path;
    engine::GameObject* popup = _currentEndPopup.get();
    popup->transform()->set_localScale({1, 1, 1});
    popup->transform()->set_localPosition({0, 0, 0});
    popup->SetActive(true);
    return popup;
}

void UILevelEndScreen::HideAllPopups() {
    // The instantiated popup is destroyed, while the end-game object and the buttons belong to the
    // template and are only hidden for later use.
    if (auto* popup = _currentEndPopup.get()) engine::GameObject::Destroy(popup);
    _currentEndPopup = {};
    _currentEndPopupPath.clear();
    SetShown(_endGame.get(), false);
    if (auto* b = _doubleCoinsByRewardButton.get()) SetShown(b->gameObject(), false);
    if (auto* b = _storyModeButton.get()) SetShown(b->gameObject(), false);
    if (auto* b = _rateUsButton.get()) SetShown(b->gameObject(), false);
}

// The button waits one second at scale zero, grows for half a second and only then is enabled, so
// it accepts taps about 1.5 seconds after the call. OnBeforeShow has disabled it beforehand.
void UILevelEndScreen::ShowRateUsButton() {
    _rateUsSequence.Kill(false);
    auto* button = _rateUsButton.get();
    if (!button) return;
    engine::Transform* t = button->transform();
    t->set_localScale({0, 0, 0});
    button->gameObject()->SetActive(true);
    engine::Ref<engine::Button> ref(button);
    _rateUsSequence = engine::Tweens::NewSequence();
    _rateUsSequence.SetTarget(t);
    _rateUsSequence.AppendInterval(1);
    _rateUsSequence.Append(engine::Tweens::Scale(t, 1.f, kPopTime));
    _rateUsSequence.AppendCallback([ref] {
        if (ref) ref->set_enabled(true);
    });
}

// Drops the score from 200 units above its home while it fades in, both over 0.8 seconds, and then
// runs the callback. With the template's y of -460 it starts at -260.
void UILevelEndScreen::ShowScoreCount(std::function<void()> callback) {
    _scoreCountSequence.Kill(false);
    auto* rect = _scoreCountGroupTransform.get();
    auto* group = _scoreCountGroupCanvasGroup.get();
    // Without both the rect and the group nothing is animated and the callback is not called.
    if (!rect || !group) return;
    if (auto* text = _scoreCountText.get()) text->text = std::to_string(_scores);
    // The place it drops back to is the layout's, taken once: a show during a running drop starts
    // over from there instead of from wherever the killed drop left it.
    if (!_scoreCountHome) _scoreCountHome = rect->anchoredPosition();
    const engine::Vector2 home = *_scoreCountHome;
    rect->set_anchoredPosition({home.x, home.y + 200});
    group->alpha = 0;
    engine::Ref<engine::RectTransform> r(rect);
    engine::Ref<engine::CanvasGroup> g(group);
    _scoreCountSequence = engine::Tweens::NewSequence();
    _scoreCountSequence.SetTarget(rect);
    _scoreCountSequence.Append(engine::Tweens::AnchorPosY([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                                          [r](engine::Vector2 v) {
                                                              if (r) r->set_anchoredPosition(v);
                                                          },
                                                          home.y, 0.8f));
    // Join runs the fade beside the drop; Append would start it only after the drop had ended.
    _scoreCountSequence.Join(engine::Tweens::Fade([g] { return g ? g->alpha : 0.f; },
                                                  [g](float a) {
                                                      if (g) g->alpha = a;
                                                  },
                                                  1.f, 0.8f));
    _scoreCountSequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void UILevelEndScreen::ShowContinuePanel() {
    auto* panel = _continueButtonPanel.get();
    if (!panel) return;
    _tapSequence.Kill(false);
    panel->SetActive(true);
    // Scale zero hides the panel during ContinueDelay although it is already active.
    panel->transform()->set_localScale({0, 0, 0});
    engine::Ref<engine::Button> back(_backButton);
    _tapSequence = engine::Tweens::NewSequence();
    _tapSequence.SetTarget(panel->transform());
    _tapSequence.AppendInterval(ContinueDelay);
    _tapSequence.Append(engine::Tweens::Scale(panel->transform(), 1.f, kPopTime));
    _tapSequence.AppendCallback([back] {
        if (auto* b = back.get()) {
            // Two separate switches have to be restored: the last tap turned off enabled, and
            // OnBeforeShow turned off interactable.
            b->set_enabled(true);
            b->set_interactable(true);
        }
    });
}

void UILevelEndScreen::OnBeforeShow() {
    IResourcesScreen::OnBeforeShow();
    set_ScreenState(EScreenState::OPENING);
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
    HideAllPopups();
    if (auto* b = _storyModeButton.get()) b->set_enabled(false);
    if (auto* b = _rateUsButton.get()) b->set_enabled(false);
    // Blocks taps on continue until the panel has finished its entrance.
    if (auto* b = _backButton.get()) b->set_interactable(false);
    SubscribeEvents();
}

void UILevelEndScreen::OnAfterShow() {
    IResourcesScreen::OnAfterShow();
    set_ScreenState(EScreenState::OPEN);
    // Reported once the screen is open; the flag stored by Show decides whether a location or a
    // level counts as finished.
    AppEventsController::LogAction(_isLocationEnd ? EAppEvent::LocationFinish : EAppEvent::LevelFinish, 0);
}

void UILevelEndScreen::OnBeforeHide() {
    IResourcesScreen::OnBeforeHide();
    set_ScreenState(EScreenState::CLOSING);
}

void UILevelEndScreen::OnAfterHide() {
    if (_showEvent) AppEventsController::LogAction(EAppEvent::Popup_Disable);
    IResourcesScreen::OnAfterHide();
    UnsubscribeEvents();
    // The picture is kept until the hide is over, because it is the background of the screen while
    // it closes.
    ReleasePicture();
    set_ScreenState(EScreenState::CLOSE);
}

void UILevelEndScreen::Hide(bool animated, bool force) {
    IResourcesScreen::Hide(animated, force);
    // The wrapper has no popups of its own, so only the loaded screen clears them.
    if (!IsResourcesWrapper()) HideAllPopups();
}

void UILevelEndScreen::ReleasePicture() {
    // The image lets go of the sprite name before the picture behind it is released. Calling this
    // twice does no harm, since the second call finds the name empty.
    if (auto* image = _bakedGameScreen.get()) image->sprite.clear();
    if (!_pictureSprite.empty())
        if (auto* images = engine::RuntimeImages::Current()) images->Release(_pictureSprite);
    _pictureSprite.clear();
}

void UILevelEndScreen::SubscribeEvents() {
    // The flag keeps repeated shows from adding the handler again, which would handle each event
    // more than once.
    if (_subscribed) return;
    _subscribed = true;
    AppEventsController::onHappenedAction().Add(this, &UILevelEndScreen::OnGameEventHandler);
}

void UILevelEndScreen::UnsubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    AppEventsController::onHappenedAction().Remove(this, &UILevelEndScreen::OnGameEventHandler);
}

void UILevelEndScreen::OnGameEventHandler(EAppEvent event, const std::any& /*data*/) {
    if (event == EAppEvent::Ads_Interstitial_Shown) interstitialShown = true;
    if (event == EAppEvent::ClearData) interstitialShown = false;
}

void UILevelEndScreen::OnRateUsClick() {
    Feedback();
    AnalyticsController::TrackButtonClick(EScreenId::FinishGame, EButtonId::RateUs, EAnalyticsFlags::AppMetrica);
    ApplicationController::RateUs(EScreenId::FinishGame);
}

void UILevelEndScreen::OnGoToStoryModeButtonClick() { MenuUIManager::StartGame(false); }

// Stops the sequences before the screen goes away, so none of their steps or callbacks run
// afterwards.
void UILevelEndScreen::KillSequences() {
    for (engine::Sequence* s : {&_scoreCountSequence, &_storyModeSequence, &_rateUsSequence, &_raiseButtonSequence,
                                &_raiseButtonIdleSeq, &_tapSequence})
        s->Kill(false);
}

void UILevelEndScreen::OnDestroyed() {
    IResourcesScreen::OnDestroyed();
    UnsubscribeEvents();
    interstitialShown = false;
    if (!IsResourcesWrapper()) {
        KillSequences();
        ReleasePicture();
    }
}

void UILevelEndScreen::RegisterEndPopups() {
    auto& assets = engine::Runtime::Current().Assets();
    // Registers a path only if it is still free, so building the template again is harmless and an
    // earlier prefab under that path is kept.
    if (!assets.HasPrefab(LocationEndPopupPath))
        assets.RegisterPrefab(LocationEndPopupPath, [](engine::GameObject* parent) {
            return EndPopup(parent, "LocationEndPopup", "LOCATION_END_TITLE", "trophy");
        });
    if (!assets.HasPrefab(LevelEndPopupPath))
        assets.RegisterPrefab(LevelEndPopupPath, [](engine::GameObject* parent) {
            return EndPopup(parent, "LevelEndPopup", "LevelEndTitle", "trophy");
        });
}

engine::GameObject* UILevelEndScreen::BuildTemplate(engine::GameObject* parent) {
    RegisterEndPopups();
    auto* root = ScreenBuild::Stretch("UILevelEndScreen", parent)->gameObject();
    // The root stays inactive until the component's fields are filled at the end, so the screen
    // does not become active half built.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* main = ScreenBuild::Stretch("Main", root)->gameObject();
    auto* picture = ScreenBuild::Stretch("BakedGameScreen", main)->gameObject()->AddComponent<engine::Image>();
    // The picture covers the whole screen and catches taps that miss the buttons, while the fade
    // above it lets them through.
    picture->raycastTarget = true;
    auto* fade = ScreenBuild::Stretch("Fade", main)->gameObject()->AddComponent<engine::Image>();
    fade->color = {0, 0, 0, 0};
    fade->raycastTarget = false;
    auto* popups = ScreenBuild::Stretch("EndPopups", main);

    auto* endGame = EndPopup(popups->gameObject(), "EndGame", "LOCATION_END_ALL_TITLE", "trophy");
    auto* endGameBox = ScreenBuild::Box("EndGameText", endGame->transform()->GetChild(0)->gameObject(), {0.5f, 0},
                                        {0, 170}, {800, 200});
    auto* endGameText = ScreenBuild::Label(endGameBox->gameObject(), "", 40, kTitleColor, false);
    LocalizedLabel::Attach(endGameText, "LOCATION_END_ALL_TEXT");
    endGame->SetActive(false);

    auto* score = ScreenBuild::Box("ScoreCount", main, {0.5f, 0.5f}, {0, -460}, {600, 120});
    auto* scoreGroup = score->gameObject()->AddComponent<engine::CanvasGroup>();
    // Invisible until ShowScoreCount fades it in, so a show without a score leaves no trace of it.
    scoreGroup->alpha = 0;
    auto* scoreImage = ScreenBuild::Picture("ScoreImage", score->gameObject(), {0, 0.5f}, {60, 0}, {100, 100}, "exp");
    auto* scoreText = ScreenBuild::Label(score->gameObject(), "", 70, engine::Color::white());

    // The rate, story and double-coins buttons are laid out at the same place, and all three start
    // hidden.
    auto* rate = ScreenBuild::MakeButton("RateUsButton", main, {0.5f, 0}, {0, 420}, kButtonSize, "button_orange", "", 50);
    LocalizedLabel::Attach(rate->gameObject()->GetComponentInChildren<engine::Text>(true), "RateUsButtonTitle");
    rate->gameObject()->SetActive(false);
    auto* story = ScreenBuild::MakeButton("StoryModeButton", main, {0.5f, 0}, {0, 420}, kButtonSize, "button_green", "", 50);
    LocalizedLabel::Attach(story->gameObject()->GetComponentInChildren<engine::Text>(true), "Continue");
    story->gameObject()->SetActive(false);
    auto* doubled = ScreenBuild::MakeButton("DoubleCoinsButton", main, {0.5f, 0}, {0, 420}, kButtonSize, "button_green",
                                            "x2", 50);
    doubled->gameObject()->SetActive(false);
    // The continue button sits in a panel of its own, so the entrance scales the panel and leaves
    // the button's own scale alone.
    auto* continuePanel = ScreenBuild::Box("ContinueButtonPanel", main, {0.5f, 0}, {0, 250}, kButtonSize);
    auto* back = ScreenBuild::MakeButton("ContinueButton", continuePanel->gameObject(), {0.5f, 0.5f}, {0, 0}, kButtonSize,
                                         "button_green", "", 54);
    LocalizedLabel::Attach(back->gameObject()->GetComponentInChildren<engine::Text>(true), "Continue");

    auto* screen = root->AddComponent<UILevelEndScreen>();
    screen->_mainSceneObject = main;
    screen->_fadeImage = fade;
    screen->_canvasGroup = group;
    screen->_levelEndPopupRootTransform = popups;
    screen->_locationEndPopupResourcesPath = LocationEndPopupPath;
    // Stored with the suffix, which GetEndPopup strips before it looks up the prefab.
    screen->_endPopupResources[leveltables::ELocationType::Simple] = std::string(LevelEndPopupPath) + TemplateSuffix;
    screen->_endGame = endGame;
    screen->_endGameText = endGameText;
    screen->_continueButtonPanel = continuePanel->gameObject();
    screen->_backButton = back;
    screen->_rateUsButton = rate;
    screen->_storyModeButton = story;
    screen->_bakedGameScreen = picture;
    screen->_doubleCoinsByRewardButton = doubled;
    screen->_scoreCountGroupCanvasGroup = scoreGroup;
    screen->_scoreCountGroupTransform = score;
    screen->_scoreCountText = scoreText;
    screen->_scoreImage = scoreImage;
    // The click handlers hold a checked reference instead of a raw pointer, so a click after the
    // screen is destroyed does nothing.
    engine::Ref<UILevelEndScreen> self(screen);
    rate->onClick.AddListener(screen, [self] {
        if (auto* s = self.get()) s->OnRateUsClick();
    });
    story->onClick.AddListener(screen, [self] {
        if (auto* s = self.get()) s->OnGoToStoryModeButtonClick();
    });
    root->SetActive(true);
    return root;
}

}  // namespace game
