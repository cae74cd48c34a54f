#pragma once
// A developer scene carrying the test components: a camera with the high-resolution screenshot
// taker, the advertising adapter timing with its two buttons, and the two components without
// behaviour. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Runtime.h"

namespace game {

class DevTestScene {
public:
    static constexpr const char* SCENE_NAME = "DevTestScene";
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
#endif
