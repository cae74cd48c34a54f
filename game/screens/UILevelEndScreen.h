#pragma once
// The end screen over a still picture of the game: a location's (or a level's) end popup loaded
// from its resource, or the end-of-game panel, with a rate button and a continue button. The
// location screen opens it for a location's end.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/leveltables/ELocationType.h"
#include "game/core/EAppEvent.h"
#include "game/screens/IResourcesScreen.h"

namespace engine {
class Bitmap;
class GameObject;
}  // namespace engine

namespace game {

class UILevelEndScreen : public IResourcesScreen<UILevelEndScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UILevelEndScreen", "LevelEndScreen", 700};
    static constexpr const char* LocationEndPopupPath = "Screens/LocationEndPopup";
    static constexpr const char* LevelEndPopupPath = "Screens/LevelEndPopup";
    // The suffix a template file may carry in a stored path.
    static constexpr const char* TemplateSuffix = ".prefab";
    static constexpr float PortraitRatio = 16.f / 9.f;
    // Nothing in the end screen's own steps lets the continue button work again; it does once its
    // panel has popped in.
    static constexpr float ContinueDelay = 1;

    // Set by the builder.
    engine::Ref<engine::Image> _fadeImage;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeValue = 0.8f;
    engine::Ref<engine::RectTransform> _levelEndPopupRootTransform;
    std::string _locationEndPopupResourcesPath;
    std::map<leveltables::ELocationType, std::string> _endPopupResources;
    engine::Ref<engine::GameObject> _endGame;
    engine::Ref<engine::Text> _endGameText;
    engine::Ref<engine::GameObject> _continueButtonPanel;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _rateUsButton;
    engine::Ref<engine::Button> _storyModeButton;
    engine::Ref<engine::Image> _bakedGameScreen;
    engine::Ref<engine::Button> _doubleCoinsByRewardButton;
    engine::Ref<engine::CanvasGroup> _scoreCountGroupCanvasGroup;
    engine::Ref<engine::RectTransform> _scoreCountGroupTransform;
    engine::Ref<engine::Text> _scoreCountText;
    engine::Ref<engine::Image> _scoreImage;
    std::map<leveltables::ELocationType, std::string> _scoreImages;

    void OnDestroyed() override;
    virtual void OnStarted();
    void Start() override { OnStarted(); }
    using IResourcesScreen::Show;
    virtual void Show(bool isLocationEnd, bool isEndGame, std::function<void()> continueCallback, int coins, int score,
                      std::shared_ptr<const engine::Bitmap> picture);
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    virtual void OnGameEventHandler(EAppEvent event, const std::any& data);
    virtual void OnRateUsClick();
    virtual void OnGoToStoryModeButtonClick();
    void Hide(bool animated, bool force) override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;

    engine::GameObject* CurrentEndPopup() const { return _currentEndPopup.get(); }
    // The popup root's scale for a screen of that size: shrunk past 16:9, else left alone (1).
    static float PopupScale(float width, float height);
    // Read by nothing but the handler, as the screen's design left it.
    static bool InterstitialShown();

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);
    // The end popups' templates, registered once per runtime.
    static void RegisterEndPopups();

private:
    void ShowFinish(bool isLocationEnd, bool isEndGame);
    engine::GameObject* GetEndPopup(bool isLocationEnd, bool isEndGame);
    void HideAllPopups();
    void ShowRateUsButton();
    void ShowScoreCount(std::function<void()> callback);
    void ShowContinuePanel();
    void PopIn(engine::GameObject* popup);
    void KillSequences();
    void ReleasePicture();

    engine::Ref<engine::GameObject> _currentEndPopup;
    std::string _currentEndPopupPath;
    engine::Sequence _scoreCountSequence;
    engine::Sequence _storyModeSequence;
    engine::Sequence _rateUsSequence;
    engine::Sequence _raiseButtonSequence;
    engine::Sequence _raiseButtonIdleSeq;
    engine::Sequence _tapSequence;
    int _coins = 0;
    int _scores = 0;
    bool _isLocationEnd = false;
    bool _useDoubleCoins = false;
    bool _subscribed = false;
    std::function<void()> _continueCallback;
    std::string _pictureSprite;
    std::optional<engine::Vector2> _scoreCountHome;
};

}  // namespace game
