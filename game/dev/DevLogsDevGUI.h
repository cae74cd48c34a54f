#pragma once
// Stand-in: a developer overlay panel (tab DEV); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class DevLogsDevGUI : public DevPanel<DevLogsDevGUI, EDevGroup::DEV> {};

}  // namespace game
