#pragma once
// One language of the settings popup: a flag that grows and shows its marker while its language is
// the current one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ELanguage.h"

namespace engine {
class GameObject;
}

namespace game {

class UILanguageButton : public engine::Component {
public:
    ELanguage _language = ELanguage::None;
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _activeObject;
    engine::Vector2 _activeSize{1, 1};
    engine::Vector2 _inactiveSize{1, 1};
    engine::Event<UILanguageButton*> onClick;

    ELanguage Language() const { return _language; }
    void SetState(bool active);
    bool IsActiveState() const { return _active; }

    void Awake() override;

    // "LanguageButton_<language>" under `parent`, its flag drawn as stripes.
    static UILanguageButton* Build(engine::GameObject* parent, ELanguage language, engine::Vector2 anchor,
                                   engine::Vector2 pos);

private:
    bool _active = false;
};

}  // namespace game
