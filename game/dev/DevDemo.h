#pragma once
// A developer scene to look at the screen framework: a full-screen canvas with two buttons, a
// popup loaded from its template on the first show, and the whole-screen fade.
#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Runtime.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace game {

class DevDemoPopup : public IResourcesPopupScreen<DevDemoPopup> {
public:
    void OnBeforeShow() override;
    void OnAfterHide() override;
};

class DevDemo {
public:
    static constexpr const char* SCENE_NAME = "DevDemo";
    static constexpr const char* POPUP_PATH = "Screens/DevDemoPopup";
    // Registers the scene and the popup's template.
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
#endif
