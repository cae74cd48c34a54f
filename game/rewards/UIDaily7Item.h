#pragma once
// One day of the chest calendar: its chest, a caption, and a closed and an opened look.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class ChestController;
class RewardModel;

class UIDaily7Item : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr float FlipSeconds = 0.25f;

    // Set by the builder.
    engine::Ref<ChestController> _chestController;
    engine::Ref<engine::Text> _whiteText;
    engine::Ref<engine::Text> _browText;
    engine::Ref<engine::GameObject> _buttonBackGO;
    engine::Ref<engine::RectTransform> _mainRectTransform;
    engine::Ref<engine::RectTransform> _rewardedRectTransform;
    engine::Ref<engine::CanvasGroup> _rewardedCanvasGroup;
    engine::Ref<engine::RectTransform> _completedRectTransform;
    engine::Ref<engine::CanvasGroup> _completedCanvasGroup;

    virtual void SetReward(std::shared_ptr<RewardModel> bundle);
    virtual void SetDayText(int index, bool active, bool canOpen);
    // Shows the bundle in the chest popup, granted with APP_DAILY7_CHEST; `callback` when its
    // presentation is over. False, granting nothing, without a chest popup.
    virtual bool OpenChest(std::shared_ptr<RewardModel> bundle, Action callback);
    virtual void SetState(bool open, bool animated, Action callback);

    bool IsOpened() const { return _opened; }
    // `text` with its "{0}" replaced by the day's number.
    static std::string FormatDay(const std::string& text, int day);

protected:
    void ApplyState(bool open);
    engine::Sequence _setStateSequence;
    bool _opened = false;
};

}  // namespace game
