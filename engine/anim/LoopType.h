#pragma once
#include "engine/core/EnumNames.h"

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart = 0,      // from the start value again
    Yoyo = 1,         // back and forth: every second loop plays backwards
    Incremental = 2,  // each loop continues from where the previous one ended
};

}  // namespace engine

ENGINE_ENUM(engine::LoopType, Restart, Yoyo, Incremental)
