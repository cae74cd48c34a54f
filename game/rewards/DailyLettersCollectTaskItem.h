#pragma once
// A daily task that counts one letter: its row's params name the letter ({"letter": "a"}), which
// becomes the task's parameter and part of its name.
#include <optional>

#include "game/rewards/DailyTaskItem.h"

namespace game {

class DailyLettersCollectTaskItem : public DailyTaskItem {
public:
    // The row's params: {"letter": "a"}.
    struct Params {
        char Letter = '\0';
    };

    DailyLettersCollectTaskItem(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle,
                                EAppEvent action);
    std::string GetName() const override;

    const std::optional<Params>& LetterParams() const { return _params; }

private:
    std::optional<Params> _params;
};

}  // namespace game
