/*
 * Derives an orthographic camera's size from the screen and the design resolution, again whenever
 * the screen size differs from the stored one.
 */
#include "engine/world/CameraScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace engine {

void CameraScaler::UpdateCamera() {
    const auto& screen = Runtime::Current().Service<ScreenState>();
    // Stored before the check, so an unusable size is not retried every frame.
    _width = screen.width;
    _height = screen.height;
    if (_width <= 0 || _height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixelsPerUnit <= 0)
        return;
    // A 1080 x 2400 screen with the defaults gives min(1, 1.25) = 1 and a half height of 12.
    _activeScale = std::min(static_cast<float>(_width) / referenceResolution.x,
                            static_cast<float>(_height) / referenceResolution.y);
    if (auto* camera = GetComponent<Camera>()) {
        camera->orthographic = true;
        camera->orthographicSize = static_cast<float>(_height) / _activeScale / pixelsPerUnit / 2;
    }
}

void CameraScaler::LateUpdate() {
    const auto& screen = Runtime::Current().Service<ScreenState>();
    if (screen.width != _width || screen.height != _height) UpdateCamera();
}

}  // namespace engine
