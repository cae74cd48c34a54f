#pragma once
// One row of the goals popup: the task's name, its progress, the chest it promises and the claim
// button (named "ClaimButton_" + the row's uid). A claim takes the bundle, marks the task collected
// and hands the bundle to the chest popup, which grants it, all in one prefs transaction; a task
// whose bundle cannot be found stays claimable.
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class ChestController;
class ITaskItem;
class RewardModel;

class UIBaseTaskItem : public engine::ClonableComponent<UIBaseTaskItem> {
public:
    static constexpr const char* ClaimButtonPrefix = "ClaimButton_";

    UIBaseTaskItem() = default;
    // A copy takes the scene references only: it shows no task until it is given one.
    UIBaseTaskItem(const UIBaseTaskItem& o);

    // Set by the builder.
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Button> _collectButton;
    engine::Ref<engine::Text> _collectButtonText;
    engine::Ref<engine::GameObject> _collectedPanel;
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<ChestController> _chestController;

    virtual void OnWake();
    virtual void SetTaskItem(std::shared_ptr<ITaskItem> task);
    virtual void UpdateTaskData(bool animated);
    virtual void SetTaskName(const ITaskItem& task);
    virtual void SetTaskButtonsStates(const ITaskItem& task);
    virtual void SetTaskProgress(const ITaskItem& task);
    virtual void SetTaskRewards(const ITaskItem& task, bool animated);
    virtual void OnButtonClick();
    virtual void ClaimAchievementReward(const std::shared_ptr<ITaskItem>& task);
    // Developer operation: posts the task's own event with its parameter.
    virtual void Increment();

    const std::shared_ptr<ITaskItem>& TaskItem() const { return _taskItem; }

    void Awake() override { OnWake(); }
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBaseTaskItem;
        return std::tuple{&T::_nameText,      &T::_collectButton, &T::_collectButtonText, &T::_collectedPanel,
                          &T::_progressSlider, &T::_progressImage, &T::_progressText,      &T::_chestController};
    }

    // The bundle a claim opens: the promised one by uid, else a random active one of the row's
    // reward id; null when neither has entries.
    static std::shared_ptr<RewardModel> ClaimBundle(const ITaskItem& task);
    // The row template, `width` wide.
    static UIBaseTaskItem* BuildTemplate(engine::GameObject* parent, float width, bool achievement);

protected:
    std::shared_ptr<ITaskItem> _taskItem;
};

}  // namespace game
