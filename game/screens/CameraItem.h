#pragma once
// Sits on a camera's object and registers that camera under its type (forced, so a camera made later
// replaces an older one of the same type).
#include <tuple>

#include "engine/core/Component.h"
#include "game/screens/CamerasController.h"

namespace game {

class CameraItem : public engine::ClonableComponent<CameraItem> {
public:
    engine::Camera* Camera() const;
    CamerasController::ECameraType CameraType() const { return _cameraType; }
    void Setup(engine::Camera* camera, CamerasController::ECameraType type);

    void Awake() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple{&CameraItem::_camera}; }

    engine::Ref<engine::Camera> _camera;
    CamerasController::ECameraType _cameraType = CamerasController::ECameraType::MAIN;
};

}  // namespace game
