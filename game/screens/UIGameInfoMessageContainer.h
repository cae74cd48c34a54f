#pragma once
// A message strip over the field: shows a text for some seconds, fading in and out.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SceneComponentSingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIGameInfoMessageContainer : public SceneComponentSingleton<UIGameInfoMessageContainer> {
public:
    engine::Ref<engine::GameObject> _mainSceneObject;
    engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::LayoutGroup> _layoutGroup;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::Text> _messageText;

    void Initialize() { Hide(); }
    // An empty text hides the strip; a new text during a show starts its timing again.
    void Show(const std::string& text, float seconds);
    void Hide();
    void SetColor(engine::Color color);

private:
    static engine::Routine ShowRoutine(engine::Ref<UIGameInfoMessageContainer> self, float seconds);
    engine::RoutineHandle _showRoutine;
};

}  // namespace game
