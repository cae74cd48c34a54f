#pragma once
// Stand-in: a developer overlay panel (tab Ads); its contents come with the developer tools.
#include "game/dev/DevPanel.h"

namespace game {

class AdsDevMethodsDevGUI : public DevPanel<AdsDevMethodsDevGUI, EDevGroup::Ads> {};

}  // namespace game
