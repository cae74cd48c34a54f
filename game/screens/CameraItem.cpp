/*
 * Registers a camera with the controller whichever of Setup and Awake comes first.
 */
#include "game/screens/CameraItem.h"

#include "engine/ui/Camera.h"

namespace game {

engine::Camera* CameraItem::Camera() const { return _camera.get(); }

void CameraItem::Setup(engine::Camera* camera, CamerasController::ECameraType type) {
    _camera = engine::Ref<engine::Camera>(camera);
    _cameraType = type;
    // Before Awake the values are only stored and Awake registers them; afterwards Awake won't run
    // again, so registration happens here.
    if (IsAwake()) {
        if (auto* cameras = CamerasController::Instance()) cameras->AddCamera(_cameraType, Camera(), true);
    }
}

void CameraItem::Awake() {
    // A camera given earlier by Setup wins over the one on the same object.
    if (!_camera) _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (auto* cameras = CamerasController::Instance()) cameras->AddCamera(_cameraType, Camera(), true);
}

}  // namespace game
