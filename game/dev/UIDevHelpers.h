#pragma once
// Wires a hidden help button to the progress-clearing handler, which does nothing. Developer
// builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class UIDevHelpButton;

class UIDevHelpers : public engine::Component {
public:
    engine::Ref<UIDevHelpButton> _clearLastLevelButton;

    // A hidden help button (5 taps within 2 s) in the top-right corner of `parent`, wired to the
    // handler.
    static UIDevHelpers* Place(engine::GameObject* parent);

    void Start() override { OnCreated(); }
    void OnCreated();
    void OnClearCurrentProgressButtonClick() {}
};

}  // namespace game
#endif
