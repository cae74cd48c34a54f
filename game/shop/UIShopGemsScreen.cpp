#include "game/shop/UIShopGemsScreen.h"

#include "engine/core/Log.h"
#include "game/field/FieldObjectCell.h"

namespace game {

void UIShopGemsScreen::Show(FieldObjectCell* generator, EShopReason reason, bool animated, bool force) {
    engine::Log::Info("UIShopGemsScreen -> Show -> generator = '{0}' reason = '{1}' purchaseReason = '{2}'",
                      generator ? generator->Id : std::string(), engine::EnumToString(reason),
                      engine::EnumToString(EShopReason::low_hard));
    Statics().OnShowRequested.Invoke(generator, reason, animated, force);
}

}  // namespace game
