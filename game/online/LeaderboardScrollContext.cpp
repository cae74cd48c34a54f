/*
 * Remembers the rectangle of the player's visible row and tells the listeners about it.
 */
#include "game/online/LeaderboardScrollContext.h"

namespace game {

void LeaderboardScrollContext::SetMainCellItemRectTransform(engine::RectTransform* rect) {
    _mainCell = engine::Ref<engine::RectTransform>(rect);
    onChangeMainCellItemRectTransform.Invoke(rect);
}

void LeaderboardScrollContext::OnChangeMainCellItemRectTransform(std::function<void(engine::RectTransform*)> callback) {
    // Clearing comes first, so a null callback simply leaves no handler.
    onChangeMainCellItemRectTransform.Clear();
    if (callback) onChangeMainCellItemRectTransform.Add(this, std::move(callback));
}

}  // namespace game
