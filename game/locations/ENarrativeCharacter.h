#pragma once
// The speaker of a line; the member name forms the speaker-name term ("Narrative_Name_<name>").
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class ENarrativeCharacter : uint8_t {
    None = 0, Anna = 1, Mars = 2, Tom = 3, Jane = 4, Andres = 6, Jim = 7, Batty = 8, Chef = 9, Gilroy = 10, Sofia = 11,
    Josephine = 12
};
}  // namespace game

ENGINE_ENUM(game::ENarrativeCharacter, None, Anna, Mars, Tom, Jane, Andres, Jim, Batty, Chef, Gilroy, Sofia, Josephine)
