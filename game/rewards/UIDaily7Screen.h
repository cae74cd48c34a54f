#pragma once
// The seven-day chest calendar: once per local calendar day the player opens the next chest, whose
// bundle the chest popup grants (APP_DAILY7_CHEST); the next chest waits for the start of the
// following local day, and after the last day the row starts again. Switched on by a stored flag,
// which only the developer tools write. A day whose reward id is missing, or names no active
// bundle, cannot be opened and is not used up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class Button;
}

namespace game {

class BaseUITimerText;
class RewardModel;
class UIDaily7Item;

class UIDaily7Screen : public IResourcesPopupScreen<UIDaily7Screen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIDaily7Screen", "Daily7Screen", 140};
    static constexpr const char* CanOpenBool = "can_open";
    // Days of the calendar (the template has one item per day).
    static constexpr int DaysCount = 7;
    // The asset naming each day's reward id.
    static constexpr const char* RewardsPath = "Configs/Daily7Config";

    // Set by the builder.
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Animator> _windowAnimator;
    engine::Ref<engine::Animator> _chestsAnimator;
    std::vector<engine::Ref<UIDaily7Item>> _rewardItems;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Animator> _openButtonAnimator;
    engine::Ref<engine::Button> _tomorrowButton;
    engine::Ref<BaseUITimerText> _timerText;

    static bool IsEnable();
    static void SetIsEnable(bool value);
    // The earliest local date of the next opening; when none is stored (or it cannot be read),
    // the start of tomorrow is stored and answered.
    static engine::DateTime NextOpenTime();
    static void SetNextOpenTime(const engine::DateTime& value);
    // What is stored, without storing anything.
    static std::optional<engine::DateTime> StoredNextOpenTime();
    static bool CanOpen();
    static void SetNextOpenTime();
    static void Initialize(bool force);
    static void DecNextOpenTime();
    // Chests opened in the current row; a stored count outside 0..days reads 0.
    static int OpenedCount();

    // The reward id of each day.
    const std::vector<std::string>& Rewards();
    // The bundle of day `index`: a random active bundle of its reward id; null (logged) when the
    // day has no id or the id no active bundle.
    std::shared_ptr<RewardModel> DayBundle(int index);

    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnStarted() override;
    void OnCloseClick() override;
    virtual void OnBackButtonClick();
    virtual void OnTomorrowButtonClick();
    virtual void OnOpenButtonClick();
    virtual void SetButtonsStates();
    virtual void SetChests(bool animated);
    void WriteDumpEntry(nlohmann::json& entry) override;

    bool OpeningChest() const { return _openingChest; }
    int Days() const { return static_cast<int>(_rewardItems.size()); }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    static engine::DateTime Tomorrow();
    bool _openingChest = false;
    std::vector<std::string> _rewards;
    bool _rewardsRead = false;
};

}  // namespace game
