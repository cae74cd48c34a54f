#pragma once
// The portrait of a narrative type on a panel's image: the sprite named after the type in the
// location's narrative atlas, else in the common one, at the sprite's own size. A type no atlas holds
// leaves the image without a portrait, logged once per type and location.
#include <string>

#include "game/locations/ENarrativeType.h"

namespace engine {
class Image;
}

namespace game {

class NarrativePortraits {
public:
    // The sprite set (empty for none).
    static std::string Apply(engine::Image* image, ENarrativeType type, int locationIndex);
};

}  // namespace game
