#pragma once
// Stand-in: a developer overlay panel (tab SDK); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class SDKDevMethodsDevGUI : public DevPanel<SDKDevMethodsDevGUI, EDevGroup::SDK> {};

}  // namespace game
