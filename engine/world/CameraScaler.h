#pragma once
// Fits an orthographic camera to a design resolution: the whole design (1080 x 1920 by default)
// stays in view whatever the screen's shape, and one world unit is `pixelsPerUnit` design pixels.
// The active scale is screen pixels per design pixel (the smaller of the two axis ratios); the
// camera's half height becomes screen height / active scale / pixels per unit / 2. Refreshed by
// UpdateCamera and whenever the screen's size changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class CameraScaler : public ClonableComponent<CameraScaler> {
public:
    Vector2 referenceResolution{1080, 1920};
    float pixelsPerUnit = 100;

    // Recomputes the scale and resizes the camera on this object (when there is one).
    void UpdateCamera();
    float ActiveScale() const { return _activeScale; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    void Awake() override { UpdateCamera(); }
    void LateUpdate() override;

private:
    float _activeScale = 1;
    int _width = 0, _height = 0;
};

}  // namespace engine
