#include "game/shop/UIAddEnergyScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIAddEnergyScreen::Show(EShopReason reason, bool animated, bool force) {
    engine::Log::Info("UIAddEnergyScreen -> Show -> reason = '{0}'", engine::EnumToString(reason));
    Statics().OnShowRequested.Invoke(reason, animated, force);
}

}  // namespace game
