#pragma once
// The spotlight's text panel: a backdrop and a rich-text label in a canvas group that fades.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UITutorInfoPanel : public engine::ClonableComponent<UITutorInfoPanel> {
public:
    static constexpr float FadeTime = 0.5f;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _backImage;
    engine::Ref<engine::Text> _text;

    static constexpr auto CloneRefs() {
        using T = UITutorInfoPanel;
        return std::tuple{&T::_rectTransform, &T::_canvasGroup, &T::_backImage, &T::_text};
    }

    virtual void SetText(const std::string& text);
    virtual void Show(bool animated);
    virtual void Hide(bool animated);
    bool HasText() const;

    // The panel under `parent`, hidden.
    static UITutorInfoPanel* Build(engine::GameObject* parent);
};

}  // namespace game
