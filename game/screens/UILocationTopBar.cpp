#include "game/screens/UILocationTopBar.h"

#include "engine/core/Log.h"

namespace game {

void UILocationTopBar::FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos) {
    switch (item) {
        case EInventoryItem::COINS:
        case EInventoryItem::GEM:
        case EInventoryItem::ENERGY:
        case EInventoryItem::EXP:
            break;
        default:
            engine::Log::Info("UILocationTopBar -> FlyInventoryItem -> ignored item = '{0}'", engine::EnumToString(item));
            return;
    }
    engine::Log::Info("UILocationTopBar -> FlyInventoryItem -> item = '{0}' count = '{1}' position = '({2}, {3}, {4})' worldPos = '{5}'",
                      engine::EnumToString(item), count, position.x, position.y, position.z, worldPos);
    OnFlyInventoryItem.Invoke(item, count, position, worldPos);
}

void UILocationTopBar::Show(bool /*showSettings*/, bool /*moveShow*/) {
    _shown = true;
    engine::Log::Info("UILocationTopBar -> Show");
}

void UILocationTopBar::Hide(bool /*animated*/, bool /*force*/) {
    _shown = false;
    engine::Log::Info("UILocationTopBar -> Hide");
}

}  // namespace game
