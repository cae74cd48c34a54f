#include "game/rewards/DailyCountTaskItem.h"

namespace game {

void DailyCountTaskItem::IncCount(const std::any& data) {
    const int* amount = std::any_cast<int>(&data);
    IncCount(amount ? *amount : 1);
}

}  // namespace game
