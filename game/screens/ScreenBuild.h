#pragma once
// Small helpers the screen builders share: rectangles, labels, buttons and canvases, in the
// canvas's 1080x1920 reference units.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

namespace game {

class ScreenBuild {
public:
    static engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent);
    static engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                      engine::Vector2 pos, engine::Vector2 size);
    static engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 pos, engine::Vector2 size, const std::string& sprite,
                                  engine::Color color = engine::Color::white());
    // A centred, bold, non-raycast label filling `parent`.
    static engine::Text* Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color,
                               bool bold = true);
    static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                      engine::Vector2 pos, engine::Vector2 size, const std::string& sprite,
                                      const std::string& text, int textSize = 60);
    // A root object with a canvas of that sort order and the reference scaler; inactive, so the
    // builder fills it before it wakes.
    static engine::GameObject* CanvasRoot(const std::string& name, engine::Scene& scene, int sortOrder);
};

}  // namespace game
