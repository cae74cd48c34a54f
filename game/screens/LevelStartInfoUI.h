#pragma once
// The splash shown while the game scene loads: the location's name (or the running event's start
// title) over three chapter labels, faded in piece by piece. It may end once the loader allows it,
// at the player's tap or 2.5 s after it was shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EGameMode.h"
#include "game/core/ELocalizationGroup.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/IResourcesScreen.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class LocationItem;

class LevelStartInfoUI : public IResourcesScreen<LevelStartInfoUI> {
public:
    using Action = std::function<void()>;
    static constexpr ResourceScreenInfo RESOURCE{"Screens/LevelStartInfoUI", "LevelStartInfo", 800};
    static constexpr float AutoSkipSeconds = 2.5f;
    static constexpr float CheckStep = 0.1f;

    // Set by the builder.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _graphicRaycaster;  // input on the splash: its raycast blocking
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::GameObject> _chapterPanel;
    engine::Ref<engine::GameObject> _eventChapterPanel;
    std::vector<engine::Ref<LocalizationParamsManager>> _localizationParamsManagers;
    engine::Ref<engine::Button> _skipButton;
    float _skipAnimationSpeed = 3;
    engine::Ref<engine::CanvasGroup> _chapterNameAnimTarget;
    engine::Ref<engine::CanvasGroup> _chaptersAnimTarget;
    engine::Ref<engine::CanvasGroup> _raysAnimTarget;
    float _chapterNameFadeDelay = 0;
    float _chaptersFadeDelay = 0.2f;
    float _raysFadeDelay = 0.5f;
    float _chapterNameFadeDuration = 0.5f;
    float _chaptersFadeDuration = 0.5f;
    float _raysFadeDuration = 0.5f;

    static bool WasSkipped() { return _wasSkipped.Get(); }
    bool SkipTapped() const { return _skipTapped; }
    bool AllowSkip() const { return _allowSkip; }
    bool ReadyForTap() const { return _readyForTap; }

    using IResourcesScreen::Show;
    virtual void OnStarted();
    virtual void Show(EGameMode gameMode, const LocationItem* locationItem, bool allowSkip, Action invokeCallback,
                      Action finishCallback);
    virtual void SetAllowSkip();
    virtual void SetLocationInfo(const std::string& localizationKey, ELocalizationGroup localizationGroup);
    virtual void ResetAnimation();

    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void Start() override { OnStarted(); }

    // The real screen, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void OnSkipClick();
    engine::Routine ShowRoutine(Action invokeCallback);
    bool _skipTapped = false;
    bool _allowSkip = false;
    bool _readyForTap = false;
    static inline engine::StaticValue<bool> _wasSkipped{false};
};

}  // namespace game
