/*
 * Shows a button with a badge counting the location quests that can be completed, and animates
 * that badge. Start subscribes to field updates and runs the handler once by hand; each update
 * then hides the badge, stops its tweens and, if the count is above zero, brings it back with a
 * fade, a rise and an endless bob. The bob lives in a second sequence started by the first, so
 * both have to be killed together.
 */
#include "game/screens/UISwipeToLocationButton.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/screens/UIAllQuestButton.h"

namespace game {

void UISwipeToLocationButton::Start() {
    engine::Ref<UISwipeToLocationButton> self(this);
    if (engine::Button* button = _button.get())
        button->onClick.AddListener(this, [self] {
            if (self) self->OnButtonClick();
        });
    if (GameDataController* root = GameDataController::Instance()) {
        // Remembered so that OnDestroy can tell whether the controller it subscribed to is still
        // the current one.
        _subscribedRoot = root;
        root->OnFieldStateUpdate.Add(this, &UISwipeToLocationButton::InstanceOnFieldStateUpdate);
    }
    // Fills in the badge straight away instead of leaving it stale until the first field event.
    InstanceOnFieldStateUpdate();
}

void UISwipeToLocationButton::OnEnable() {
    engine::Image* icon = _icon.get();
    if (!icon) return;
    icon->sprite = GameDataController::GameMode() == EGameMode::Default ? _defaultGameSprite : _livaopsGameSprite;
    // Resizes to the sprite just chosen, since the two modes' icons need not have the same
    // dimensions.
    icon->SetNativeSize();
}

void UISwipeToLocationButton::OnDestroy() {
    // The stored pointer is only compared until it matches the live instance. If the controller
    // has been replaced or is gone, it is not dereferenced.
    if (_subscribedRoot && GameDataController::Instance() == _subscribedRoot)
        _subscribedRoot->OnFieldStateUpdate.Remove(this, &UISwipeToLocationButton::InstanceOnFieldStateUpdate);
    _notif1Sequence.Kill();
    _notif2Sequence.Kill();
}

// Restarts from a hidden badge on each update, so repeated events cannot stack animations. A count
// of zero, or no quest controller, leaves it hidden.
void UISwipeToLocationButton::InstanceOnFieldStateUpdate() {
    QuestDataController* quests = GameDataController::QuestDataController();
    const int count = quests ? quests->LocationQuestsCanCompleteCount() : 0;
    engine::CanvasGroup* group = _notificationCanvasGroup.get();
    if (group) group->alpha = 0;
    _notif1Sequence.Kill();
    _notif2Sequence.Kill();
    // Placed ahead of the early return so the all-quests button is refreshed for a zero count too.
    if (UIAllQuestButton* allQuests = _allQuestButton.get()) allQuests->UpdateNotification();
    if (count <= 0) return;

    engine::RectTransform* move = _notificationMoveRectTransform.get();
    // An interrupted bob may have left the badge off its base position, so the new rise starts
    // again from zero.
    if (move) move->set_anchoredPosition({0, 0});
    if (engine::Text* text = _notificationText.get()) text->text = std::to_string(count);
    const TweenVariablesConfig* tv = TweenVariablesConfig::Instance();
    // Without the tween config nothing is animated and the badge keeps the alpha of 0 set above.
    if (!tv || !group || !move) return;
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Ref<engine::RectTransform> moveRef(move);
    auto get = [moveRef] { return moveRef ? moveRef->anchoredPosition() : engine::Vector2{}; };
    auto set = [moveRef](engine::Vector2 v) {
        if (moveRef) moveRef->set_anchoredPosition(v);
    };
    engine::Ref<UISwipeToLocationButton> self(this);
    // The mirror image of the rise. With a move value of 10, the badge climbs to 10 and then
    // swings between 10 and -10.
    const float down = -tv->RedNotificationYMoveValue, time = tv->RedNotificationYMoveTime;
    const engine::Ease downEase = tv->RedNotificationYMoveDownEase;
    _notif1Sequence = engine::Tweens::NewSequence();
    _notif1Sequence
        .Append(engine::Tweens::Fade([groupRef] { return groupRef ? groupRef->alpha : 0.f; },
                                     [groupRef](float a) {
                                         if (groupRef) groupRef->alpha = a;
                                     },
                                     1, tv->RedNotificationFadeTime))
        .Append(engine::Tweens::AnchorPosY(get, set, tv->RedNotificationYMoveValue, time)
                    .SetEase(tv->RedNotificationYMoveUpEase))
        .AppendCallback([self, get, set, down, time, downEase] {
            if (!self) return;
            self->_notif2Sequence = engine::Tweens::NewSequence();
            self->_notif2Sequence.Append(engine::Tweens::AnchorPosY(get, set, down, time).SetEase(downEase))
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(self.get());
        })
        .SetTarget(this);
}

// Switches the badge object itself on or off by count, independently of the alpha that the update
// handler animates.
void UISwipeToLocationButton::SetActive(int count) {
    engine::RectTransform* badge = _notificationRectTransform.get();
    if (!badge) return;
    if (count <= 0) {
        badge->gameObject()->SetActive(false);
        return;
    }
    if (engine::Text* text = _notificationText.get()) text->text = std::to_string(count);
    badge->gameObject()->SetActive(true);
}

void UISwipeToLocationButton::OnAnimatorEventReceiver(const std::string& name) {
    engine::Animator* animator = _animator.get();
    // Turns the animator off once a "finish" event arrives while its active flag is false. If the
    // flag has been raised again by then, the animator keeps running.
    if (name == "finish" && animator && !animator->GetBool(_activeBoolKey)) animator->set_enabled(false);
}

void UISwipeToLocationButton::OnButtonClick() {
    if (_clickCallback) _clickCallback();
}

}  // namespace game
