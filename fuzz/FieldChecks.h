#pragma once
// What must hold for a mode's field however it was built: every slot's object knows that slot, and
// no object sits in two slots. Answers the objects seen, for checks of the other places.
#include <set>

namespace game {
class FieldObjectCell;
class GameFieldDataController;
}  // namespace game

namespace fuzz {

std::set<const game::FieldObjectCell*> CheckFieldSlots(const game::GameFieldDataController& store);

}  // namespace fuzz
