#pragma once
// Stand-in: a developer overlay panel (tab DATA); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class DataDevMethodsDevGUI : public DevPanel<DataDevMethodsDevGUI, EDevGroup::DATA> {};

}  // namespace game
