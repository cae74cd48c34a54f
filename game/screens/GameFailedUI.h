/*
 * Declares a resource screen whose content arrives through Show as a picture and a text, while its
 * widgets are references held on the component. The before and after hooks bracket showing and
 * hiding, and clicks, game events and animator events come in through handlers of their own. The
 * two sequences, the picture's name and the subscription flag are the state that lasts between
 * those calls.
 */
#pragma once
// The failure screen over a still picture of the game: a description and the restart, story and
// menu buttons, popped in once the screen has faded up.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/EAppEvent.h"
#include "game/screens/IResourcesScreen.h"

namespace engine {
class Bitmap;
class GameObject;
}  // namespace engine

namespace game {

class GameFailedUI : public IResourcesScreen<GameFailedUI> {
public:
    using Action = std::function<void()>;
    static constexpr ResourceScreenInfo RESOURCE{"Screens/GameFailedUI", "GameFailed", 700};
    static constexpr float PopTime = 0.5f;

    // Set by the builder.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Animator> _screenAnimator;
    engine::Ref<AnimatorEventReceiver> _screenAnimatorEventReceiver;
    engine::Ref<engine::Image> _backRawImage;
    engine::Ref<engine::Image> _fadeImage;
    // A member with a default, not a constant like PopTime, so each instance can carry its own
    // value.
    float _fadeValue = 0.8f;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Button> _getLiveButton;
    engine::Ref<engine::Button> _storyModeButton;
    engine::Ref<engine::Button> _goMenuButton;
    engine::Ref<engine::Text> _livesCountText;
    engine::Ref<engine::Text> _livesPriceText;
    engine::Ref<engine::Text> _descriptionText;

    void OnDestroyed() override;
    // Start forwards here, so a derived screen changes its start-up by overriding this method.
    virtual void OnStarted();
    void Start() override { OnStarted(); }
    virtual void OnRestartButtonClick();
    virtual void OnGoToStoryModeButtonClick();
    virtual void OnGoToSMenuButtonClick();
    using IResourcesScreen::Show;
    // Declaring this overload hides the inherited ones of the same name, so the using-declaration
    // above has to stay for them to be callable. The picture is shared and read-only through this
    // pointer.
    virtual void Show(std::shared_ptr<const engine::Bitmap> picture, const std::string& descriptionText);
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    virtual void OnGameEventHandler(EAppEvent event, const std::any& data);
    virtual void OnChangeLivesCount(int count);
    virtual void HideButtons(bool animated, Action callback);
    virtual void ShowCurrentButton(bool animated, Action callback);
    virtual void ShowCurrentButton(engine::Button* button, bool animated, Action callback);
    virtual void OnScreenAnimatorEventReceiver(const std::string& name);
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void ShowScreen();
    void ReleasePicture();

    engine::Sequence _screenSequence;
    engine::Sequence _currentButtonSequence;
    std::string _pictureSprite;
    bool _subscribed = false;
};

}  // namespace game
