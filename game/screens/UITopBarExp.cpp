/*
 * Turns an experience total into a level number, a bar fill and a gift animation. Updates pass
 * through UpdateValueCount, which looks up the level's range in the config and compares the level
 * with the last one rewarded in the wallet. The gift moves in two stages: a short lift, then an
 * endless bobbing loop built once in OnCreated and paused or restarted from then on.
 */
#include "game/screens/UITopBarExp.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/LevelsConfig.h"
#include "game/core/PlayerDataController.h"
#include "game/field/GameDataController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/UILevelScreen.h"

namespace game {

namespace {
// Untargeted inside the bobbing loop, so stopping the gift's own tweens leaves the loop alone.
engine::Tween GiftY(engine::RectTransform* rect, float y, float duration, const engine::Object* target = nullptr) {
    engine::Ref<engine::RectTransform> ref(rect);
    return engine::Tweens::AnchorPosY([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                      [ref](engine::Vector2 v) {
                                          if (ref) ref->set_anchoredPosition(v);
                                      },
                                      y, duration, target);
}
}  // namespace

int UITopBarExp::playerValueCount() {
    PlayerDataController* wallet = Wallet();
    return wallet ? wallet->ExpCount() : 0;
}

void UITopBarExp::OnCreated() {
    IUITopBarValue::OnCreated();
    if (engine::RectTransform* gift = _giftTransform.get()) {
        _giftSequence = engine::Tweens::NewSequence();
        // The zero-length step puts the gift at the top, +10 by default; the next one takes it to
        // -10 in 0.8 seconds, and Yoyo plays that back and forth.
        _giftSequence.Append(GiftY(gift, _giftBounveValue, 0))
            .Append(GiftY(gift, -_giftBounveValue, 0.8f).SetEase(engine::Ease::OutQuad))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetAutoKill(false)
            .SetTarget(this);
        // Held until SetGiftAnimation restarts it at the end of the lift.
        _giftSequence.Pause();
    }
}

void UITopBarExp::OnDestroyed() {
    // The loop is endless and has auto-kill off, so it has to be ended by hand.
    _giftSequence.Kill();
    IUITopBarValue::OnDestroyed();
}

void UITopBarExp::Show() {
    // Makes the stored value differ from any real total, so the equality check in UpdateValueCount
    // does not skip the redraw.
    _currentValueCount = -1;
    UpdateValueCount(playerValueCount(), 0);
}

void UITopBarExp::UpdateValueCount(int value, float /*delay*/) {
    if (value == _currentValueCount) return;
    _currentValueCount = value;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    PlayerDataController* wallet = Wallet();
    if (!config || !wallet) return;
    const LevelsConfig& levels = config->LevelsConfig();
    const int level = levels.GetLevelByExp(value);
    const auto [start, size] = levels.GetExpRangeByLevel(level);
    float fill = 1;
    int shownLevel = level;
    // With experience for level 5 and level 3 last rewarded, 3 < 4 holds and level 4 is shown with
    // a full bar. Once 4 is rewarded, level 5 appears with its real progress.
    const bool rewardWaiting = wallet->LastRewardedLevel() < level - 1;
    if (rewardWaiting) {
        shownLevel = wallet->LastRewardedLevel() + 1;
    } else if (size > 0) {
        // A span of 0 (the last level of the ladder) reads as a full bar.
        fill = std::clamp(static_cast<float>(value - start) / static_cast<float>(size), 0.f, 1.f);
    }
    if (auto* text = _levelText.get()) text->text = std::to_string(shownLevel);
    if (auto* image = _fillImage.get()) image->fillAmount = fill;
    SetGiftAnimation(rewardWaiting);
    StartAnimator();
}

void UITopBarExp::SetGiftAnimation(bool on) {
    engine::GameObject* effect = _expAnim.get();
    if (!effect) return;
    _giftOn = on;
    engine::RectTransform* gift = _giftTransform.get();
    effect->SetActive(on);
    if (!gift) return;
    // Ends a lift still under way, whose completion would otherwise restart the loop after the
    // gift was switched off.
    engine::Tweens::Kill(gift);
    if (on) {
        gift->set_anchoredPosition({0, 0});
        engine::Ref<UITopBarExp> self(this);
        GiftY(gift, _giftBounveValue, 0.4f, gift).SetEase(engine::Ease::InCubic).OnComplete([self] {
            if (!self) return;
            // Sets the exact height at which the loop begins, so the two stages join without a
            // jump.
            if (auto* g = self->_giftTransform.get()) g->set_anchoredPosition({0, self->_giftBounveValue});
            self->_giftSequence.Restart();
        });
    } else {
        _giftSequence.Pause();
        gift->set_anchoredPosition({0, 0});
    }
}

void UITopBarExp::OnButtonClicked() {
    IUITopBarValue::OnButtonClicked();
    // The base press handling has already run by now, even when the tutorial keeps the level
    // screen closed.
    if (TutorialController::CanOpenLevelScreen()) UILevelScreen::Open(true, false);
}

}  // namespace game
