/*
 * Runs the goals button shown during a level. A level start slides its panel in, and claims,
 * completions and the end of the slide lead to CheckHasReward, which sets the animator and shows
 * or hides the badge with the reward count. While _hidden is set, these updates do nothing;
 * OnLevelStart clears it. The animator is switched off by its own "finish" event, so code that
 * drives it enables it first. Build creates the objects and fills the fields that the lifecycle
 * methods read.
 */
#include "game/rewards/TopBarAchievementButtonUI.h"

#include <fmt/format.h>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/AppEventsController.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/PlayFabController.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/AchievementsScreenUI.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {
// Shared by the panel's slide and both badge scalings, so they take equally long.
constexpr float kMove = 0.5f;
constexpr engine::Vector2 kButtonSize{150, 150};
}  // namespace

void TopBarAchievementButtonUI::OnWake() {
    // The callbacks hold this handle instead of a raw pointer and test it on each call, so one
    // that fires after the component is gone does nothing.
    engine::Ref<TopBarAchievementButtonUI> self(this);
    if (auto* button = _achievementsButton.get())
        button->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnOpenAchievementsButtonClick();
        });
    if (auto* goals = AchievementsController::Instance()) goals->onClaim.Add(this, [self](ITaskItem* task) {
            if (auto* s = self.get()) s->OnClaimTask(task);
        });
    // Added as a member function pointer; OnDestroy has to pass the same pair to remove it.
    AppEventsController::onHappenedAction().Add(this, &TopBarAchievementButtonUI::OnGameEventHandler);
    if (auto* receiver = _animatorEventReceiver.get())
        receiver->onEvent.Add(this, [self](std::string param) {
            if (auto* s = self.get()) s->OnAnimatorEventHandler(param);
        });
    if (auto* points = _leaderboardScoreSceneObject.get()) points->SetActive(false);
}

void TopBarAchievementButtonUI::OnStarted() {
    // Starts the panel at its hidden position, from which OnLevelStart slides it to {0, 0}.
    if (auto* rect = _rectTransform.get()) rect->set_anchoredPosition(_hidePosition);
    if (auto* badge = _notificationCanvasGroup.get()) {
        // An alpha of 0 marks the badge as hidden for ShowNotification and HideNotification, so it
        // is set together with the inactive state.
        badge->alpha = 0;
        badge->gameObject()->SetActive(false);
    }
}

void TopBarAchievementButtonUI::OnDestroy() {
    AppEventsController::onHappenedAction().Remove(this, &TopBarAchievementButtonUI::OnGameEventHandler);
    if (AchievementsController::HasInstance()) AchievementsController::Instance()->onClaim.Remove(this);
}

void TopBarAchievementButtonUI::OnAnimatorEventHandler(const std::string& param) {
    // Other event names are ignored, so the animator keeps running until its clip reports the end.
    if (param == "finish")
        if (auto* animator = _animator.get()) animator->set_enabled(false);
}

void TopBarAchievementButtonUI::PlayAchievementComplete() {
    if (_hidden) return;
    if (auto* animator = _animator.get()) {
        // Enabled before the trigger is set, because an earlier "finish" event may have switched
        // the animator off.
        animator->set_enabled(true);
        animator->SetTrigger(CompleteTrigger);
    }
    engine::Ref<TopBarAchievementButtonUI> self(this);
    // The badge check is handed to the executor with no delay and tied to this object; the handle
    // is tested again when it runs.
    RoutineExecutor::Perform([self] {
        if (auto* s = self.get()) s->CheckHasReward();
    }, 0.f, gameObject());
}

void TopBarAchievementButtonUI::PlayLeaderboardAddScore() {
    if (_hidden) return;
    if (auto* animator = _animator.get()) {
        animator->set_enabled(true);
        animator->SetTrigger(LeaderboardTrigger);
    }
}

void TopBarAchievementButtonUI::OnGameEventHandler(EAppEvent action, const std::any& data) {
    switch (action) {
        case EAppEvent::LevelStart:
            // Points are summed per level, so the total restarts before the new level's first
            // Leaderboard_AddScore.
            _leaderboardScore = 0;
            OnLevelStart();
            break;
        case EAppEvent::LevelEnd: OnLevelEnd(); break;
        case EAppEvent::AchievementClaim:
            if (AchievementsController::HasInstance() && AchievementsController::Instance()->IsEnableAchievements() &&
                !_hidden)
                CheckHasReward();
            break;
        case EAppEvent::Leaderboard_AddScore:
            // The pointer form of any_cast gives null for a payload that is no int, where the
            // value form would throw.
            if (const int* points = std::any_cast<int>(&data)) _leaderboardScore += *points;
            break;
        default: break;
    }
}

void TopBarAchievementButtonUI::OnLevelStart() {
    auto* goals = AchievementsController::Instance();
    // With goals missing or disabled the panel stays where it is and _hidden keeps its value.
    if (!goals || !goals->IsEnableAchievements()) return;
    // Cleared before the delay, so a claim during the wait already updates the badge, although the
    // panel has not slid in yet.
    _hidden = false;
    engine::Ref<TopBarAchievementButtonUI> self(this);
    RoutineExecutor::Perform([self] {
        auto* s = self.get();
        // Tested again because the object or the hidden state may have changed during the delay.
        if (!s || s->_hidden) return;
        auto* rect = s->_rectTransform.get();
        // Without a panel there is no slide whose end could start the badge check, so it runs at
        // once.
        if (!rect) {
            s->CheckHasReward();
            return;
        }
        engine::Ref<engine::RectTransform> ref(rect);
        // The tween reads and writes through a handle, so a panel destroyed during the slide is
        // not touched.
        engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                  [ref](engine::Vector2 v) {
                                      if (auto* r = ref.get()) r->set_anchoredPosition(v);
                                  },
                                  {0, 0}, kMove, rect)
            .OnComplete([self] {
                // The badge waits for the slide to end, so its growth is seen in place.
                if (auto* s2 = self.get()) s2->CheckHasReward();
            });
    }, _delay, gameObject());
}

void TopBarAchievementButtonUI::OnLevelEnd() {
    if (!_hidden) ShowLeaderboardScore();
}

void TopBarAchievementButtonUI::ShowLeaderboardScore() {
    // The points display belongs to the leaderboard service, which is never available yet.
    if (!PlayFabController::IsAvailable() || _leaderboardScore <= 0) return;
}

void TopBarAchievementButtonUI::CheckHasReward() {
    if (IsDestroyed() || _hidden) return;
    auto* goals = AchievementsController::Instance();
    const bool has = goals && goals->HasReward();
    // The animator learns the reward state even when there is no badge to update.
    if (auto* animator = _animator.get()) {
        animator->set_enabled(true);
        animator->SetBool(CompletedBool, has);
    }
    if (!_notificationCanvasGroup) return;
    if (has) ShowNotification();
    else HideNotification();
}

void TopBarAchievementButtonUI::ShowNotification() {
    auto* goals = AchievementsController::Instance();
    // Written before the early return below, so a visible badge going from 1 reward to 2 changes
    // its number without growing again.
    if (auto* text = _notificationValueText.get()) text->text = std::to_string(goals ? goals->CountRewards() : 0);
    auto* badge = _notificationCanvasGroup.get();
    auto* rect = _notificationRectTransform.get();
    if (!badge || !rect || badge->alpha >= 1) return;
    // Scaled to zero before it is activated; otherwise the badge would flash at its old size
    // before growing.
    rect->set_localScale({0, 0, 1});
    badge->gameObject()->SetActive(true);
    badge->alpha = 1;
    engine::Tweens::Scale(rect, 1.f, kMove);
}

void TopBarAchievementButtonUI::HideNotification() {
    auto* badge = _notificationCanvasGroup.get();
    auto* rect = _notificationRectTransform.get();
    // An alpha of 0 means the badge is already hidden, so no second shrink is started.
    if (!badge || !rect || badge->alpha <= 0) return;
    engine::Ref<engine::CanvasGroup> ref(badge);
    // Deactivating waits for the tween, or the badge would vanish without shrinking.
    engine::Tweens::Scale(rect, 0.f, kMove).OnComplete([ref] {
        if (auto* b = ref.get()) {
            b->alpha = 0;
            b->gameObject()->SetActive(false);
        }
    });
}

// A claim may use up the last reward, so the badge is checked again.
void TopBarAchievementButtonUI::OnClaimTask(ITaskItem*) { CheckHasReward(); }

void TopBarAchievementButtonUI::OnOpenAchievementsButtonClick() {
    auto* goals = AchievementsController::Instance();
    // Checked before the sound, vibration and analytics, so a click with goals disabled leaves no
    // trace.
    if (!goals || !goals->IsEnableAchievements()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    AnalyticsController::TrackButtonClick(EScreenId::Gameplay, EButtonId::Achievements, EAnalyticsFlags::AppMetrica);
    // Opens on the achievements page when one has a reward waiting, and otherwise passes NONE as
    // the page.
    if (auto* popup = AchievementsScreenUI::Instance())
        popup->Show(goals->HasRewardForAchievment() ? AchievementsScreenUI::EPage::ACHIEVEMENTS
                                                    : AchievementsScreenUI::EPage::NONE,
                    true, true, true, false);
}

TopBarAchievementButtonUI* TopBarAchievementButtonUI::Build(engine::GameObject* parent, float barHeight) {
    // The offset is measured from the parent's top left corner: a bar height of 120 puts y at
    // -215.
    auto* holder = ScreenBuild::Box("GoalsButton", parent, {0, 1}, {110, -barHeight - 95}, kButtonSize);
    engine::GameObject* go = holder->gameObject();
    // Kept inactive until the fields are filled, because OnWake and OnStarted skip null fields and
    // would leave the button without its click handler.
    go->SetActive(false);
    auto* panel = ScreenBuild::Stretch("Panel", go);
    auto* button = ScreenBuild::MakeButton("AchievementsButton", panel->gameObject(), {0.5f, 0.5f}, {0, 0}, kButtonSize,
                                           "button_round", "", 10);
    auto* icon = ScreenBuild::Picture("Icon", button->gameObject(), {0.5f, 0.5f}, {0, 4}, {96, 96}, "trophy");
    auto* iconGroup = icon->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* badgeRect = ScreenBuild::Box("Badge", panel->gameObject(), {1, 1}, {-20, -20}, {56, 56});
    badgeRect->gameObject()->AddComponent<engine::Image>()->sprite = "badge_red";
    auto* badge = badgeRect->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* count = ScreenBuild::Label(badgeRect->gameObject(), "0", 34, engine::Color::white());
    auto* ui = go->AddComponent<TopBarAchievementButtonUI>();
    ui->_achievementsButton = button;
    ui->_achievementsImages = {iconGroup};
    // The inner panel is what slides; the holder stays put and keeps the button's place on the
    // screen.
    ui->_rectTransform = panel;
    ui->_hidePosition = {-400, 0};
    ui->_achievementsTargetTransform = icon->rectTransform();
    ui->_notificationCanvasGroup = badge;
    ui->_notificationRectTransform = badgeRect;
    ui->_notificationValueText = count;
    // Placed at the hidden position before activation, so the button does not show at its resting
    // place first.
    panel->set_anchoredPosition(ui->_hidePosition);
    go->SetActive(true);
    return ui;
}

}  // namespace game
