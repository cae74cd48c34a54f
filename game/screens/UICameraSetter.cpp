/*
 * On Awake, sets the render mode of the canvas on the same object and gives it the UI camera, or
 * null when no registry exists.
 */
#include "game/screens/UICameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "game/screens/CamerasController.h"

namespace game {

void UICameraSetter::Awake() {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->renderMode = _renderMode;
    CamerasController* cameras = CamerasController::Instance();
    canvas->worldCamera = cameras ? cameras->GetCamera(CamerasController::ECameraType::UI) : nullptr;
}

}  // namespace game
