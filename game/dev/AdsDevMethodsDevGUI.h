#pragma once
// A developer overlay panel (tab Ads); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class AdsDevMethodsDevGUI : public DevPanel<AdsDevMethodsDevGUI, EDevGroup::Ads> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();
};

}  // namespace game
