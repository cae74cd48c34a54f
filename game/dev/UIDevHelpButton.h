#pragma once
// A hidden help button: raises onButtonInvoke when tapped `_clicks` times within `_time` seconds
// (local clock) of the first tap of a series. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class UIDevHelpButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    int _clicks = 5;
    float _time = 2;
    engine::Event<> onButtonInvoke;

    void Start() override { OnCreated(); }
    void OnCreated();
    void ResetClicks();
    void OnButtonClick();
    int CurrentClicks() const { return _currentClicks; }

private:
    int _currentClicks = 0;
    std::optional<engine::DateTime> _clickTime;
};

}  // namespace game
#endif
