#include "game/shop/UIObjectsShopScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIObjectsShopScreen::Show(EShopReason shopReason, EShopReason commonReason, bool animated, bool force) {
    engine::Log::Info("UIObjectsShopScreen -> Show -> shopReason = '{0}' commonReason = '{1}'",
                      engine::EnumToString(shopReason), engine::EnumToString(commonReason));
    Statics().OnShowRequested.Invoke(shopReason, commonReason, animated, force);
}

}  // namespace game
