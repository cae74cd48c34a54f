#pragma once
// On a canvas: draws it through the registry's camera of one type, when there is one.
#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"
#include "game/screens/CamerasController.h"

namespace game {

class UICanvasCameraSetter : public engine::Component {
public:
    CamerasController::ECameraType _cameraType = CamerasController::ECameraType::MAIN;
    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceCamera;

    void Awake() override;
};

}  // namespace game
