/*
 * Shows the level-failed screen, with a picture, a text and buttons that lead to a restart, the
 * story mode or the menu. The class plays two roles: a wrapper instance loads the real screen and
 * passes Show on to it, while the real one owns the picture and the animations. The show and hide
 * hooks move the state from OPENING to OPEN and from CLOSING to CLOSE; the fade-in starts once the
 * screen is open, and the buttons pop up after it. BuildTemplate creates the object tree and fills
 * in the references that the other methods test for null.
 */
#include "game/screens/GameFailedUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RuntimeImages.h"
#include "engine/ui/Canvas.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/ScenesController.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Vector2 kButtonSize{440, 140};
constexpr engine::Color kTextColor{1, 1, 1, 1};

void Feedback() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
}

}  // namespace

// The wrapper returns at once; only the real screen binds its buttons and listens to the animator
// events.
void GameFailedUI::OnStarted() {
    if (IsResourcesWrapper()) return;
    engine::Ref<GameFailedUI> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& button, void (GameFailedUI::*method)()) {
        // The listener holds a reference instead of a bare pointer, so a click that arrives after
        // the screen is gone does nothing.
        if (auto* b = button.get())
            b->onClick.AddListener(this, [self, method] {
                if (auto* s = self.get()) (s->*method)();
            });
    };
    bind(_restartButton, &GameFailedUI::OnRestartButtonClick);
    bind(_storyModeButton, &GameFailedUI::OnGoToStoryModeButtonClick);
    bind(_goMenuButton, &GameFailedUI::OnGoToSMenuButtonClick);
    if (auto* receiver = _screenAnimatorEventReceiver.get())
        receiver->onEvent.Add(this, [this](std::string name) { OnScreenAnimatorEventReceiver(name); });
}

void GameFailedUI::Show(std::shared_ptr<const engine::Bitmap> picture, const std::string& descriptionText) {
    if (IsResourcesWrapper()) {
        // Loading is needed when the slot is empty or holds only a wrapper, this one or another. A
        // real screen that is already registered is used again.
        GameFailedUI* registered = ScreenSingletonSlot<GameFailedUI>::Registered();
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        GameFailedUI* target = Instance();
        // The check on the target also ends the forwarding: if loading produced no real screen,
        // Instance() could be this wrapper, and Show would call itself without end.
        if (target && !target->IsResourcesWrapper()) target->Show(std::move(picture), descriptionText);
        return;
    }
    IResourcesScreen::Show(true, false);
    // The previous picture goes before the new one is registered, so the screen holds at most one
    // registered image.
    ReleasePicture();
    if (picture && !picture->empty())
        if (auto* images = engine::RuntimeImages::Current()) _pictureSprite = images->Register(std::move(picture));
    // Without a picture the name is still empty after the release, so the image loses its old
    // sprite instead of showing the last failure's picture.
    if (auto* image = _backRawImage.get()) image->sprite = _pictureSprite;
    if (auto* text = _descriptionText.get()) {
        text->set_enabled(!descriptionText.empty());
        text->text = descriptionText;
    }
}

void GameFailedUI::OnBeforeShow() {
    IResourcesScreen::OnBeforeShow();
    // Only the wrapper listens to the event bus.
    if (IsResourcesWrapper()) SubscribeEvents();
    // The restart and life buttons are put away without animation, so they are not visible during
    // the fade-in.
    HideButtons(false, {});
    set_ScreenState(EScreenState::OPENING);
    // OnAfterHide switches this image off, so each show has to switch it on again.
    if (auto* image = _backRawImage.get()) image->set_enabled(true);
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
}

void GameFailedUI::OnAfterShow() {
    IResourcesScreen::OnAfterShow();
    set_ScreenState(EScreenState::OPEN);
    ShowScreen();
}

void GameFailedUI::ShowScreen() {
    if (auto* animator = _screenAnimator.get()) animator->set_enabled(true);
    // An earlier fade-in may still be running; two sequences would write to the same alpha values.
    _screenSequence.Kill(false);
    auto* fade = _fadeImage.get();
    auto* group = _canvasGroup.get();
    if (fade) fade->color.a = 0;
    if (group) group->alpha = 0;
    // The tweens run on after this method returns, so they capture references and skip the write
    // when the image, the group or the screen has gone.
    engine::Ref<engine::Image> f(fade);
    engine::Ref<engine::CanvasGroup> g(group);
    engine::Ref<GameFailedUI> self(this);
    _screenSequence = engine::Tweens::NewSequence();
    _screenSequence.SetTarget(this);
    _screenSequence.Append(engine::Tweens::Fade([g] { return g ? g->alpha : 0.f; },
                                                [g](float a) {
                                                    if (g) g->alpha = a;
                                                },
                                                1.f, PopTime));
    // Joined to the content's fade, so both take the same PopTime; the content ends at full alpha
    // and the dark layer at _fadeValue.
    _screenSequence.Join(engine::Tweens::Fade([f] { return f ? f->color.a : 0.f; },
                                              [f](float a) {
                                                  if (f) f->color.a = a;
                                              },
                                              _fadeValue, PopTime));
    _screenSequence.AppendCallback([self] {
        GameFailedUI* s = self.get();
        if (!s) return;
        s->ShowCurrentButton(true, {});
        engine::Button* next = nullptr;
        // One more button pops up here: story mode if its object is active, otherwise the menu
        // button if that is active. The template leaves story mode active and the menu inactive,
        // so story mode is chosen unless that has been changed.
        if (auto* b = s->_storyModeButton.get(); b && b->gameObject()->activeSelf())
            next = b;
        else if (auto* m = s->_goMenuButton.get(); m && m->gameObject()->activeSelf())
            next = m;
        if (!next) return;
        engine::Ref<engine::Button> ref(next);
        engine::Tweens::Scale(next->transform(), 1.f, PopTime)
            .SetTarget(next->transform())
            .OnComplete([ref] {
                // The button is enabled only at full size, so it cannot be used while it grows.
                if (ref) ref->set_enabled(true);
            });
    });
}

// Puts away the restart and life buttons; story mode and menu are not touched. Both are disabled
// first, so neither takes clicks while it shrinks. Without animation the objects are deactivated
// and the callback runs before the method returns. With animation they shrink to zero but stay
// active, and the callback comes at the end of the sequence.
void GameFailedUI::HideButtons(bool animated, Action callback) {
    _currentButtonSequence.Kill(false);
    auto* restart = _restartButton.get();
    auto* life = _getLiveButton.get();
    if (restart) restart->set_enabled(false);
    if (life) life->set_enabled(false);
    if (!animated) {
        if (restart) restart->gameObject()->SetActive(false);
        if (life) life->gameObject()->SetActive(false);
        if (callback) callback();
        return;
    }
    _currentButtonSequence = engine::Tweens::NewSequence();
    _currentButtonSequence.SetTarget(this);
    if (restart) _currentButtonSequence.Join(engine::Tweens::Scale(restart->transform(), 0.f, PopTime));
    if (life) _currentButtonSequence.Join(engine::Tweens::Scale(life->transform(), 0.f, PopTime));
    _currentButtonSequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Shows the life button in place of the restart button. The template puts both at the same spot,
// so the restart object has to be inactive first.
void GameFailedUI::ShowCurrentButton(bool animated, Action callback) {
    _currentButtonSequence.Kill(false);
    if (auto* restart = _restartButton.get()) restart->gameObject()->SetActive(false);
    ShowCurrentButton(_getLiveButton.get(), animated, std::move(callback));
}

// Replaces _currentButtonSequence without stopping the old one, so the caller has to kill it
// first, as the overload above does.
void GameFailedUI::ShowCurrentButton(engine::Button* button, bool animated, Action callback) {
    // A missing button still runs the callback, so whatever waits for the end of the animation
    // goes on.
    if (!button) {
        if (callback) callback();
        return;
    }
    button->gameObject()->SetActive(true);
    if (!animated) {
        button->transform()->set_localScale({1, 1, 1});
        button->set_enabled(true);
        if (callback) callback();
        return;
    }
    // Each animated show starts from zero size with the button disabled, whatever an earlier
    // animation left behind.
    button->transform()->set_localScale({0, 0, 0});
    button->set_enabled(false);
    engine::Ref<engine::Button> ref(button);
    _currentButtonSequence = engine::Tweens::NewSequence();
    _currentButtonSequence.SetTarget(this);
    _currentButtonSequence.Append(engine::Tweens::Scale(button->transform(), 1.f, PopTime));
    _currentButtonSequence.AppendCallback([ref, callback = std::move(callback)] {
        if (ref) ref->set_enabled(true);
        if (callback) callback();
    });
}

// A count of exactly 1 shrinks the current buttons and then pops up the life button. Any other
// count, such as 0 or 3, puts the life button in place at once, at full size and enabled.
void GameFailedUI::OnChangeLivesCount(int count) {
    if (count == 1) {
        engine::Ref<GameFailedUI> self(this);
        HideButtons(true, [self] {
            if (auto* s = self.get()) s->ShowCurrentButton(true, {});
        });
        return;
    }
    ShowCurrentButton(false, {});
}

void GameFailedUI::OnScreenAnimatorEventReceiver(const std::string& name) {
    // The animator is off from the end of its clip until ShowScreen switches it on for the next
    // show.
    if (name == "finish")
        if (auto* animator = _screenAnimator.get()) animator->set_enabled(false);
}

void GameFailedUI::OnBeforeHide() {
    IResourcesScreen::OnBeforeHide();
    set_ScreenState(EScreenState::CLOSING);
}

void GameFailedUI::OnAfterHide() {
    if (_showEvent) AppEventsController::LogAction(EAppEvent::Popup_Disable);
    IResourcesScreen::OnAfterHide();
    // On the real screen this does nothing, because its _subscribed flag was never set.
    UnsubscribeEvents();
    set_ScreenState(EScreenState::CLOSE);
    if (!IsResourcesWrapper()) {
        // The real screen can be shown again after hiding, so it gives the picture back and stops
        // its sequences here instead of waiting for its destruction.
        ReleasePicture();
        _screenSequence.Kill(false);
        _currentButtonSequence.Kill(false);
        if (auto* image = _backRawImage.get()) image->set_enabled(false);
    }
}

// The image lets go of the sprite before the picture is released, so it does not keep the name of
// an image that is no longer registered. Clearing the stored name makes a second call harmless,
// which matters because Show, OnAfterHide and OnDestroyed each call this.
void GameFailedUI::ReleasePicture() {
    if (auto* image = _backRawImage.get()) image->sprite.clear();
    if (!_pictureSprite.empty())
        if (auto* images = engine::RuntimeImages::Current()) images->Release(_pictureSprite);
    _pictureSprite.clear();
}

// The flag keeps repeated shows from adding the handler twice, and lets UnsubscribeEvents be
// called without a subscription.
void GameFailedUI::SubscribeEvents() {
    if (_subscribed) return;
    _subscribed = true;
    AppEventsController::onHappenedAction().Add(this, &GameFailedUI::OnGameEventHandler);
}

void GameFailedUI::UnsubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    AppEventsController::onHappenedAction().Remove(this, &GameFailedUI::OnGameEventHandler);
}

void GameFailedUI::OnGameEventHandler(EAppEvent /*event*/, const std::any& /*data*/) {
    // Empty by design: the failure screen reacts to no bus event.
}

void GameFailedUI::OnDestroyed() {
    IResourcesScreen::OnDestroyed();
    UnsubscribeEvents();
    // The screen may be destroyed without having been hidden, so the clean-up of OnAfterHide is
    // repeated here.
    if (!IsResourcesWrapper()) {
        _screenSequence.Kill(false);
        _currentButtonSequence.Kill(false);
        ReleasePicture();
    }
}

void GameFailedUI::OnRestartButtonClick() {
    Feedback();
    // The restart flag is set before the game screen is opened, so it is already in place when
    // that screen starts.
    CrossSceneController::SetIsRestart(true);
    if (auto* app = ApplicationController::Instance()) app->OpenGameScreen(false, true);
}

void GameFailedUI::OnGoToStoryModeButtonClick() {
    Feedback();
    MenuUIManager::StartGame(false);
}

void GameFailedUI::OnGoToSMenuButtonClick() {
    Feedback();
    ScenesController::LoadMenu(true, true);
}

engine::GameObject* GameFailedUI::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("GameFailedUI", parent)->gameObject();
    // The root stays inactive until the references are filled in at the end, so the screen does
    // not become active half wired.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;
    auto* main = ScreenBuild::Stretch("Main", root)->gameObject();
    auto* picture = ScreenBuild::Stretch("BackRawImage", main)->gameObject()->AddComponent<engine::Image>();
    // The picture covers the whole screen and takes the presses that miss the buttons, so they do
    // not reach what lies underneath. The dark layer over it takes none.
    picture->raycastTarget = true;
    auto* fade = ScreenBuild::Stretch("Fade", main)->gameObject()->AddComponent<engine::Image>();
    fade->color = {0, 0, 0, 0};
    fade->raycastTarget = false;
    auto* content = ScreenBuild::Stretch("Content", main)->gameObject();
    auto* group = content->AddComponent<engine::CanvasGroup>();
    auto* title = ScreenBuild::Box("Title", content, {0.5f, 0.5f}, {0, 380}, {900, 140});
    LocalizedLabel::Attach(ScreenBuild::Label(title->gameObject(), "", 80, kTextColor), "LevelFailedTitle");
    auto* description = ScreenBuild::Box("Description", content, {0.5f, 0.5f}, {0, 150}, {860, 260});
    auto* descriptionText = ScreenBuild::Label(description->gameObject(), "", 44, kTextColor, false);
    auto* lives = ScreenBuild::Box("LivesCount", content, {0.5f, 0.5f}, {0, -40}, {400, 80});
    auto* livesText = ScreenBuild::Label(lives->gameObject(), "", 50, kTextColor);
    // The button rows sit at heights 560, 390 and 220, which is 170 apart; with a button height of
    // 140 that leaves a gap of 30.
    auto* restart = ScreenBuild::MakeButton("RestartButton", content, {0.5f, 0}, {0, 560}, kButtonSize, "button_green", "", 50);
    LocalizedLabel::Attach(restart->gameObject()->GetComponentInChildren<engine::Text>(true), "LevelFailedRestart");
    auto* life = ScreenBuild::MakeButton("GetLiveButton", content, {0.5f, 0}, {0, 560}, kButtonSize, "button_green", "", 50);
    auto* price = ScreenBuild::Box("Price", life->gameObject(), {1, 0.5f}, {-70, 0}, {120, 60});
    auto* priceText = ScreenBuild::Label(price->gameObject(), "", 40, kTextColor);
    LocalizedLabel::Attach(life->gameObject()->GetComponentInChildren<engine::Text>(true), "LevelFailedRestart");
    auto* story = ScreenBuild::MakeButton("StoryModeButton", content, {0.5f, 0}, {0, 390}, kButtonSize, "button_orange", "", 50);
    LocalizedLabel::Attach(story->gameObject()->GetComponentInChildren<engine::Text>(true), "Continue");
    // Story mode stays active but has zero size and is disabled; ShowScreen looks for an active
    // button and scales it up after the fade.
    story->transform()->set_localScale({0, 0, 0});
    story->set_enabled(false);
    auto* menu = ScreenBuild::MakeButton("GoMenuButton", content, {0.5f, 0}, {0, 220}, kButtonSize, "button_orange", "", 50);
    LocalizedLabel::Attach(menu->gameObject()->GetComponentInChildren<engine::Text>(true), "LevelFailedMenu");
    // While its object is inactive, ShowScreen passes this button over.
    menu->gameObject()->SetActive(false);
    auto* receiver = content->AddComponent<AnimatorEventReceiver>();

    auto* screen = root->AddComponent<GameFailedUI>();
    screen->_mainSceneObject = main;
    screen->_canvasGroup = group;
    screen->_screenAnimatorEventReceiver = receiver;
    screen->_backRawImage = picture;
    screen->_fadeImage = fade;
    screen->_restartButton = restart;
    screen->_getLiveButton = life;
    screen->_storyModeButton = story;
    screen->_goMenuButton = menu;
    screen->_livesCountText = livesText;
    screen->_livesPriceText = priceText;
    screen->_descriptionText = descriptionText;
    root->SetActive(true);
    return root;
}

}  // namespace game
