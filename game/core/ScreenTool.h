/*
 * Reads the size from the runtime's ScreenState on every call, so nothing is cached here and a
 * current Runtime must exist.
 */
#pragma once
// The screen size in pixels.
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace game {

class ScreenTool {
public:
    static int width() { return Screen().width; }
    static int height() { return Screen().height; }
    static engine::Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }

private:
    static const engine::ScreenState& Screen() { return engine::Runtime::Current().Service<engine::ScreenState>(); }
};

}  // namespace game
