#pragma once
// On a canvas: draws it through the interface camera of the camera registry.
#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"

namespace game {

class UICameraSetter : public engine::Component {
public:
    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceCamera;

    void Awake() override;
};

}  // namespace game
