#pragma once
// The calendar's last day: one caption, and its look changes only without animation.
#include "game/rewards/UIDaily7Item.h"

namespace game {

class Daily7LastItemUI : public UIDaily7Item {
public:
    void SetDayText(int index, bool active, bool canOpen) override;
    void SetState(bool open, bool animated, Action callback) override;
};

}  // namespace game
