#pragma once
// A small show/hide panel of the level-start family.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace game {

class BaseLevelStartInfoUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::Canvas> _canvas;

    virtual void Show();
    virtual void Hide();
};

}  // namespace game
