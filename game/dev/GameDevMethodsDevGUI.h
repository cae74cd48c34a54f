#pragma once
// Stand-in: a developer overlay panel (tab GAME); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class GameDevMethodsDevGUI : public DevPanel<GameDevMethodsDevGUI, EDevGroup::GAME> {};

}  // namespace game
