#pragma once
// A generator's request to place the item it produced.
#include <string>

namespace game {

class FieldObjectCell;

struct GenerateObjectData {
    FieldObjectCell* Cell = nullptr;
    std::string GeneratedObject;
    bool ActiveGeneratedObject = true;
};

}  // namespace game
