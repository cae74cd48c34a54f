#pragma once
// The leaderboard popup: this week's global page, and last week's reward. When last week's row
// earns a bundle not yet claimed, the claim button shows (the OK button otherwise); the claim
// grants the bundle and the week's claim mark in one prefs transaction and shows the chest
// opening (without granting again). Closing with the reward unclaimed grants it then, once.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class Button;
}

namespace game {

class ChestController;
class RewardModel;
class UILeaderboardPage;

class UILeaderboardScreen : public IResourcesPopupScreen<UILeaderboardScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UILeaderboardScreen", "LeaderboardScreen", 135};
    static constexpr float ButtonTweenSeconds = 0.25f;
    using Action = std::function<void()>;

    // Set by the builder.
    engine::Ref<UILeaderboardPage> _leaderboardScrollView;
    engine::Ref<ChestController> _chestController;
    engine::Ref<engine::Button> _claimRewardButton;
    engine::Ref<engine::Button> _okRewardButton;
    bool _disableAdsBanner = true;

    void OnStarted() override;
    void OnCloseClick() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    virtual void OnClaimRewardButtonClick();
    virtual void OpenChest(std::shared_ptr<RewardModel> bundle, Action callback);
    // Grants the reward with its claim mark; the grant's result.
    virtual bool TryAddReward(bool update);
    virtual void CheckRewardItem(int position, int score, int version);
    virtual void OnClaimButtonAnimationEventHandler(const std::string& name);
    virtual void CheckAdsBanner(bool forShowScreen);

    const std::shared_ptr<RewardModel>& CurrentRewardItem() const { return _currentRewardItem; }
    bool RewardClaimed() const { return _rewardClaim; }
    // The shown page as the state dump writes it ({type, rows, pinned}); null while the popup is
    // not shown.
    static nlohmann::json PageDump();

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void StartClaimPulse();
    std::shared_ptr<RewardModel> _currentRewardItem;
    int _rewardVersion = 0;
    bool _rewardClaim = false;
    engine::Tween _claimPulse;
    engine::Tween _buttonTween;
};

}  // namespace game
