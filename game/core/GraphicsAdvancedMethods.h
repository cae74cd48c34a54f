#pragma once
#include "engine/ui/Graphic.h"

namespace game {

class GraphicsAdvancedMethods {
public:
    // Replaces the colour's alpha, keeping red, green and blue.
    static void SetAlpha(engine::Graphic* graphic, float alpha) {
        if (graphic) graphic->color.a = alpha;
    }
};

}  // namespace game
