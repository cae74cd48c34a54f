#pragma once
// The popup in which a reward bundle opens: a chest opens, a line per granted kind flies into place,
// and after a short pause the player takes the reward with the claim button, or first doubles it by
// watching a rewarded advert. The bundle is granted, with the caller's reason, when the request is
// accepted (a caller marks its claim taken in the same prefs transaction), not when the chest
// opens; NONE shows without granting. Requests {bundle, reason, handlers} queue: one presents at a
// time, the next after the popup has closed; handlers set after Show join the request Show
// accepted. The presentation-over handler runs once per request, on the claim or on any hide.
// One doubling per request.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/rewards/EChestStyle.h"
#include "game/rewards/ERewardsReason.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/RewardsController.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChestController;
class RewardModel;
class UIBaseRewardItem;

class UIChestOpenScreen : public IResourcesPopupScreen<UIChestOpenScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIChestOpenScreen", "ChestOpenScreen", 160};
    using Action = std::function<void()>;

    // Positions of the shown lines, by how many lines show.
    struct RewardPoints {
        std::vector<engine::Vector2> Items;
    };

    // One accepted request.
    struct Request {
        std::shared_ptr<RewardModel> bundle;
        ERewardsReason reason = ERewardsReason::NONE;
        std::optional<RewardsController::RewardTotals> added;
        Action onChestOpen;
        Action onOpenFinish;
        Action onHide;
        bool chestOpened = false;
        bool finished = false;
        bool claimed = false;
        bool doubling = false;
        bool doubled = false;
    };

    UIChestOpenScreen();
    ~UIChestOpenScreen() override;

    // Set by the builder.
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _openWithAdsButton;
    engine::Ref<engine::RectTransform> _takeRewardWithAdsTextTrasnform;
    engine::Ref<engine::RectTransform> _takeRewardWithoutAdsTextTrasnform;
    engine::Ref<engine::RectTransform> _startRewardsPoint;
    std::map<EInventoryItem, engine::Ref<UIBaseRewardItem>> _rewardsItems;
    std::map<int, RewardPoints> _rewardPointsItems;
    engine::Ref<engine::CanvasGroup> _rewardsCanvasGroup;
    engine::Ref<engine::RectTransform> _rewardsPanel;
    engine::Ref<ChestController> _chestController;
    engine::Ref<engine::RectTransform> _chestEffectsPanel;
    engine::Ref<engine::CanvasGroup> _chestEffectsCanvasGroup;
    engine::Ref<engine::Text> _timerText;
    float _doubleButtonDelay = 1;
    int _countdownSeconds = 10;

    using IResourcesPopupScreen::Show;
    // Accepts the request and grants the bundle now (unless `reason` is NONE); false, granting
    // nothing, when the popup cannot be had.
    virtual bool Show(std::shared_ptr<RewardModel> bundle, ERewardsReason reason, bool animated, bool force);
    // The single handlers of the request Show accepted last.
    void OnChestOpen(Action handler);
    void OnOpenFinish(Action handler);
    void SetHideHandler(Action handler);
    void ClearEvents();

    void OnDisabled() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnAfterHide() override;
    void OnStarted() override;
    void OnCloseClick() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    void OnClaimClick();
    void OnDoubleClick();
    // Developer hook: the first `count` entries of a test list, granted with DEV.
    void TestShow1(int count, EChestStyle style);

    // Read back by tests, the dump and the developer tools.
    const Request* Current() const { return _requests.empty() ? nullptr : _requests.front().get(); }
    size_t QueuedRequests() const { return _requests.size(); }
    const std::optional<RewardsController::RewardTotals>& AddedReward() const;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void Present();
    void ShowButtons();
    void Claim();
    void ClosingStep();
    void RunFinish(Request& request);
    void LayOutLines(const RewardModel& bundle);
    void WriteLineValues(const RewardModel& bundle, int factor);
    void OnDoubleResult(const std::shared_ptr<Request>& request, bool rewarded);
    Request* Presenting() const;
    // The popup itself, or the loaded popup behind a placeholder (null before it loads).
    UIChestOpenScreen* Loaded();

    std::deque<std::shared_ptr<Request>> _requests;
    std::weak_ptr<Request> _lastAccepted;
    bool _presenting = false;
    bool _showCountdown = false;
    engine::Sequence _buttonsSequence;
    engine::Sequence _rewardsSequence;
    engine::Sequence _rewardItemsSequence;
    engine::Sequence _countdownSequence;
    engine::Sequence _effectsSequence;
};

}  // namespace game
