/*
 * Walks the field's slots, skips empty ones and aborts through Require at the first broken rule.
 * The returned pointers own nothing, so use them only while the store keeps its objects.
 */
#include "fuzz/FieldChecks.h"

#include "fuzz/FuzzTarget.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"

namespace fuzz {

std::set<const game::FieldObjectCell*> CheckFieldSlots(const game::GameFieldDataController& store) {
    std::set<const game::FieldObjectCell*> seen;
    const auto& cells = store.ObjectCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const auto [c, r] = cells[i]->Position();
        Require(game::GameFieldDataController::IndexByColRow(c, r) == static_cast<int>(i),
                "a field object knows another slot than the one it is in");
        // insert reports false when an earlier slot already held this pointer.
        Require(seen.insert(cells[i].get()).second, "one object in two field slots");
    }
    return seen;
}

}  // namespace fuzz
