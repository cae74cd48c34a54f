#pragma once
// What the leaderboard list's cells share: the player's backend id, and the rectangle of the cell
// that shows the player's row right now (none while that row is out of view), so the pinned panel
// can follow it.
#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class LeaderboardScrollContext {
public:
    std::string MainPlayFabId;
    engine::UiEvent<engine::RectTransform*> onChangeMainCellItemRectTransform;

    engine::RectTransform* MainCellItemRectTransform() const { return _mainCell.get(); }
    // Raises the change with the new value, also when it is the same.
    void SetMainCellItemRectTransform(engine::RectTransform* rect);
    // Replaces every handler of the change by `callback`.
    void OnChangeMainCellItemRectTransform(std::function<void(engine::RectTransform*)> callback);

private:
    engine::Ref<engine::RectTransform> _mainCell;
};

}  // namespace game
