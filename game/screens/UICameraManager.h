#pragma once
// The scene's interface camera, kept for whoever asks.
#include "engine/core/Object.h"
#include "engine/ui/Camera.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class UICameraManager : public SceneComponentSingleton<UICameraManager> {
public:
    engine::Ref<engine::Camera> _camera;
    engine::Camera* Camera() const { return _camera.get(); }
};

}  // namespace game
