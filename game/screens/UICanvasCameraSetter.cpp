/*
 * On Awake, sets the render mode of the canvas on the same object; without a camera of the chosen
 * type its world camera stays unchanged.
 */
#include "game/screens/UICanvasCameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

namespace game {

void UICanvasCameraSetter::Awake() {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->renderMode = _renderMode;
    if (CamerasController* cameras = CamerasController::Instance())
        if (engine::Camera* camera = cameras->GetCamera(_cameraType)) canvas->worldCamera = camera;
}

}  // namespace game
