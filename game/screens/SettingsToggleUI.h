#pragma once
// A switch view that scales its picture in (with a punch) when on and out when off, and calls back
// on a click.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SettingsToggleUI : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _toggleImage;
    float _elsatic = 1;
    int _vibro = 10;
    float _tScale = 0.1f;
    float _tpunch = 0.1f;
    float _strength = 0.2f;

    void Awake() override;
    void SetClickCallback(std::function<void()> callback) { _clickCallback = std::move(callback); }
    void OnButtonClick();
    void SetStatus(bool status, bool animated);
    void AnimateToggle(bool on);

private:
    std::function<void()> _clickCallback;
};

}  // namespace game
