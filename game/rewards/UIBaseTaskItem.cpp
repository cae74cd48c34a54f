/*
 * Shows one task in a row of widgets and carries out its claim. SetTaskItem stores the task and
 * UpdateTaskData copies its state into the name, buttons, progress and chest; the same refresh
 * runs again when the popup reports that it has finished. A click goes through OnButtonClick to
 * ClaimAchievementReward, which finds the bundle, marks the task and has the chest popup grant it.
 * BuildTemplate makes the inactive row from which a panel's pool takes its copies.
 */
#include "game/rewards/UIBaseTaskItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/config/BalanceConfigs.h"
#include "game/core/AppEventsController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/ITaskItem.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIAchievementTaskItem.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/rewards/UIDailyTaskItem.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Accepts null, and calls SetActive only on a real change, so repeated refreshes do not switch
// objects needlessly.
void Shown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// A bundle whose entries are all null or have a count of zero or less is treated like no bundle.
bool HasEntries(const RewardModel* bundle) {
    if (!bundle) return false;
    for (const auto& entry : bundle->RewardItems)
        if (entry && entry->EntityCount() > 0) return true;
    return false;
}

// Row layout, in reference units.
constexpr float kRowHeight = 210;
constexpr float kChestSize = 170;
constexpr engine::Color kNameColor{0.36f, 0.27f, 0.18f, 1};

}  // namespace

// The listener reads the task through the row at click time, so a pooled row that is given another
// task needs no new listener.
void UIBaseTaskItem::OnWake() {
    if (auto* button = _collectButton.get()) {
        engine::Ref<UIBaseTaskItem> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnButtonClick();
        });
    }
}

// Only the fields listed in CloneRefs are handled here. A scene reference added to the class must
// be added to that list too, or copies will lack it.
UIBaseTaskItem::UIBaseTaskItem(const UIBaseTaskItem& o) : ClonableComponent(o) { engine::CopyCloneRefs(*this, o); }

// A null task is accepted and hides the row.
void UIBaseTaskItem::SetTaskItem(std::shared_ptr<ITaskItem> task) {
    _taskItem = std::move(task);
    UpdateTaskData(false);
}

// Hides a row without a task but does not turn a hidden row back on; the panel does that after
// SetTaskItem. `animated` affects only the chest.
void UIBaseTaskItem::UpdateTaskData(bool animated) {
    if (!_taskItem) {
        Shown(gameObject(), false);
        return;
    }
    const ITaskItem& task = *_taskItem;
    // Scripts and tests find the claim button by the row's uid.
    if (auto* button = _collectButton.get())
        button->gameObject()->set_name(ClaimButtonPrefix + (task.Achievement ? task.Achievement->UID() : std::string()));
    SetTaskName(task);
    SetTaskButtonsStates(task);
    SetTaskProgress(task);
    SetTaskRewards(task, animated);
}

void UIBaseTaskItem::SetTaskName(const ITaskItem& task) {
    if (auto* text = _nameText.get()) text->text = task.GetName();
}

// Three looks come out of two flags. In progress: the button is visible but disabled, without its
// caption. Complete: button and caption are both on. Collected: the button is hidden and the
// collected panel takes its place.
void UIBaseTaskItem::SetTaskButtonsStates(const ITaskItem& task) {
    if (auto* button = _collectButton.get()) {
        button->set_interactable(task.IsComplete());
        Shown(button->gameObject(), !task.IsCollect());
    }
    if (auto* text = _collectButtonText.get()) text->set_enabled(task.IsComplete());
    Shown(_collectedPanel.get(), task.IsCollect());
}

void UIBaseTaskItem::SetTaskProgress(const ITaskItem& task) {
    if (auto* text = _progressText.get()) {
        // A task at 3 of 10 shows "3/10"; once it is complete the count is hidden, though its text
        // is still written.
        text->set_enabled(!task.IsComplete());
        text->text = fmt::format("{0}/{1}", task.CurrentCount(), task.Target());
    }
    // Set without notifying, so a refresh does not look like a change made by the user.
    if (auto* slider = _progressSlider.get()) slider->SetValueWithoutNotify(task.CurrentProgress());
    if (auto* image = _progressImage.get()) image->set_enabled(task.CurrentProgress() > 0);
}

// Without animation the chest is put straight into the open or closed state. With it, a collected
// task leaves the chest as it is, and one that can still be collected changes to its current
// bundle, as an achievement does after moving to its next level.
void UIBaseTaskItem::SetTaskRewards(const ITaskItem& task, bool animated) {
    auto* chest = _chestController.get();
    if (!chest) return;
    auto* balance = BalanceConfigs::Instance();
    auto bundle = balance ? balance->GetReward(task.RewardUID, true, false) : nullptr;
    if (!animated) {
        chest->Initialize(task.IsCollect() ? EChestState::OPEN : EChestState::CLOSE, bundle, true);
        return;
    }
    if (task.IsCollect()) return;
    chest->ChangeChest(bundle, false, nullptr, nullptr);
}

void UIBaseTaskItem::OnButtonClick() {
    // Checked again at the click, because the button's look dates from the last refresh and the
    // task may have changed since.
    if (!_taskItem || !_taskItem->IsComplete() || _taskItem->IsCollect()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    AnalyticsController::TrackButtonClick(EScreenId::Achievements, EButtonId::ClaimReward, EAnalyticsFlags::AppMetrica);
    ClaimAchievementReward(_taskItem);
}

// A bundle found by uid but without entries also falls through to the second lookup, which needs
// an achievement. That lookup can pick a different bundle on each call, so a claim calls this once
// and uses the same pointer for the grant and the chest.
std::shared_ptr<RewardModel> UIBaseTaskItem::ClaimBundle(const ITaskItem& task) {
    auto* balance = BalanceConfigs::Instance();
    if (!balance) return nullptr;
    auto bundle = balance->GetReward(task.RewardUID, true, false);
    if (!HasEntries(bundle.get()) && task.Achievement) bundle = balance->GetReward(task.Achievement->RewardId(), false, true);
    return HasEntries(bundle.get()) ? bundle : nullptr;
}

// The checks that can refuse a claim, for a missing task, bundle or popup, come before the first
// change, so a refusal leaves both the row and the task as they were.
void UIBaseTaskItem::ClaimAchievementReward(const std::shared_ptr<ITaskItem>& task) {
    if (!task) return;
    // Taken before the claim: an achievement's claim moves it to its next level and bundle.
    auto bundle = ClaimBundle(*task);
    const std::string uid = task->Achievement ? task->Achievement->UID() : std::string();
    if (!bundle) {
        engine::Log::Error("UIBaseTaskItem -> ClaimAchievementReward -> no bundle for '{0}' (reward '{1}'); it stays "
                           "claimable",
                           uid, task->RewardUID);
        return;
    }
    UIChestOpenScreen* popup = UIChestOpenScreen::Instance();
    if (!popup) {
        engine::Log::Error("UIBaseTaskItem -> ClaimAchievementReward -> no chest popup for '{0}'; it stays claimable",
                           uid);
        return;
    }
    // The collected look is set by hand, not by UpdateTaskData: an achievement is about to move to
    // its next level and would be redrawn as that level before the popup is done.
    if (auto* button = _collectButton.get()) Shown(button->gameObject(), false);
    Shown(_collectedPanel.get(), true);
    const bool achievement = task->IsAchievementTask();
    const ERewardsReason reason = achievement ? ERewardsReason::GAME_ACHIEVEMENT : ERewardsReason::GAME_DAILY_TASK;
    {
        // The collected mark and the grant commit together: after a kill, both or neither.
        PrefsTransactionScope grant;
        // The mark is made first and Show then grants inside the same scope. When Show returns
        // false, the rollback keeps the mark from being stored without its reward.
        task->SetCollect(true, false);
        if (!popup->Show(bundle, reason, true, false)) {
            grant.Rollback();
            engine::Log::Error("UIBaseTaskItem -> ClaimAchievementReward -> '{0}' was not granted; the claim is undone",
                               uid);
        }
    }
    if (auto* button = _collectButton.get()) button->set_interactable(false);
    engine::Ref<UIBaseTaskItem> self(this);
    // The popup keeps these handlers until later frames, when the row or the task may be gone, so
    // neither is kept alive or used unchecked.
    std::weak_ptr<ITaskItem> weak = task;
    popup->OnChestOpen([self, bundle, achievement, weak] {
        auto* row = self.get();
        // A daily task's chest stays open with what it gave. An achievement's chest is left alone
        // here, because the finish handler changes it to the next bundle.
        if (row && !achievement)
            if (auto* chest = row->_chestController.get()) chest->Initialize(EChestState::OPEN, bundle, true);
        if (auto t = weak.lock())
            AnalyticsController::TrackChestOpening(EScreenId::Achievements, t->RewardUID, EAnalyticsFlags::AppMetrica);
    });
    popup->OnOpenFinish([self] {
        if (auto* row = self.get()) row->UpdateTaskData(true);
    });
    popup->SetHideHandler([] {});
}

void UIBaseTaskItem::Increment() {
    if (!_taskItem) return;
    // A task without a parameter posts an empty std::any. The row is then redrawn from the task,
    // without animation.
    AppEventsController::LogAction(_taskItem->Action, _taskItem->ParamData().value_or(std::any()));
    UpdateTaskData(false);
}

// Both kinds share the same widgets and differ in the object's name and the component class added
// at the end. The template is left inactive; the panel activates its copies once they have a task.
UIBaseTaskItem* UIBaseTaskItem::BuildTemplate(engine::GameObject* parent, float width, bool achievement) {
    auto* rect = ScreenBuild::Box(achievement ? "AchievementRow" : "DailyRow", parent, {0.5f, 1}, {0, -kRowHeight * 0.5f},
                                  {width, kRowHeight});
    engine::GameObject* go = rect->gameObject();
    go->SetActive(false);
    auto* back = go->AddComponent<engine::Image>();
    back->sprite = "task_row";
    auto* chest = ChestController::BuildView(go, "Chest", {-width * 0.5f + kChestSize * 0.5f + 14, 0}, kChestSize, true);

    // Text starts right of the chest: 170 + 34 = 204. The 250 taken off the widths below leaves
    // room for the claim button, which is 210 wide and centred 125 from the right edge, so it
    // covers 20 to 230. A row 1000 wide gives text boxes of 1000 - 204 - 250 = 546.
    const float textLeft = kChestSize + 34;
    auto* nameBox = ScreenBuild::Box("Name", go, {0, 1}, {textLeft, -58}, {width - textLeft - 250, 76});
    // With the pivot on the left edge, textLeft is where the box begins and not its centre.
    nameBox->set_pivot({0, 0.5f});
    auto* name = ScreenBuild::Label(nameBox->gameObject(), "", 40, kNameColor);
    name->alignment = engine::TextAnchor::MiddleLeft;

    auto* barBox = ScreenBuild::Box("Progress", go, {0, 0}, {textLeft, 62}, {width - textLeft - 250, 46});
    barBox->set_pivot({0, 0.5f});
    auto* barBack = barBox->gameObject()->AddComponent<engine::Image>();
    barBack->sprite = "bar_bg";
    barBack->raycastTarget = false;
    auto* fillArea = ScreenBuild::Stretch("Fill Area", barBox->gameObject());
    // Insets the fill by 5 on each side, so in the 46 high bar it is 36 high and stays inside the
    // background's edge.
    fillArea->set_offsetMin({5, 5});
    fillArea->set_offsetMax({-5, -5});
    auto* fill = ScreenBuild::Stretch("Fill", fillArea->gameObject());
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->sprite = "bar_fill_gold";
    fillImage->raycastTarget = false;
    auto* slider = barBox->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The slider only displays progress; a drag must not move it.
    slider->set_interactable(false);
    auto* progress = ScreenBuild::Label(barBox->gameObject(), "", 32, engine::Color::white());

    auto* claim = ScreenBuild::MakeButton("ClaimButton", go, {1, 0.5f}, {-125, 0}, {210, 110}, "button_green",
                                          LocalizationManager::GetLocalization("Goals_Claim"), 44);
    // Takes the button's own caption. `true` includes inactive objects, which matters because the
    // row is inactive here; front() needs the button to hold at least one text.
    auto* claimText = claim->gameObject()->GetComponentsInChildren<engine::Text>(true).front();
    auto* collected = ScreenBuild::Box("Collected", go, {1, 0.5f}, {-125, 0}, {210, 110});
    ScreenBuild::Picture("Check", collected->gameObject(), {0.5f, 0.5f}, {0, 14}, {64, 64}, "check");
    auto* collectedBox = ScreenBuild::Box("Label", collected->gameObject(), {0.5f, 0}, {0, 22}, {210, 40});
    ScreenBuild::Label(collectedBox->gameObject(), LocalizationManager::GetLocalization("Goals_Collected"), 30, kNameColor);
    collected->gameObject()->SetActive(false);

    UIBaseTaskItem* row = achievement ? static_cast<UIBaseTaskItem*>(go->AddComponent<UIAchievementTaskItem>())
                                      : static_cast<UIBaseTaskItem*>(go->AddComponent<UIDailyTaskItem>());
    row->_nameText = name;
    row->_collectButton = claim;
    row->_collectButtonText = claimText;
    row->_collectedPanel = collected->gameObject();
    row->_progressSlider = slider;
    row->_progressImage = fillImage;
    row->_progressText = progress;
    row->_chestController = chest;
    return row;
}

}  // namespace game
