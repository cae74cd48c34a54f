#include "game/shop/UIShopScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIShopScreen::Show(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                        bool force) {
    engine::Log::Info("UIShopScreen -> Show -> item = '{0}' shopReason = '{1}' commonReason = '{2}'",
                      engine::EnumToString(item), engine::EnumToString(shopReason), engine::EnumToString(commonReason));
    Statics().OnShowRequested.Invoke(item, shopReason, commonReason, animated, force);
}

}  // namespace game
