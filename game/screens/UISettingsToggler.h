#pragma once
// The sliding on/off switch of the settings popup: a knob that slides left or right and two
// halves whose colours cross-fade.
#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UIBaseSettingsItem.h"

namespace engine {
class GameObject;
}

namespace game {

class UISettingsToggler : public UIBaseSettingsItem<bool> {
public:
    static constexpr engine::Color ActiveColor{1, 1, 1, 1};
    static constexpr engine::Color InactiveColor{1, 1, 1, 0};

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _toggleRectTransforms;
    engine::Ref<engine::Image> _activeImage;
    engine::Ref<engine::Image> _inactiveImage;
    float _deltaPosition = 0.25f;
    float _timeAnimation = 0.25f;

    void Awake() override;
    void OnDestroy() override;
    using UIBaseSettingsItem::SetValue;
    void SetValue(bool status, bool animated);
    void OnButtonClick();

    engine::Vector2 GetPosition(bool status) const;
    void AnimateToggle(bool status);
    void ToggleActive();
    void ToggleInactive();

    // A switch named `name` (the tap-button name of its button) under `parent`.
    static UISettingsToggler* Build(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 pos);

private:
    engine::Sequence _sequence;
};

}  // namespace game
