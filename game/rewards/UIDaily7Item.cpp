/*
 * Drives one day's cell in the chest calendar: the chest's look, a caption in one of two texts,
 * and a flip between the closed and opened looks. Opening goes through the shared chest popup,
 * whose handlers call back here to open the cell's own chest and report the event. That path
 * leaves the opened flag alone; only SetState changes it, through ApplyState. Parts set by the
 * builder are checked for null before use, so a partly built cell still works.
 */
#include "game/rewards/UIDaily7Item.h"

#include <fmt/format.h>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/LocalizationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"

namespace game {

namespace {

// Skips SetActive when the object already has the wanted state, and tolerates null.
void Shown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void UIDaily7Item::SetReward(std::shared_ptr<RewardModel> bundle) {
    if (auto* chest = _chestController.get()) chest->Initialize(EChestState::CLOSE, std::move(bundle), true);
}

// The index counts from zero, so index 3 gives day 4 in the white text. An active day uses the
// brown text instead, and loses its button back only when it can be opened now.
void UIDaily7Item::SetDayText(int index, bool active, bool canOpen) {
    Shown(_buttonBackGO.get(), true);
    auto* white = _whiteText.get();
    auto* brown = _browText.get();
    if (active) {
        if (brown) brown->text = LocalizationManager::GetLocalization(canOpen ? "Daily7_DayToday" : "Daily7_DayTomorrow");
        if (canOpen) Shown(_buttonBackGO.get(), false);
    } else if (white) {
        white->text = FormatDay(LocalizationManager::GetLocalization("Daily7_DayN"), index + 1);
    }
    if (brown) brown->set_enabled(active);
    if (white) white->set_enabled(!active);
}

std::string UIDaily7Item::FormatDay(const std::string& text, int day) {
    // The day's number goes where the term says "{0}"; a term without it reads as written.
    std::string out = text;
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(day));
    return out;
}

// Handlers are attached only after Show accepts, because they join the request accepted last. On
// false the callback is dropped without being called.
bool UIDaily7Item::OpenChest(std::shared_ptr<RewardModel> bundle, Action callback) {
    UIChestOpenScreen* popup = UIChestOpenScreen::Instance();
    if (!popup || !popup->Show(bundle, ERewardsReason::APP_DAILY7_CHEST, true, false)) return false;
    engine::Ref<UIDaily7Item> self(this);
    // Taken up front so that the chest-open handler can report it; a null bundle gives an empty
    // id.
    const std::string uid = bundle ? bundle->UID() : std::string();
    popup->OnChestOpen([self, bundle, uid] {
        if (auto* day = self.get())
            if (auto* chest = day->_chestController.get()) chest->Initialize(EChestState::OPEN, bundle, true);
        // Sent even if the cell is gone by the time the chest opens.
        AnalyticsController::TrackChestOpening(EScreenId::Daily7, uid, EAnalyticsFlags::AppMetrica);
    });
    popup->OnOpenFinish(std::move(callback));
    popup->SetHideHandler([] {});
    return true;
}

// Sets the flag and both looks together, so exactly one look shows at full alpha.
void UIDaily7Item::ApplyState(bool open) {
    _opened = open;
    if (auto* done = _completedRectTransform.get()) Shown(done->gameObject(), open);
    if (auto* group = _completedCanvasGroup.get()) group->alpha = open ? 1.f : 0.f;
    if (auto* closed = _rewardedRectTransform.get()) Shown(closed->gameObject(), !open);
    if (auto* group = _rewardedCanvasGroup.get()) group->alpha = open ? 0.f : 1.f;
}

// Without animation, or without a main transform, the state and callback are applied before
// returning. Otherwise the cell narrows to zero width, swaps looks while unseen and widens again:
// IsOpened changes after 0.25 s and the callback runs after 0.5 s.
void UIDaily7Item::SetState(bool open, bool animated, Action callback) {
    _setStateSequence.Kill();
    auto* main = _mainRectTransform.get();
    if (!animated || !main) {
        ApplyState(open);
        // Restores full width, which a flip killed halfway would have left narrowed.
        if (main) main->set_localScale({1, 1, 1});
        if (callback) callback();
        return;
    }
    engine::Ref<UIDaily7Item> self(this);
    engine::Ref<engine::RectTransform> ref(main);
    auto width = [ref](float to) {
        // Starts from the present width, so a flip that replaces an unfinished one need not jump
        // back to full width.
        return engine::Tweens::To<float>([ref] { return ref ? ref->localScale().x : 1.f; },
                                         [ref](float x) {
                                             if (auto* r = ref.get()) r->set_localScale({x, 1, 1});
                                         },
                                         to, FlipSeconds);
    };
    _setStateSequence = engine::Tweens::NewSequence();
    _setStateSequence.Append(width(0.f))
        .AppendCallback([self, open] {
            if (auto* s = self.get()) s->ApplyState(open);
        })
        .Append(width(1.f))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        });
    _setStateSequence.SetTarget(this);
}

}  // namespace game
