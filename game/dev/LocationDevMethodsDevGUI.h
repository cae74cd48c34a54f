#pragma once
// Stand-in: a developer overlay panel (tab LOCATION); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class LocationDevMethodsDevGUI : public DevPanel<LocationDevMethodsDevGUI, EDevGroup::LOCATION> {};

}  // namespace game
