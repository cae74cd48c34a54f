#pragma once
// Stand-in: a developer overlay panel (tab UI); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class UIDevMethodsDevGUI : public DevPanel<UIDevMethodsDevGUI, EDevGroup::UI> {};

}  // namespace game
