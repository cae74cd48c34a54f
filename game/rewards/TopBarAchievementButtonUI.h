#pragma once
// The top bar's goals button: opens the goals popup and carries a badge with the number of rewards
// waiting; at a level's end it can show the leaderboard points just earned. It waits off screen
// until a level starts while the goals are on, and nothing in the game starts a level, so it stays
// hidden.
#include <any>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/EAppEvent.h"

namespace game {

class ITaskItem;

class TopBarAchievementButtonUI : public engine::Component {
public:
    static constexpr const char* EmptyState = "Empty";
    static constexpr const char* HideState = "Hide";
    static constexpr const char* CompleteTrigger = "complete";
    static constexpr const char* LeaderboardTrigger = "leaderboard";
    static constexpr const char* CompletedBool = "completed";

    // Set by the builder.
    engine::Ref<engine::Button> _achievementsButton;
    std::vector<engine::Ref<engine::CanvasGroup>> _achievementsImages;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _hidePosition{-400, 0};
    float _delay = 1;
    engine::Ref<engine::RectTransform> _achievementsTargetTransform;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    engine::Ref<engine::CanvasGroup> _notificationCanvasGroup;
    engine::Ref<engine::RectTransform> _notificationRectTransform;
    engine::Ref<engine::Text> _notificationValueText;
    engine::Ref<engine::GameObject> _leaderboardScoreSceneObject;
    engine::Ref<engine::CanvasGroup> _leaderboardScoreCanvasGroup;
    engine::Ref<engine::RectTransform> _leaderboardFullScoreRectTransform;
    engine::Ref<engine::Text> _leaderboardFullScoreText;
    engine::Ref<engine::RectTransform> _leaderboardAddScoreRectTransform;
    engine::Ref<engine::Text> _leaderboardAddScoreText;

    engine::RectTransform* AchievementsTargetTransform() const { return _achievementsTargetTransform.get(); }
    bool Hidden() const { return _hidden; }
    int LeaderboardScore() const { return _leaderboardScore; }

    virtual void OnWake();
    virtual void OnStarted();
    virtual void OnAnimatorEventHandler(const std::string& param);
    virtual void PlayAchievementComplete();
    virtual void PlayLeaderboardAddScore();
    virtual void OnGameEventHandler(EAppEvent action, const std::any& data);
    virtual void OnLevelStart();
    virtual void OnLevelEnd();
    virtual void ShowLeaderboardScore();
    virtual void CheckHasReward();
    virtual void ShowNotification();
    virtual void HideNotification();
    virtual void OnClaimTask(ITaskItem* task);
    void OnOpenAchievementsButtonClick();

    void Awake() override { OnWake(); }
    void Start() override { OnStarted(); }
    void OnDestroy() override;

    // The button under `parent` (the top bar's safe area), below the bar's left end.
    static TopBarAchievementButtonUI* Build(engine::GameObject* parent, float barHeight);

private:
    bool _hidden = true;
    int _leaderboardScore = 0;
};

}  // namespace game
