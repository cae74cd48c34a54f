#pragma once
// An achievement banner: besides the item's show, a copy of its chest picture that, once the
// banner is shown, stays in place on this item while the banner leaves.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/screens/MessageAdditionalItem.h"
#include "game/screens/MessageItemController.h"

namespace game {

class MessageAchievementsItemController : public MessageItemController {
public:
    engine::Ref<MessageAdditionalItem> _mainChestItem;
    engine::Ref<engine::GameObject> _chestItem;

    void ShowMessage(Action callback) override;
    void GetAnimators() override;
    void OnAnimationEvent(const std::string& text) override;
    void MoveToTopBanner();
};

}  // namespace game
