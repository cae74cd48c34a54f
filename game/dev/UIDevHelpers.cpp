#include "game/dev/UIDevHelpers.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/UIDevHelpButton.h"

namespace game {

void UIDevHelpers::OnCreated() {
    if (auto* button = _clearLastLevelButton.get())
        button->onButtonInvoke.Add(this, [this] { OnClearCurrentProgressButtonClick(); });
}

}  // namespace game
#endif
