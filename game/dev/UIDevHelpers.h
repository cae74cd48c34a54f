#pragma once
// Wires a hidden help button to the progress-clearing handler, which does nothing. Developer
// builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UIDevHelpButton;

class UIDevHelpers : public engine::Component {
public:
    engine::Ref<UIDevHelpButton> _clearLastLevelButton;

    void OnCreated();
    void OnClearCurrentProgressButtonClick() {}
};

}  // namespace game
#endif
