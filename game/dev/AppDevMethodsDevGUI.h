#pragma once
// Stand-in: a developer overlay panel (tab APP); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class AppDevMethodsDevGUI : public DevPanel<AppDevMethodsDevGUI, EDevGroup::APP> {};

}  // namespace game
